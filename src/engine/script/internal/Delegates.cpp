/*
 * Carries calls both ways between Lua functions and C++ delegates. ReadDelegate turns a callable
 * Lua value into a delegate over a ScriptTarget, which refers to the function and its self;
 * PushDelegate goes the other way and wraps C++ code in a C closure. Each recognises what the
 * other made, so a value that crosses and returns gains no extra layer. The event methods take
 * their event from stack slot 1 and read listeners through ReadDelegate. OpenDelegates fills the
 * metatables that these paths rely on.
 */
#include "engine/script/internal/Delegates.h"

#include "engine/script/LuaError.h"
#include "engine/script/LuaValue.h"
#include "engine/script/internal/Invoke.h"
#include "engine/script/internal/ScriptCall.h"

namespace engine::script {
namespace {

/// A script's function, and perhaps its self, as the target of a delegate.
class ScriptTarget final : public DelegateTarget {
public:
    /// `self` is a stack index too; it may hold nil.
    ScriptTarget(lua_State* L, int function, int self, const Signature& signature) : m_signature(signature) {
        Vm::Of(L).Refer(L, function, m_function);
        Vm::Of(L).Refer(L, self, m_self);
    }

    void Invoke(void** arguments, void* result) override {
        // Once the function is gone the call does nothing, and `result` keeps what the caller put
        // there.
        const Anchor* function = Vm::AnchorOf(m_function);
        if (!function) {
            return;
        }
        ScriptCall call(*function);
        // A self goes in front of the declared parameters, as in a Lua call with a colon; without
        // one the function gets the parameters alone.
        if (m_self) {
            call.Add(m_self);
        }
        for (const Parameter& parameter : m_signature.parameters) {
            call.Add(parameter, *arguments++);
        }
        call.Run(m_signature.result.type, result);
    }

    bool IsAlive() const override { return static_cast<bool>(m_function); }

    // ReadDelegate makes a new target on each call, so two targets for one listener differ in
    // address and are matched by function and self instead.
    bool Equals(const DelegateTarget& other) const override {
        const auto* same = dynamic_cast<const ScriptTarget*>(&other);
        return same && same->m_function == m_function && same->m_self == m_self;
    }

    void PushSource(lua_State* L) const {
        Vm::Of(L).PushReference(L, m_function);
        Vm::Of(L).PushReference(L, m_self);
        CallRuntime(L, "Delegate", 2, 1);
    }

private:
    // Held by reference: the signature must outlive the target.
    const Signature& m_signature;
    LuaValue m_function;
    LuaValue m_self;
};

int CallNativeDelegate(lua_State* L) {
    const Box& box = *ToTagged<Box>(L, lua_upvalueindex(1));
    const auto& delegate = *static_cast<const DelegateBase*>(box.Address());
    if (!delegate) {
        return 0;
    }
    // The thunk ignores its Callable; the delegate's target travels as the self pointer that
    // Invoke is given below.
    const Callable::Thunk thunk = [](const Callable&, void* target, void** arguments, void* result) {
        static_cast<DelegateTarget*>(target)->Invoke(arguments, result);
    };
    return Invoke(L, Binding("delegate"), Candidate({thunk, box.type->signature}, 1), delegate.Target().get());
}

/// The delegate that a function wraps, when it has this signature.
const DelegateBase* WrappedDelegate(lua_State* L, int index, const Signature& signature) {
    if (lua_tocfunction(L, index) != CFunction<CallNativeDelegate>) {
        return nullptr;
    }
    const StackScope scope(L);
    lua_getupvalue(L, index, 1);
    const auto* box = ToTagged<Box>(L, -1);
    // Signatures are compared by address. A closure of another signature gives null, and
    // ReadDelegate then treats it like any script function.
    return box && box->type->signature == &signature ? static_cast<const DelegateBase*>(box->Address()) : nullptr;
}

struct EventView {
    EventBase& event;
    const Signature& signature;
};

EventView EventAt(lua_State* L) {
    const auto* box = ToTagged<Box>(L, 1);
    if (!box || box->type->kind != TypeKind::Event) {
        throw LuaError("event expected, got {}: call its methods with ':'", TypeNameAt(L, 1));
    }
    return {*static_cast<EventBase*>(box->Address()), *box->type->signature};
}

template <void (EventBase::*change)(const DelegateBase&)>
int ChangeListeners(lua_State* L) {
    // Exactly three slots: event, function, self. `event:Add(f)` is padded with nil for the self,
    // so the call below takes the top two values and leaves its one result in slot 2.
    lua_settop(L, 3);
    if (!IsCallable(L, 2)) {
        throw LuaError("a listener must be a function, not {}", TypeNameAt(L, 2));
    }
    CallRuntime(L, "Delegate", 2, 1);
    const EventView view = EventAt(L);
    DelegateBase listener;
    ReadDelegate(L, 2, view.signature, listener);
    (view.event.*change)(listener);
    return 0;
}

int ClearListeners(lua_State* L) {
    EventAt(L).event.Clear();
    return 0;
}

int CountListeners(lua_State* L) {
    lua_pushinteger(L, EventAt(L).event.Count());
    return 1;
}

int RaiseEvent(lua_State* L) {
    const EventView view = EventAt(L);
    const Callable::Thunk thunk = [](const Callable&, void* event, void** arguments, void*) {
        static_cast<EventBase*>(event)->InvokeWith(arguments);
    };
    // Lua passes the called event itself as argument 1 of `__call`, so the script's own arguments
    // start at 2.
    return Invoke(L, Binding("event"), Candidate({thunk, &view.signature}, 2), &view.event);
}

constexpr luaL_Reg kEventMethods[] = {
    {"Add", CFunction<ChangeListeners<&EventBase::AddListener>>},
    {"Remove", CFunction<ChangeListeners<&EventBase::RemoveListener>>},
    {"Clear", CFunction<ClearListeners>},
    {"Count", CFunction<CountListeners>},
    {"__call", CFunction<RaiseEvent>},
    {},
};

}  // namespace

void OpenDelegates(lua_State* L) {
    const StackScope scope(L);
    PushSlot(L, kMethodMetaSlot);
    CallRuntime(L, "DefineDelegate", 1, 0);

    PushSlot(L, kEventMetaSlot);
    AddBoxMetamethods(L, false);
    luaL_setfuncs(L, kEventMethods, 0);
    // The metatable is its own `__index`, which lets `event:Add(f)` find the methods beside
    // `__call`.
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
}

bool IsCallable(lua_State* L, int index) {
    return lua_isfunction(L, index) || (lua_istable(L, index) && HasMetatable(L, index, kMethodMetaSlot));
}

bool ReadDelegate(lua_State* L, int index, const Signature& signature, DelegateBase& delegate) {
    if (!IsCallable(L, index)) {
        // Whatever is not callable empties the delegate, but only nil counts as success.
        delegate = {};
        return lua_isnil(L, index);
    }
    if (const DelegateBase* wrapped = WrappedDelegate(L, index, signature)) {
        delegate = *wrapped;
        return true;
    }
    const StackScope scope(L);
    // The pushes below would shift a relative index.
    const int source = AbsoluteIndex(L, index);
    if (lua_isfunction(L, source)) {
        lua_pushvalue(L, source);
        lua_pushnil(L);
    } else {
        // A paired table holds the function at 1 and the self at 2.
        lua_rawgeti(L, source, 1);
        lua_rawgeti(L, source, 2);
    }
    delegate = DelegateBase(std::make_shared<ScriptTarget>(L, -2, -1, signature));
    return true;
}

void PushDelegate(lua_State* L, const Type& type, const DelegateBase& delegate) {
    if (!delegate) {
        lua_pushnil(L);
    } else if (const auto* scripted = dynamic_cast<const ScriptTarget*>(delegate.Target().get())) {
        scripted->PushSource(L);
    } else {
        PushBox(L, type, nullptr, Place::CopyOf(type, &delegate));
        // The box becomes upvalue 1, where CallNativeDelegate and WrappedDelegate look for it.
        lua_pushcclosure(L, CFunction<CallNativeDelegate>, 1);
    }
}

}  // namespace engine::script

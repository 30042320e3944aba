#include "engine/script/internal/ClassBinder.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/script/LuaCallObserver.h"
#include "engine/script/LuaError.h"
#include "engine/script/internal/FastPaths.h"
#include "engine/script/internal/Marshal.h"
#include "engine/script/internal/Vm.h"

namespace engine::script {
namespace {

using Access = int (*)(lua_State* L, const Binding& binding);

int SelfSlots(const Member& member) {
    return member.isStatic ? 0 : 1;
}

void* FieldAddress(lua_State* L, const Binding& binding) {
    return binding.member->FieldAddress(binding.member->isStatic ? nullptr : binding.Self(L));
}

int GetField(lua_State* L, const Binding& binding) {
    const Member& field = *binding.member;
    void* address = FieldAddress(L, binding);
    Lender lender(field.isStatic ? Lender::Term::Forever : Lender::Term::Self);
    if (!field.isStatic && IsLive(*field.type)) {
        Place owner = PlaceOf(L, 1);
        PushLive(L, *field.type, owner.Part([&field](void* self) { return field.FieldAddress(self); }));
        if (auto* view = ToTagged<Box>(L, -1);
            field.written && view && (view->type->kind == TypeKind::List || view->type->kind == TypeKind::Map)) {
            view->written = field.written;
            view->owner = std::move(owner);
        }
    } else if (field.Has(ReadOnly)) {
        // A constant may lie in memory that cannot be written.
        Push(L, *field.type, address, lender);
    } else {
        PushBorrowed(L, *field.type, address, lender);
    }
    return 1;
}

int SetField(lua_State* L, const Binding& binding) {
    const Type& type = *binding.member->type;
    const int index = SelfSlots(*binding.member) + 1;
    Value value(type, nullptr);
    if (!Read(L, index, type, value.Address())) {
        binding.Refuse(DescribeMismatch(L, index, type));
    }
    const Member& field = *binding.member;
    void* self = field.isStatic ? nullptr : binding.Self(L);
    type.assign(field.FieldAddress(self), value.Address());
    field.Written(self);
    return 0;
}

int RefuseWrite(lua_State*, const Binding& binding) {
    binding.Refuse("it is read-only");
}

bool IsWritableField(const Member& member) {
    const Type& type = *member.type;
    return member.kind == MemberKind::Field && !member.Has(ReadOnly) && type.assign &&
           type.kind != TypeKind::StringView;
}

[[gnu::noinline]] int RunObserved(lua_State* L, const Binding& binding, Access access, LuaCallObserver& observer) {
    struct Ending {
        LuaCallObserver& observer;
        const std::string& key;
        ~Ending() { observer.OnCallEnd(key); }
    };
    observer.OnCallBegin(binding.Key());
    const Ending ending = {observer, binding.Key()};
    return access(L, binding);
}

template <Access access>
int RunBinding(lua_State* L) {
    const auto& binding = *static_cast<const Binding*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (LuaCallObserver* observer = LuaCallObserver::Installed()) [[unlikely]] {
        return RunObserved(L, binding, access, *observer);
    }
    return access(L, binding);
}

/// `fastPath` names the kind of fast path that Runtime.lua puts in front of the bound function, if any. `metatable` is
/// the stack index of the instances' metatable, or 0 for a static member.
template <Access access>
void AddFunction(lua_State* L, int table, Binding& binding, const char* fastPath = nullptr, int metatable = 0) {
    PushString(L, binding.name);
    if (fastPath) {
        lua_pushstring(L, fastPath);
    }
    lua_pushlightuserdata(L, &binding);
    lua_pushcclosure(L, CFunction<RunBinding<access>>, 1);
    if (fastPath) {
        lua_pushlightuserdata(L, &binding);
        if (metatable != 0) {
            lua_pushvalue(L, metatable);
        } else {
            lua_pushnil(L);
        }
        CallRuntime(L, "FastPath", 4, 1);
    }
    lua_rawset(L, table);
}

bool HasKey(lua_State* L, int table, std::string_view name) {
    const StackScope scope(L);
    PushString(L, name);
    lua_rawget(L, table);
    return !lua_isnil(L, -1);
}

bool HasSignature(const Binding& binding, const Member& method) {
    return std::any_of(binding.overloads.begin(), binding.overloads.end(), [&](const Candidate& known) {
        return known.callable.signature == method.call.signature && known.HasSelf() != method.isStatic;
    });
}

void PublishEnumeration(lua_State* L, const EnumInfo& enumeration) {
    lua_createtable(L, 0, static_cast<int>(enumeration.entries.size()));
    for (const EnumInfo::Entry& entry : enumeration.entries) {
        lua_pushnumber(L, static_cast<double>(entry.value));
        lua_setfield(L, -2, entry.name.c_str());
    }
    Publish(L, enumeration.fullName);
}

/// The outermost of the types whose names begin `name`, itself included: what it nests in.
std::string_view OutermostType(std::string_view name, const std::unordered_set<std::string_view>& typeNames) {
    for (size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', dot + 1)) {
        if (typeNames.contains(name.substr(0, dot))) {
            return name.substr(0, dot);
        }
    }
    return name;
}

/// The namespace table of `holder`, when it can learn of the class there: it has no metatable of its own.
bool PushWaitingScope(lua_State* L, const Class& holder) {
    PushScope(L, holder.FullName());
    if (lua_getmetatable(L, -1)) {
        PushSlot(L, kWaitingMetaSlot);
        const bool isWaiting = lua_rawequal(L, -1, -2);
        lua_pop(L, 2);
        if (!isWaiting) {
            lua_pop(L, 1);
            return false;
        }
    } else {
        PushSlot(L, kWaitingMetaSlot);
        lua_setmetatable(L, -2);
    }
    return true;
}

/// The names that a namespace table still waits for, each to its class, or nil.
void PushWaitingNames(lua_State* L, int scope) {
    PushSlot(L, kWaitingSlot);
    lua_pushvalue(L, scope);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

int PublishWaitingClass(lua_State* L) {
    Vm::Of(L).Classes().PublishWaiting(L, *static_cast<const Class*>(lua_touserdata(L, 1)));
    return 0;
}

/// Binds the members of a class table that waits for them, whose metatable then is its own. False for another table.
bool BindPending(lua_State* L, int table) {
    const Class* description = ClassBinder::DescriptionOf(L, table);
    if (description) {
        Vm::Of(L).Classes().PushMetatable(L, *description);
        lua_pop(L, 1);
    }
    return description;
}

int IndexPending(lua_State* L) {
    lua_settop(L, 2);
    if (BindPending(L, 1)) {
        lua_gettable(L, 1);
    } else {
        lua_rawget(L, 1);
    }
    return 1;
}

int AssignPending(lua_State* L) {
    lua_settop(L, 3);
    if (BindPending(L, 1)) {
        lua_settable(L, 1);
    } else {
        lua_rawset(L, 1);
    }
    return 0;
}

int BindPendingClass(lua_State* L) {
    BindPending(L, 1);
    return 0;
}

void MakePendingMetatable(lua_State* L) {
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, CFunction<IndexPending>);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, CFunction<AssignPending>);
    lua_setfield(L, -2, "__newindex");
    lua_pushvalue(L, -1);
    PopToSlot(L, kPendingMetaSlot);
    lua_pushcfunction(L, CFunction<BindPendingClass>);
    CallRuntime(L, "TeachPending", 2, 0);
}

}  // namespace

/// Binding every class costs a state's start more than all else in it, and scripts use few of them. So a class in a
/// namespace, with the types nested in it, is published when a script first reaches its name there, and any class
/// table is bound when a script first reads, writes or calls through it. The globals stay plain: scripts give them
/// metatables of their own.
void ClassBinder::PublishAll(lua_State* L) {
    std::unordered_set<std::string_view> typeNames;
    for (const Class* description : Class::All()) {
        typeNames.insert(description->FullName());
    }
    for (const EnumInfo* enumeration : EnumInfo::All()) {
        typeNames.insert(enumeration->fullName);
    }
    std::unordered_map<std::string_view, const Class*> holders;
    for (const Class* description : Class::All()) {
        holders.emplace(description->FullName(), description);
    }

    MakePendingMetatable(L);
    PushWeakKeyTable(L);
    lua_pushvalue(L, -1);
    PopToSlot(L, kWaitingSlot);
    lua_pushcfunction(L, CFunction<PublishWaitingClass>);
    CallRuntime(L, "TeachWaiting", 2, 1);
    PopToSlot(L, kWaitingMetaSlot);

    std::vector<const Class*> eagerClasses;
    std::vector<const EnumInfo*> eagerEnumerations;
    const auto waitsWith = [&](std::string_view name) -> const Class* {
        const std::string_view outermost = OutermostType(name, typeNames);
        const auto holder = holders.find(outermost);
        return holder != holders.end() && outermost.find('.') != std::string_view::npos ? holder->second : nullptr;
    };
    for (const Class* description : Class::All()) {
        const Class* holder = waitsWith(description->FullName());
        if (holder == description) {
            if (!Wait(L, *holder)) {
                eagerClasses.push_back(holder);
            }
        } else if (holder) {
            m_nested[holder].classes.push_back(description);
        } else {
            eagerClasses.push_back(description);
        }
    }
    for (const EnumInfo* enumeration : EnumInfo::All()) {
        if (const Class* holder = waitsWith(enumeration->fullName)) {
            m_nested[holder].enumerations.push_back(enumeration);
        } else {
            eagerEnumerations.push_back(enumeration);
        }
    }
    for (const Class* description : eagerClasses) {
        PublishWaiting(L, *description);
    }
    for (const EnumInfo* enumeration : eagerEnumerations) {
        PublishEnumeration(L, *enumeration);
    }
}

bool ClassBinder::Wait(lua_State* L, const Class& holder) {
    const StackScope scope(L);
    if (!PushWaitingScope(L, holder)) {
        return false;
    }
    const int namespaceTable = lua_gettop(L);
    PushWaitingNames(L, namespaceTable);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        PushSlot(L, kWaitingSlot);
        lua_pushvalue(L, namespaceTable);
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    const std::string_view name = holder.FullName();
    PushString(L, name.substr(name.rfind('.') + 1));
    lua_pushlightuserdata(L, const_cast<Class*>(&holder));
    lua_rawset(L, -3);
    return true;
}

void ClassBinder::PublishWaiting(lua_State* L, const Class& holder) {
    PublishPending(L, holder);
    const auto nested = m_nested.find(&holder);
    if (nested == m_nested.end()) {
        return;
    }
    const Nested types = std::move(nested->second);
    m_nested.erase(nested);
    for (const Class* description : types.classes) {
        PublishPending(L, *description);
    }
    for (const EnumInfo* enumeration : types.enumerations) {
        PublishEnumeration(L, *enumeration);
    }
}

void ClassBinder::PublishPending(lua_State* L, const Class& description) {
    const auto index = static_cast<size_t>(description.Index());
    if (index < m_tables.size() && m_tables[index].classTable != 0) {
        PushSlot(L, m_tables[index].classTable);
        Publish(L, description.FullName());
        return;
    }
    lua_newtable(L);
    PushSlot(L, kClassesSlot);
    lua_pushvalue(L, -2);
    lua_pushlightuserdata(L, const_cast<Class*>(&description));
    lua_rawset(L, -3);
    lua_pop(L, 1);
    PushSlot(L, kPendingMetaSlot);
    lua_setmetatable(L, -2);
    m_tables.resize(std::max(m_tables.size(), index + 1));
    lua_pushvalue(L, -1);
    m_tables[index].classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    Publish(L, description.FullName());
}

void ClassBinder::PushClassTable(lua_State* L, const Class& description) {
    PushSlot(L, TablesOf(L, description).classTable);
}

void ClassBinder::PushMetatable(lua_State* L, const Class& description) {
    PushSlot(L, TablesOf(L, description).metatable);
}

const Class* ClassBinder::DescriptionOf(lua_State* L, int index) {
    const StackScope scope(L);
    const int value = AbsoluteIndex(L, index);
    PushSlot(L, kClassesSlot);
    lua_pushvalue(L, value);
    lua_rawget(L, -2);
    return static_cast<const Class*>(lua_touserdata(L, -1));
}

ClassBinder::Tables ClassBinder::TablesOf(lua_State* L, const Class& description) {
    const auto index = static_cast<size_t>(description.Index());
    if (index >= m_tables.size() || m_tables[index].metatable == 0) {
        const int pending = index < m_tables.size() ? m_tables[index].classTable : 0;
        const Tables tables = Bind(L, description, pending);
        m_tables.resize(std::max(m_tables.size(), index + 1));
        m_tables[index] = tables;
    }
    return m_tables[index];
}

ClassBinder::Tables ClassBinder::Bind(lua_State* L, const Class& description, int classTable) {
    // The arguments of Runtime.DefineClass, in order.
    enum { kName = 1, kBase, kMetatable, kClass, kGetters, kSetters, kStaticGetters, kStaticSetters };

    const StackScope scope(L);
    const int base = scope.Base();
    Lender lender(Lender::Term::Forever);
    PushString(L, description.FullName());
    Push(L, description.Base(), lender);
    for (int table = kMetatable; table <= kStaticSetters; ++table) {
        if (table == kClass && classTable != 0) {
            PushSlot(L, classTable);
        } else {
            lua_newtable(L);
        }
    }

    for (const auto& member : description.Members()) {
        if (member->Has(Scripted) && member->type) {
            BindVariable(L, base + (member->isStatic ? kStaticGetters : kGetters), base + kMetatable, description,
                         *member);
        } else if (member->Has(Scripted) && !HasKey(L, base + kClass, member->name)) {
            BindMethod(L, base + kClass, base + kMetatable, description, *member);
        }
    }

    PushSlot(L, kClassesSlot);
    lua_pushvalue(L, base + kClass);
    lua_pushlightuserdata(L, const_cast<Class*>(&description));
    lua_rawset(L, -3);
    lua_pop(L, 1);

    Tables tables = {.classTable = classTable};
    if (classTable == 0) {
        lua_pushvalue(L, base + kClass);
        tables.classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_pushvalue(L, base + kMetatable);
    AddBoxMetamethods(L, description.IsObject());
    tables.metatable = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushboolean(L, description.IsObject());
    CallRuntime(L, "DefineClass", kStaticSetters + 1, 0);
    return tables;
}

/// Overloads add to those of the bases, but a constructor is only its own class's.
void ClassBinder::BindMethod(lua_State* L, int classTable, int metatable, const Class& description,
                             const Member& member) {
    Binding& binding = m_bindings.emplace_back(description, member);
    for (const Class* owner = &description; owner; owner = member.name == "New" ? nullptr : owner->Base()) {
        for (const auto& method : owner->Members()) {
            if (method->name == member.name && method->Has(Scripted) && !method->type &&
                !HasSignature(binding, *method)) {
                binding.overloads.emplace_back(method->call, SelfSlots(*method) + 1, method->defaults);
            }
        }
    }
    AddFunction<InvokeBest>(L, classTable, binding, FastGetter(binding), metatable);
}

/// The table of setters lies right above that of the getters.
void ClassBinder::BindVariable(lua_State* L, int getters, int metatable, const Class& description,
                               const Member& member) {
    const int setters = getters + 1;
    const int self = member.isStatic ? 0 : metatable;
    Binding& reading = m_bindings.emplace_back(description, member);
    if (member.kind == MemberKind::Field) {
        AddFunction<GetField>(L, getters, reading);
    } else {
        reading.overloads.emplace_back(member.call, SelfSlots(member) + 1);
        AddFunction<InvokeBest>(L, getters, reading, FastGetter(reading), self);
    }

    if (IsWritableField(member)) {
        AddFunction<SetField>(L, setters, reading);
    } else if (member.setter && !member.Has(ReadOnly)) {
        Binding& writing = m_bindings.emplace_back(description, member);
        writing.overloads.emplace_back(member.setter, SelfSlots(member) + 1);
        AddFunction<InvokeBest>(L, setters, writing, FastSetter(writing), self);
    } else {
        AddFunction<RefuseWrite>(L, setters, reading);
    }
}

}  // namespace engine::script

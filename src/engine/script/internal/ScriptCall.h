#pragma once

#include <span>

#include "engine/script/internal/Marshal.h"
#include "engine/script/internal/Vm.h"

namespace engine::script {

/// One protected call from C++ to a script's function. What its arguments borrow is taken back when it ends.
class ScriptCall {
public:
    explicit ScriptCall(const Anchor& function) : m_frame(*function.vm, &function), m_state(function.vm->MainThread()) {
        if (!m_frame.IsOutermost()) {
            PushSlot(m_state, kTracebackSlot);
            m_handler = lua_gettop(m_state);
        }
        PushSlot(m_state, function.slot);
    }

    ~ScriptCall() {
        if (!m_frame.IsOutermost()) {
            lua_settop(m_state, m_handler - 1);
        } else if (m_leavesValues) {
            lua_settop(m_state, m_handler);
        }
    }

    /// The commonest kinds are pushed without a further call.
    void Add(const LuaArgument& argument) {
        if (argument.type == &TypeOf<float>()) {
            lua_pushnumber(m_state, *static_cast<const float*>(argument.address));
        } else if (argument.type == &TypeOf<int>()) {
            lua_pushinteger(m_state, *static_cast<const int*>(argument.address));
        } else {
            Push(m_state, argument, m_lender);
        }
        ++m_argumentCount;
    }

    /// A value that a reference holds. Throws for one of another state.
    void Add(const Anchor& value) {
        if (value.vm.get() != &Vm::Of(m_state)) [[unlikely]] {
            ThrowForeignValue();
        }
        PushSlot(m_state, value.slot);
        ++m_argumentCount;
    }

    /// The table that `table` holds, with `values` under the keys from 1 on. A metatable has its say in each.
    void AddSequence(const Anchor& table, std::span<const LuaArgument> values) {
        Add(table);
        const int index = lua_gettop(m_state);
        int key = 0;
        if (!lua_getmetatable(m_state, index)) {
            for (const LuaArgument& value : values) {
                Push(m_state, value, m_lender);
                lua_rawseti(m_state, index, ++key);
            }
            return;
        }
        lua_pop(m_state, 1);
        for (const LuaArgument& value : values) {
            lua_pushvalue(m_state, index);
            lua_pushinteger(m_state, ++key);
            Push(m_state, value, m_lender);
            CallRuntime(m_state, "Set", 3, 0);
        }
    }

    /// What is passed by a reference that is not const can be changed by the script.
    void Add(const Parameter& parameter, void* value) {
        if (parameter.passing == Passing::Reference) {
            PushBorrowed(m_state, *parameter.type, value, m_lender);
        } else {
            Push(m_state, *parameter.type, value, m_lender);
        }
        ++m_argumentCount;
    }

    /// `resultType` is null to drop the results. Nil leaves `result` as it is.
    void Run(const Type* resultType, void* result) {
        if (lua_pcall(m_state, m_argumentCount, resultType ? LUA_MULTRET : 0, m_handler) != LUA_OK) [[unlikely]] {
            ThrowErrorOnTop(m_state);
        }
        m_leavesValues = resultType != nullptr;
        if (resultType && (resultType->scriptTag == kVarargsTag || !lua_isnoneornil(m_state, m_handler + 1))) {
            ReadOrThrow(m_state, m_handler + 1, *resultType, result);
        }
    }

private:
    [[noreturn]] static void ThrowForeignValue();

    Vm::Frame m_frame;
    lua_State* const m_state;
    int m_handler = 1;  ///< The traceback handler's place on the stack.
    bool m_leavesValues = true;
    Lender m_lender{Lender::Term::Call};
    int m_argumentCount = 0;
};

}  // namespace engine::script

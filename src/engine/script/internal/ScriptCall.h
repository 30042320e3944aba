#pragma once

#include "engine/script/internal/Marshal.h"
#include "engine/script/internal/Vm.h"

namespace engine::script {

/// One protected call from C++ to a script's function. What its arguments borrow is taken back when it ends.
class ScriptCall {
public:
    explicit ScriptCall(const Anchor& function)
        : m_function(&function), m_vm(*function.vm), m_state(m_vm.MainThread()), m_scope(m_state) {
        PushSlot(m_state, kTracebackSlot);
        PushSlot(m_state, function.slot);
    }

    void Add(const LuaArgument& argument) {
        Push(m_state, argument, m_lender);
        ++m_argumentCount;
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
        const int handler = m_scope.Base() + 1;
        m_vm.Call(m_state, m_argumentCount, resultType ? LUA_MULTRET : 0, handler, m_function);
        if (resultType && (resultType->scriptTag == kVarargsTag || !lua_isnoneornil(m_state, handler + 1))) {
            ReadOrThrow(m_state, handler + 1, *resultType, result);
        }
    }

private:
    const Anchor* m_function;  ///< Only a name once the call has begun: the script may let go of it.
    Vm& m_vm;
    lua_State* m_state;
    StackScope m_scope;
    Lender m_lender{Lender::Term::Call};
    int m_argumentCount = 0;
};

}  // namespace engine::script

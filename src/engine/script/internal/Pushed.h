#pragma once

#include "engine/script/internal/Vm.h"

namespace engine::script {

/// Puts a referenced value on its state's stack, and clears the stack up to it again.
class Pushed {
public:
    explicit Pushed(const Anchor& anchor) : L(anchor.vm->SideThread()), m_scope(L) { PushSlot(L, anchor.slot); }

    int Index() const { return m_scope.Base() + 1; }

    lua_State* const L;

private:
    StackScope m_scope;
};

}  // namespace engine::script

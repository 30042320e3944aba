/*
 * Answers questions about a reference through its anchor, which `Vm::AnchorOf` gives only while
 * the reference is usable.
 */
#include "engine/script/LuaReference.h"

#include "engine/script/LuaState.h"
#include "engine/script/internal/Vm.h"

namespace engine {

LuaReference::operator bool() const {
    return script::Vm::AnchorOf(*this) != nullptr;
}

const void* LuaReference::Identity() const {
    // Reads the hold directly and not through `AnchorOf`, so the result does not depend on whether
    // the handle still lives.
    return m_hold ? m_hold->anchor.get() : nullptr;
}

void LuaReference::Dispose() {
    // Emptied first, so a second `Dispose` here finds nothing to do.
    if (const auto hold = std::exchange(m_hold, nullptr)) {
        hold->LetGo();
    }
}

std::shared_ptr<LuaState> LuaReference::State() const {
    const script::Anchor* anchor = script::Vm::AnchorOf(*this);
    return anchor ? anchor->vm->Owner()->shared_from_this() : nullptr;
}

}  // namespace engine

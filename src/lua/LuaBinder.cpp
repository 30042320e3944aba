/*
 * Hands a Lua state's binding over to its own BindClasses() and keeps nothing.
 */
#include "lua/LuaBinder.h"

#include "engine/script/LuaState.h"

namespace BraskClient {

void LuaBinder::Bind(engine::LuaState& state) {
    state.BindClasses();
}

void LuaBinder::Describe(engine::ClassBuilder<LuaBinder>&) {}

}  // namespace BraskClient

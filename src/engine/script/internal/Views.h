#pragma once

struct lua_State;

namespace engine::script {

/// Gives the live views of lists, maps and byte arrays their behaviour, and adds `Engine.Bytes`.
void OpenViews(lua_State* L);

}  // namespace engine::script

#pragma once

struct lua_State;

namespace engine::script {

/// Opens the module "struct", which packs values into binary strings and back. docs/scripting.md has its formats.
int OpenStructModule(lua_State* L);

}  // namespace engine::script

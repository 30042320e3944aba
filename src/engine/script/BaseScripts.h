#pragma once

#include <string>
#include <vector>

namespace engine {

/// Where a package keeps the binding layer's own scripts, beside the game's script folder.
inline constexpr char kBaseScriptFolder[] = "BaseLuas/";

struct ScriptFile {
    std::string name;  ///< Relative to `kBaseScriptFolder`, such as "Engine/Vector3.lua".
    std::string content;
};

/// The scripts that every package carries: the base scripts, and the Lua halves of LuaSocket and LPeg, which are read
/// from this machine's Lua folder. Ordered by name.
std::vector<ScriptFile> BaseScripts();

}  // namespace engine

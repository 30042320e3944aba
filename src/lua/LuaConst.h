#pragma once

#include <memory>
#include <string>

namespace engine {
class ScriptSource;
}

namespace BraskClient {

/// Settings of the Lua binding layer.
struct LuaConst {
    static inline std::string osDir = "Android";
    static inline bool openLuaSocket = true;
    /// Lets a state without the client's loader find the debugger's scripts.
    static inline bool openLuaDebugger = false;

    /// The game's and the binding layer's loose scripts in the application's data folder.
    static std::string luaDir();
    static std::string bindingDir();
    /// Scripts in the persistent folder, and the debugger's below them.
    static std::string luaResDir();
    static std::string zbsDir();

    /// For a state without the client's loader: searches these folders, the persistent ones first.
    static std::shared_ptr<engine::ScriptSource> NewScriptSource();
};

}  // namespace BraskClient

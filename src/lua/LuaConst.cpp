/*
 * Builds the folder paths for Lua scripts and a script source that searches them. With osDir as it
 * starts out, luaResDir() ends in /Android/Lua.
 */
#include "lua/LuaConst.h"

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/device/Application.h"
#include "engine/script/BaseScripts.h"
#include "engine/script/ScriptSource.h"

namespace BraskClient {

using namespace engine;

std::string LuaConst::luaDir() {
    return Application::DataPath() + "/Luas";
}

std::string LuaConst::bindingDir() {
    return Files::Join(Application::DataPath(), kBaseScriptFolder);
}

std::string LuaConst::luaResDir() {
    return Format("{0}/{1}/Lua", Application::PersistentDataPath(), osDir);
}

std::string LuaConst::zbsDir() {
    return luaResDir() + "/mobdebug/";
}

std::shared_ptr<ScriptSource> LuaConst::NewScriptSource() {
    auto source = std::make_shared<ScriptSource>();
    if (openLuaDebugger) {
        // zbsDir() ends in a slash, so the pattern is simply appended; added first, the debugger's
        // folder comes ahead of the others.
        source->AddSearchPath(zbsDir() + "?.lua");
    }
    for (const std::string& folder : {luaResDir(), luaDir(), bindingDir()}) {
        source->AddSearchPath(Files::Join(folder, "?.lua"));
    }
    return source;
}

}  // namespace BraskClient

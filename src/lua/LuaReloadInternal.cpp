#include "lua/LuaReloadInternal.h"

#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "lua/LuaConst.h"
#include "lua/LuaScriptMgr.h"

namespace BraskClient {

using namespace engine;

bool LuaReloadInternal::IsLuaStarted() {
    const LuaScriptMgr* host = LuaScriptMgr::Instance();
    return host && host->LuaStarted();
}

void LuaReloadInternal::Inject() {
    const std::string path = LuaConst::luaDir() + "/Common/reload.lua";
    const std::string code = Files::ReadText(path);
    const LuaScriptMgr* host = LuaScriptMgr::Instance();
    if (!host) {
        throw Error("There is no Lua host to run {} in.", path);
    }
    host->lua()->DoString(code, path);
}

void LuaReloadInternal::ToReload(const std::string& tableName, const std::string& funcName,
                                 const std::string& luaFolder, const std::vector<std::string>& modifys,
                                 const std::string& luaVersion) {
    if (const LuaFunction reload = LuaScriptMgr::FindFunction(tableName, funcName)) {
        reload.Call(luaFolder, modifys, luaVersion);
    } else {
        Debugger::LogError("IInternal.ToReload return null   ");
    }
}

void LuaReloadInternal::Describe(ClassBuilder<LuaReloadInternal>& type) {
    type.Method("IsLuaStarted", &LuaReloadInternal::IsLuaStarted, ByName)
        .Method("Inject", &LuaReloadInternal::Inject, ByName)
        .Method("ToReload", &LuaReloadInternal::ToReload, ByName);
}

void AutoReload::Describe(ClassBuilder<AutoReload>&) {}

}  // namespace BraskClient

#pragma once

#include <string_view>

#include "engine/base/Log.h"
#include "lua/LuaScriptMgr.h"

namespace BraskClient {

/// Calls `module.function()` if it exists. Unlike a call through `FindFunction`, it complains when there is no host.
inline void CallLuaMethod(std::string_view module, std::string_view function) {
    if (const LuaScriptMgr* host = LuaScriptMgr::Instance()) {
        host->CallLuaFunction(module, function);
    } else {
        engine::Log::Error("not find LuaScriptMgr");
    }
}

}  // namespace BraskClient

#pragma once

#include <exception>

#include "core/Debugger.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"
#include "lua/LuaScriptMgr.h"

namespace BraskEngine {

/// Calls a Lua function that the camera holds, when it holds one. A Lua error is logged, so that the camera's state
/// change around the call still completes.
template <class Result = void, class... Args>
Result CallLua(const engine::LuaFunction& function, const Args&... arguments) {
    try {
        return function.Call<Result>(arguments...);
    } catch (const std::exception& error) {
        Debugger::LogException(error);
        return Result();
    }
}

/// `table.function` of the current Lua host; empty, without a complaint, while the host or either name is missing.
inline engine::LuaFunction FindLuaFunction(std::string_view table, std::string_view function) {
    const BraskClient::LuaScriptMgr* host = BraskClient::LuaScriptMgr::Instance();
    if (!host) {
        return nullptr;
    }
    const engine::LuaTable found = host->GetTable(table);
    return found ? found.GetFunction(function) : nullptr;
}

}  // namespace BraskEngine

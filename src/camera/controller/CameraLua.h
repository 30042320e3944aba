#pragma once

#include <exception>

#include "core/Debugger.h"
#include "engine/script/LuaFunction.h"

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

}  // namespace BraskEngine

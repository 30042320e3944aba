#pragma once

#include "engine/script/LuaTable.h"

/// Calls `function(table, arguments...)`, but only when a script has given both.
template <class... Args>
void CallLuaListener(const engine::LuaFunction& function, const engine::LuaTable& table, const Args&... arguments) {
    if (table) {
        function.Call(table, arguments...);
    }
}

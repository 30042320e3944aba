#pragma once

#include "engine/script/internal/LuaApi.h"

#include <optional>

namespace engine::script {

/// Holds every signed and unsigned 64-bit value, so that scripts need only one kind of long integer.
using WideInt = __int128;

/// Sets the state up for 64-bit integers, and pushes their class table.
void OpenInt64(lua_State* L);

/// Equal values are one Lua value. One that fits neither 64-bit type wraps as a signed one.
void PushInt64(lua_State* L, WideInt value);

bool IsInt64(lua_State* L, int index);

/// Takes a 64-bit integer, a number (its whole part) or a decimal string.
std::optional<WideInt> ToInteger(lua_State* L, int index);

}  // namespace engine::script

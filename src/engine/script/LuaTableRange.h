#pragma once

#include <span>

#include "engine/script/LuaTable.h"

namespace engine {

/// The same as a `LuaTable::Set` of each value, under the keys from `firstKey` on, in one visit to Lua.
void SetRange(const LuaTable& table, int firstKey, std::span<const LuaArgument> values);

}  // namespace engine

#pragma once

#include <span>

#include "engine/script/LuaTable.h"

namespace engine {

/// Hands `values` to a script in a table that is reused from call to call: fills `table` from key 1, calls
/// `function(table)`, then empties the table with `clear(table)`, in one visit to Lua. The table is emptied also when
/// the function raises, whose error then comes back as a `LuaError`. Nothing happens while the table tests false, and
/// only the emptying while the function does. The function may close the state, and then nothing is emptied.
void CallWithSequence(const LuaFunction& function, const LuaTable& table, std::span<const LuaArgument> values,
                      const LuaFunction& clear);

}  // namespace engine

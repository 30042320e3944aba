#pragma once

#include "engine/base/Json.h"
#include "engine/object/Value.h"
#include "engine/script/LuaTable.h"

/// Carries JSON values to scripts and back.
namespace BraskClient::LuaJson {

/// Arrays and objects reach a script as plain tables, and null as nil. An integer that a Lua number cannot hold
/// exactly becomes a 64-bit value.
engine::Value ToValue(const engine::Json& json);

/// Lua's numbers become doubles, and 64-bit values integers. A table is an array when it is a sequence that is not
/// empty. Throws for a function, an object, and a table that contains itself.
engine::Json FromLua(const engine::LuaValue& value);
/// The same, with the outermost table as an object whatever its keys.
engine::Json MapFromLua(const engine::LuaTable& table);

}  // namespace BraskClient::LuaJson

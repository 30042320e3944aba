#pragma once

#include "engine/script/LuaTable.h"
#include "lua/LuaScriptMgr.h"

namespace BraskEngine {

/// The scripts' global table "InputLuaManager", kept in `cached` once found. A table of an earlier Lua host tests
/// false, and is looked up again. Empty without a host, or while the scripts have no such table.
inline const engine::LuaTable& FindInputLuaManager(engine::LuaTable& cached) {
    if (!cached) {
        if (const BraskClient::LuaScriptMgr* host = BraskClient::LuaScriptMgr::Instance()) {
            cached = host->GetTable("_G").GetTable("InputLuaManager");
        }
    }
    return cached;
}

}  // namespace BraskEngine

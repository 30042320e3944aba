#pragma once

#include <string_view>

#include "lua/LuaScriptMgr.h"

namespace BraskClient {

/// Calls a function that the scripts have added to the facade's class table, if there is one.
template <class... Args>
void NotifyScripts(std::string_view function, const Args&... arguments) {
    LuaScriptMgr::FindFunction("NexoraManager", function).Call(arguments...);
}

/// The player's own choice, which a web view overrides while it is open.
inline bool IsMusicSwitchedOn() {
    return LuaScriptMgr::FindFunction("SettingDataMgr", "getBackgroundMusicSwitchValue").Call<bool>();
}

}  // namespace BraskClient

#pragma once

#include <string>

#include "engine/object/Delegate.h"

namespace BraskClient {

/// What the update needs of the game manager, which connects it. Main thread only.
struct UpdateHooks {
    /// A repair is about to clean up: user data is not to be read, and the indices of downloaded files are void.
    static inline engine::Action<> RepairGame;
    /// Winds the game down, shows the check screen and runs `UpdateManager::CheckNewPackage` again.
    static inline engine::Action<> TurnToUpdate;
    /// A script has been downloaded.
    static inline engine::Action<const std::string&> AddUpdateLuaName;
};

}  // namespace BraskClient

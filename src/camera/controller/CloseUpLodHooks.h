#pragma once

#include "engine/object/Delegate.h"

namespace BraskEngine {

/// What the close-up needs of the local player's levels of detail, which a higher folder owns and the boot connects.
/// Unconnected, the player keeps its levels. Main thread only.
struct CloseUpLodHooks {
    /// Shows the local player at its close-up level.
    static inline engine::Delegate<void()> SetPlayerToLODS;
    /// Gives the local player's groups back the levels they had before.
    static inline engine::Delegate<void()> ResetPlaeryLodGroup;
};

}  // namespace BraskEngine

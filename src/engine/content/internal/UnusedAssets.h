#pragma once

#include <vector>

#include "engine/object/Object.h"

namespace engine {

/// Knows which loaded assets only came along with others, and finds those of them that nothing leads to any more.
class UnusedAssets {
public:
    /// `links` are the assets that it was loaded with. It keeps them in use, wherever it stores them.
    static void Track(Handle<Object> asset, std::vector<Handle<Object>> links);
    /// For an asset that is handed to a caller.
    static void Keep(Handle<Object> asset);
    static void DestroyAll();
    /// Starts a sweep spread over frames, or carries on the one under way, reading a share of the objects at each
    /// call; true once it is over. As objects change between the calls, the shares only show that every loaded asset
    /// that may go is still in use, which destroys nothing; where one is not shown so, the last call sweeps with
    /// `DestroyAll`, which decides in one go.
    static bool SweepStep();
};

}  // namespace engine

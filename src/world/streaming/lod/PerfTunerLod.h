#pragma once

#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

/// What the scripts' gameplay facade, `PerfTuner`, does with effects and their levels of detail.
class PerfTunerLod {
public:
    /// Puts the system under a culling sphere of its own, which plays it only while in view; one on an object named
    /// "SNOWFALL" is left alone.
    static void AddSceneEffect(engine::Handle<engine::ParticleSystem> particleSystem);
    /// Sets the object's effect group to its own view distance, or back to the manager's. Nothing without one.
    /// The local player's level-of-detail groups go to their close-up level, and back to what they had before.
    /// Nothing without a local player.
    static void SetPlayerToLODS();
    static void ResetPlaeryLodGroup();
    static void OverrideMaxDistanceFXLODGroup(engine::Handle<engine::GameObject> go, bool isOverride, float distance);
};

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
    static void OverrideMaxDistanceFXLODGroup(engine::Handle<engine::GameObject> go, bool isOverride, float distance);
};

#pragma once

#include <vector>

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

    /// Pins every level-of-detail group under `go` to the level; a level below 0 forces the close-up level and leaves
    /// the allowed range alone.
    static void SetLodNew(engine::GameObject& go, int level, bool bForce);
    static void SetGOLodLevel(engine::GameObject& go, int lv);
    static void SetLodLayerMask(engine::GameObject& go, int value);
    static void SetTargetToLODS(engine::GameObject& target);
    /// A model shown on a texture: groups with close-up renderers go to that level, the others pin the whole model
    /// to level 0.
    static void SetRTTToLODS(engine::GameObject& target, bool bForce);
    /// Adds a camera culling component, unless the object has one, and sets it.
    static void AddCameraCulling(engine::GameObject& go, int interval, float distance, bool angleLimit, float angle);
    /// Puts each system under a culling sphere of its own.
    static void AddCulingGroup(const std::vector<engine::Handle<engine::ParticleSystem>>& particleSystems);
    /// Culls the scene's particles under "Arts", but "SNOWFALL", and applies the scene shadow switch again.
    static void SetSceneShow();
};

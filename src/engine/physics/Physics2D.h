#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Layers.h"

namespace engine {

/// The one world of 2D colliders and bodies, apart from the 3D one: its settings, its steps and its questions. The
/// frame loop's fixed steps advance it after the 3D world; its contacts are told in the same phase as those of 3D.
/// Queries see the colliders as they stood after the last step, and those added since then.
class Physics2D {
    BRASK_CLASS(Physics2D)

public:
    static constexpr int kAllLayers = Layers::kEverything;

    static Vector2 Gravity();
    static void SetGravity(const Vector2& gravity);
    /// Whether each fixed step of the frame loop advances the world. True at first.
    static bool AutoSimulation() { return s_autoSimulation; }
    static void SetAutoSimulation(bool isOn) { s_autoSimulation = isOn; }
    /// Advances the world, then tells the listeners. Throws when one of them calls it.
    static void Simulate(float seconds);

    /// The colliders on these layers that contain the point, in the order they were switched on.
    static std::vector<Handle<Collider2D>> OverlapPointAll(const Vector2& point, int layerMask = kAllLayers);
    /// The first of them, or none.
    static Handle<Collider2D> OverlapPoint(const Vector2& point, int layerMask = kAllLayers);

private:
    static inline bool s_autoSimulation = true;
};

}  // namespace engine

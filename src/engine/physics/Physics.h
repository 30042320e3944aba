#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"

namespace engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// The one world of colliders and bodies: its settings, its steps and the questions that it answers.
///
/// Queries see every change made so far. Directions need not be unit; a zero one hits nothing. A cast misses a collider
/// that it starts in, and a ray also a surface that it starts on. A miss leaves `hit` as it was. Hits come nearest
/// first, overlapping colliders in the order of creation. A buffer keeps its size: it takes as many as fit, and their
/// count is returned.
class Physics {
    BRASK_CLASS(Physics)

public:
    using Triggers = QueryTriggerInteraction;

    static constexpr int kAllLayers = Layers::kEverything;
    static constexpr int kDefaultRaycastLayers = ~Layers::Bit(Layers::kIgnoreRaycast);

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    /// What `Triggers::UseGlobal` means. True at first.
    static bool QueriesHitTriggers() { return s_queriesHitTriggers; }
    static void SetQueriesHitTriggers(bool hit) { s_queriesHitTriggers = hit; }
    /// Colliders on two such layers neither collide nor set off each other's triggers.
    static void IgnoreLayerCollision(int layer, int otherLayer, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer, int otherLayer);

    /// Whether each fixed step of the frame loop advances the world. True at first.
    static bool AutoSimulation() { return s_autoSimulation; }
    static void SetAutoSimulation(bool isOn) { s_autoSimulation = isOn; }
    /// Advances the world, then tells the listeners. Throws when one of them calls it.
    static void Simulate(float seconds);

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::kInfinity,
                        int layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers,
                        Triggers triggers = Triggers::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers,
                        Triggers triggers = Triggers::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::kInfinity,
                        int layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers,
                         Triggers triggers = Triggers::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers,
                           Triggers triggers = Triggers::UseGlobal);
    /// `start` and `end` are the centres of the end spheres.
    static bool CapsuleCast(const Vector3& start, const Vector3& end, float radius, const Vector3& direction,
                            RaycastHit& hit, float maxDistance = Mathf::kInfinity,
                            int layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& rotation = {}, float maxDistance = Mathf::kInfinity,
                        int layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);

    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              Triggers triggers = Triggers::UseGlobal);
    static int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& buffer, float maxDistance = Mathf::kInfinity,
                               int layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);

    static std::vector<Handle<Collider>> OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
                                                       Triggers triggers = Triggers::UseGlobal);
    static std::vector<Handle<Collider>> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                    const Quaternion& rotation = {}, int layerMask = kAllLayers,
                                                    Triggers triggers = Triggers::UseGlobal);

    // The general forms, for any point, sphere, capsule or box: `CastAll(Shape::Sphere(center, 2), direction)`.
    static bool Cast(const Shape& shape, const Vector3& direction, RaycastHit& hit,
                     float maxDistance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers,
                     Triggers triggers = Triggers::UseGlobal);
    static std::vector<RaycastHit> CastAll(const Shape& shape, const Vector3& direction,
                                           float maxDistance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers,
                                           Triggers triggers = Triggers::UseGlobal);
    static int CastNonAlloc(const Shape& shape, const Vector3& direction, std::vector<RaycastHit>& buffer,
                            float maxDistance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers,
                            Triggers triggers = Triggers::UseGlobal);
    static bool Check(const Shape& shape, int layerMask = kAllLayers, Triggers triggers = Triggers::UseGlobal);
    static std::vector<Handle<Collider>> Overlap(const Shape& shape, int layerMask = kAllLayers,
                                                 Triggers triggers = Triggers::UseGlobal);
    static int OverlapNonAlloc(const Shape& shape, std::vector<Handle<Collider>>& buffer, int layerMask = kAllLayers,
                               Triggers triggers = Triggers::UseGlobal);

private:
    static inline bool s_autoSimulation = true;
    static inline bool s_queriesHitTriggers = true;
};

}  // namespace engine

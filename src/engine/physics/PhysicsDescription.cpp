/*
 * Describes the 3D physics queries and settings to scripts. Small free functions first turn plain
 * points, radii and rotations into a Shape and hand it to the general queries of Physics, so they
 * hold no search logic of their own. Describe then registers the settings, and leaves the casts
 * and the overlaps to a helper each, where functions that share a tail of optional parameters
 * share one list of defaults.
 */
#include "engine/physics/Physics.h"

namespace engine {
namespace {

using Triggers = QueryTriggerInteraction;
using Point = const Vector3&;
using Hits = std::vector<RaycastHit>;
using Colliders = std::vector<Handle<Collider>>;

// Scripts have no `Shape`: for them each general query is spelled out for each kind of shape.

Hits RaycastAll(Point origin, Point direction, float distance, int mask, Triggers triggers) {
    // A ray is the cast of a point, so it takes the same path as the casts of solid shapes.
    return Physics::CastAll(Shape::Point(origin), direction, distance, mask, triggers);
}

Hits SphereCastAll(Point origin, float radius, Point direction, float distance, int mask, Triggers triggers) {
    return Physics::CastAll(Shape::Sphere(origin, radius), direction, distance, mask, triggers);
}

Hits CapsuleCastAll(Point start, Point end, float radius, Point direction, float distance, int mask,
                    Triggers triggers) {
    return Physics::CastAll(Shape::Capsule(start, end, radius), direction, distance, mask, triggers);
}

// Parameters follow the order of Physics::BoxCast, with the rotation after the direction, though
// the shape takes it before the cast begins. The defaults in DescribeCasts count on this order.
Hits BoxCastAll(Point center, Point halfExtents, Point direction, const Quaternion& rotation, float distance, int mask,
                Triggers triggers) {
    return Physics::CastAll(Shape::Box(center, halfExtents, rotation), direction, distance, mask, triggers);
}

Colliders OverlapCapsule(Point start, Point end, float radius, int mask, Triggers triggers) {
    return Physics::Overlap(Shape::Capsule(start, end, radius), mask, triggers);
}

bool CheckSphere(Point center, float radius, int mask, Triggers triggers) {
    return Physics::Check(Shape::Sphere(center, radius), mask, triggers);
}

bool CheckCapsule(Point start, Point end, float radius, int mask, Triggers triggers) {
    return Physics::Check(Shape::Capsule(start, end, radius), mask, triggers);
}

bool CheckBox(Point center, Point halfExtents, const Quaternion& rotation, int mask, Triggers triggers) {
    return Physics::Check(Shape::Box(center, halfExtents, rotation), mask, triggers);
}

// Each list of defaults stands for the last parameters of a function, in their order. For
// SphereCast the list of three fills distance, mask and triggers, and leaves origin, radius,
// direction and hit to the caller. A new parameter at the end of a query therefore needs a new
// entry at the end of its list.
void DescribeCasts(ClassBuilder<Physics>& type) {
    const Value mask = Physics::kDefaultRaycastLayers;
    // A line ends at its second point, so it has no distance to fill in.
    const std::initializer_list<Value> line = {mask, Triggers::UseGlobal};
    const std::initializer_list<Value> cast = {Mathf::kInfinity, mask, Triggers::UseGlobal};
    const std::initializer_list<Value> box = {Quaternion::Identity(), Mathf::kInfinity, mask, Triggers::UseGlobal};
    // The function is taken as auto because each signature is a type of its own.
    const auto add = [&](const char* name, auto function, std::initializer_list<Value> defaults) {
        type.Method(name, function, Scripted).Defaults(defaults);
    };
    // Raycast and Linecast are overloaded, so a bare address would be ambiguous; the spelled-out
    // parameter types pick one form.
    add("Raycast", Overload<Point, Point, float, int, Triggers>(&Physics::Raycast), cast);
    add("Raycast", Overload<Point, Point, RaycastHit&, float, int, Triggers>(&Physics::Raycast), cast);
    add("Raycast", Overload<const Ray&, float, int, Triggers>(&Physics::Raycast), cast);
    add("Raycast", Overload<const Ray&, RaycastHit&, float, int, Triggers>(&Physics::Raycast), cast);
    add("Linecast", Overload<Point, Point, int, Triggers>(&Physics::Linecast), line);
    add("Linecast", Overload<Point, Point, RaycastHit&, int, Triggers>(&Physics::Linecast), line);
    add("SphereCast", &Physics::SphereCast, cast);
    add("CapsuleCast", &Physics::CapsuleCast, cast);
    add("BoxCast", &Physics::BoxCast, box);
    // Two forms share this script name: the free function above, with origin and direction apart,
    // and the member of Physics, which takes a Ray.
    add("RaycastAll", &RaycastAll, cast);
    add("RaycastAll", &Physics::RaycastAll, cast);
    add("RaycastNonAlloc", &Physics::RaycastNonAlloc, cast);
    add("SphereCastAll", &SphereCastAll, cast);
    add("CapsuleCastAll", &CapsuleCastAll, cast);
    add("BoxCastAll", &BoxCastAll, box);
}

void DescribeOverlaps(ClassBuilder<Physics>& type) {
    // Overlaps and checks start from all layers, whereas casts leave out the layer that ignores
    // raycasts.
    const std::initializer_list<Value> round = {Physics::kAllLayers, Triggers::UseGlobal};
    const std::initializer_list<Value> box = {Quaternion::Identity(), Physics::kAllLayers, Triggers::UseGlobal};
    type.Method("OverlapSphere", &Physics::OverlapSphere, Scripted).Defaults(round);
    type.Method("OverlapCapsule", &OverlapCapsule, Scripted).Defaults(round);
    type.Method("OverlapBox", &Physics::OverlapBox, Scripted).Defaults(box);
    type.Method("CheckSphere", &CheckSphere, Scripted).Defaults(round);
    type.Method("CheckCapsule", &CheckCapsule, Scripted).Defaults(round);
    type.Method("CheckBox", &CheckBox, Scripted).Defaults(box);
}

}  // namespace

// The two flags are handed over by the address of the static itself, while gravity goes through
// its getter and setter because the value is not kept in this class.
void Physics::Describe(ClassBuilder<Physics>& type) {
    BRASK_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide);
    type.Field("AllLayers", &kAllLayers, Scripted)
        .Field("DefaultRaycastLayers", &kDefaultRaycastLayers, Scripted)
        .Field("autoSimulation", &s_autoSimulation, Scripted)
        .Field("queriesHitTriggers", &s_queriesHitTriggers, Scripted)
        .Property("gravity", &Gravity, &SetGravity, Scripted)
        .Method("Simulate", &Simulate, Scripted)
        .Method("GetIgnoreLayerCollision", &GetIgnoreLayerCollision, Scripted)
        .Method("IgnoreLayerCollision", &IgnoreLayerCollision, Scripted)
        .Defaults({true});
    DescribeCasts(type);
    DescribeOverlaps(type);
}

}  // namespace engine

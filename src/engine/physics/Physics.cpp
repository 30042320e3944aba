/*
 * Offers the static entry points for stepping the 3D simulation and querying it. The many ray,
 * sphere, capsule and box calls only build a shape and pass it to one of three paths: nearest hit,
 * all hits or overlaps. Each path refuses mesh probes by throwing, answers unusable numbers with
 * no result, and lets a filter of layers and triggers pick the colliders. The calls that fill a
 * buffer run the same query and copy what fits.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/physics/internal/World.h"

namespace engine {
namespace {

using physics::World;

int CheckedLayer(int layer) {
    // The count itself is already out of range, as layers start at 0.
    if (layer < 0 || layer >= Layers::kCount) {
        throw Error("Layers are numbered 0 to {}, not {}.", Layers::kCount - 1, layer);
    }
    return layer;
}

[[noreturn]] void RefuseProbe() {
    throw Error("A physics query takes a point, a sphere, a capsule or a box, not a mesh.");
}

const Shape& CheckedProbe(const Shape& shape) {
    // Only these two kinds pass, so the points and spheres that the queries below build must carry
    // one of them.
    if (shape.kind != Shape::Kind::Capsule && shape.kind != Shape::Kind::Box) [[unlikely]] {
        RefuseProbe();
    }
    return shape;
}

physics::Filter MakeFilter(int layerMask, QueryTriggerInteraction triggers) {
    using enum QueryTriggerInteraction;
    // The global setting is read at each query, so changing it affects the next one. Collide takes
    // triggers in, and any other value leaves them out.
    return {layerMask, triggers == UseGlobal ? Physics::QueriesHitTriggers() : triggers == Collide};
}

/// `Physics::Cast`, written once for it and the rays that the line casts make, which reach it straight. Inline in
/// each, so that a line's cast leaves out the checks and bounds that only other shapes need.
[[gnu::always_inline]] inline bool CastNearest(const Shape& shape, const Vector3& direction, RaycastHit& hit,
                                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // A mesh throws here, while an unusable direction or distance simply counts as a miss. Both
    // are settled before the sweep is built.
    if (!physics::Sweep::IsValid(CheckedProbe(shape), direction, maxDistance)) {
        return false;
    }
    physics::Sweep sweep(shape, direction, maxDistance);
    const std::optional<RaycastHit> nearest = World::Get().Colliders().Cast(sweep, MakeFilter(layerMask, triggers));
    // On a miss the caller's hit is assigned to itself and so keeps its values.
    hit = nearest.value_or(hit);
    return nearest.has_value();
}

template <class T>
int Fill(std::vector<T>& buffer, const std::vector<T>& found) {
    // The buffer's size is the limit, not its capacity, and it is never resized. With 4 places and
    // 6 results the first 4 are copied and 4 is returned; with 10 places and 6 results the last 4
    // places keep their old contents. An empty buffer receives nothing and gives 0, so callers
    // must read only as many entries as the returned count.
    const size_t count = std::min(buffer.size(), found.size());
    std::copy_n(found.begin(), count, buffer.begin());
    return static_cast<int>(count);
}

}  // namespace

Vector3 Physics::Gravity() {
    return World::Get().Gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    // Refused before it reaches the world, so the former gravity stays in force.
    if (!gravity.IsFinite()) {
        throw Error("Gravity must be finite.");
    }
    World::Get().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer, int otherLayer, bool ignore) {
    // The world records which layers meet, the opposite of ignoring, hence the negation here and
    // in the getter.
    World::Get().SetLayersMeet(CheckedLayer(layer), CheckedLayer(otherLayer), !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer, int otherLayer) {
    return !World::Get().LayersMeet(CheckedLayer(layer), CheckedLayer(otherLayer));
}

void Physics::Simulate(float seconds) {
    // isfinite turns away NaN as well, which the comparison with 0 alone would let through.
    if (!std::isfinite(seconds) || seconds < 0) {
        throw Error("Physics cannot be simulated for {} seconds.", seconds);
    }
    // Zero seconds is allowed but does nothing: no step is made and no listener is called.
    if (seconds > 0) {
        World::Get().Advance(seconds);
        // Touches are reported after the advance, so listeners see the state that it left.
        World::Get().ReportTouches();
    }
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      Triggers triggers) {
    // Receives the details of the hit, which this overload drops.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, Triggers triggers) {
    return Cast(Shape::Point(origin), direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, Triggers triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, Triggers triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, Triggers triggers) {
    // The direction is the whole difference, not a unit vector, and the length is passed
    // separately as the limit. From (1, 0, 0) to (1, 0, 5) that is direction (0, 0, 5) and
    // distance 5.
    return Raycast(start, end - start, Vector3::Distance(start, end), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask, Triggers triggers) {
    return CastNearest(Shape::Point(start), end - start, hit, Vector3::Distance(start, end), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, Triggers triggers) {
    return Cast(Shape::Sphere(origin, radius), direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::CapsuleCast(const Vector3& start, const Vector3& end, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, Triggers triggers) {
    return Cast(Shape::Capsule(start, end, radius), direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& rotation, float maxDistance, int layerMask, Triggers triggers) {
    return Cast(Shape::Box(center, halfExtents, rotation), direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, Triggers triggers) {
    // A ray is cast as a point shape, so it shares the checks and the order of CastAll.
    return CastAll(Shape::Point(ray.origin), ray.direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& buffer, float maxDistance, int layerMask,
                             Triggers triggers) {
    // The hits arrive sorted by distance, so a buffer that is too short keeps the nearest ones.
    return Fill(buffer, RaycastAll(ray, maxDistance, layerMask, triggers));
}

std::vector<Handle<Collider>> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                     Triggers triggers) {
    return Overlap(Shape::Sphere(center, radius), layerMask, triggers);
}

std::vector<Handle<Collider>> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                  const Quaternion& rotation, int layerMask, Triggers triggers) {
    return Overlap(Shape::Box(center, halfExtents, rotation), layerMask, triggers);
}

bool Physics::Cast(const Shape& shape, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                   Triggers triggers) {
    return CastNearest(shape, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::CastAll(const Shape& shape, const Vector3& direction, float maxDistance, int layerMask,
                                         Triggers triggers) {
    // As with the nearest cast, a mesh throws and unusable numbers give an empty list.
    if (!physics::Sweep::IsValid(CheckedProbe(shape), direction, maxDistance)) {
        return {};
    }
    const physics::Sweep sweep(shape, direction, maxDistance);
    std::vector<RaycastHit> hits = World::Get().Colliders().CastAll(sweep, MakeFilter(layerMask, triggers));
    // Nearest first, with the instance id deciding between equal distances so that ties have a
    // fixed order. Hits at distance 2 with id 9, 1 with id 4 and 2 with id 3 come out as ids 4, 3,
    // 9.
    std::ranges::sort(hits, {},
                      [](const RaycastHit& hit) { return std::pair(hit.distance, hit.collider->InstanceId()); });
    return hits;
}

int Physics::CastNonAlloc(const Shape& shape, const Vector3& direction, std::vector<RaycastHit>& buffer,
                          float maxDistance, int layerMask, Triggers triggers) {
    return Fill(buffer, CastAll(shape, direction, maxDistance, layerMask, triggers));
}

bool Physics::Check(const Shape& shape, int layerMask, Triggers triggers) {
    // Runs the full overlap query, so it costs as much as listing the colliders and throws for a
    // mesh likewise.
    return !Overlap(shape, layerMask, triggers).empty();
}

std::vector<Handle<Collider>> Physics::Overlap(const Shape& shape, int layerMask, Triggers triggers) {
    // The kind is checked first, so a mesh throws even when its numbers are not finite; other
    // shapes that are not finite overlap nothing.
    if (!CheckedProbe(shape).IsFinite()) {
        return {};
    }
    const physics::Solid probe(shape);
    const physics::Filter filter = MakeFilter(layerMask, triggers);
    std::vector<Handle<Collider>> found;
    // Near narrows the search by the probe's bounds alone, so each candidate still needs the exact
    // test against its solid.
    for (const physics::Fixture* fixture : World::Get().Colliders().Near(probe.Bounds())) {
        // The filter runs first and spares rejected colliders the exact test. The solid is used
        // without a null check, so this relies on Near yielding only fixtures that have one.
        if (filter.Accepts(*fixture) && fixture->GetSolid()->Overlaps(probe)) {
            found.emplace_back(&fixture->GetCollider());
        }
    }
    // Sorted by instance id, which makes the order independent of the one in which the world
    // yields its fixtures.
    std::ranges::sort(found, {}, [](Handle<Collider> collider) { return collider->InstanceId(); });
    return found;
}

int Physics::OverlapNonAlloc(const Shape& shape, std::vector<Handle<Collider>>& buffer, int layerMask,
                             Triggers triggers) {
    // A buffer that is too short keeps the lowest instance ids, not the nearest colliders.
    return Fill(buffer, Overlap(shape, layerMask, triggers));
}

}  // namespace engine

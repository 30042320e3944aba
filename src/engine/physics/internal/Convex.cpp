#include "engine/physics/internal/Convex.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

namespace engine::physics {
namespace {

/// A cast stops this short of a surface, where the direction to the surface is still well defined.
constexpr double kStandOff = 1e-6;
/// A flatter approach than this slides past.
constexpr double kLeastApproach = 1e-6;
constexpr int kMostAdvances = 32;

}  // namespace

Aabb Convex::Bounds() const {
    btVector3 low = pose.getOrigin();
    btVector3 high = low;
    for (int axis = 0; axis < 3; ++axis) {
        const btVector3& along = pose.getBasis()[axis];
        low[axis] += along.dot(shape.localGetSupportVertexWithoutMarginNonVirtual(-along));
        high[axis] += along.dot(shape.localGetSupportVertexWithoutMarginNonVirtual(along));
    }
    return Widened(Aabb::FromMM(low, high), shape.getMargin());
}

std::optional<SurfacePoint> Convex::NearestTo(const Convex& other) const {
    btGjkEpaSolver2::sResults cores;
    const btVector3 guess = pose.invXform(other.pose.getOrigin());
    if (!btGjkEpaSolver2::Distance(&shape, pose, &other.shape, other.pose, guess, cores) ||
        cores.distance < kStandOff / 100) {
        return std::nullopt;
    }
    const btVector3 normal = pose.getBasis() * -cores.normal;
    return SurfacePoint{cores.witnesses[0] + normal * shape.getMargin(), normal,
                        cores.distance - shape.getMargin() - other.shape.getMargin()};
}

// The library's own casts stop up to a millimetre short and round off corners. This one advances to the plane that
// separates the two shapes until it stands on the surface, which a flat face lets it reach exactly.
std::optional<SurfacePoint> Convex::Cast(const Convex& mover, const Path& path) const {
    std::optional<SurfacePoint> hit;
    double travelled = path.from;
    for (int advance = 0; advance < kMostAdvances; ++advance) {
        const std::optional<SurfacePoint> gap = NearestTo(mover.Moved(path.direction * travelled));
        if (!gap) {
            break;
        }
        const double approach = -path.direction.dot(gap->normal);
        if (approach < kLeastApproach) {
            return std::nullopt;
        }
        hit = {gap->point, gap->normal, travelled + std::max(gap->distance, 0.0) / approach};
        if (hit->distance > path.to + kStandOff) {
            return std::nullopt;
        }
        if (gap->distance < 2 * kStandOff) {
            break;
        }
        travelled = hit->distance - kStandOff / approach;
    }
    return hit;
}

}  // namespace engine::physics

#pragma once

#include <optional>

#include "engine/physics/internal/Bullet.h"

namespace engine::physics {

/// The stretch of a straight path that a cast looks at, in distances from where it began.
struct Path {
    btVector3 direction;  ///< Unit.
    double from = 0;
    double to = 0;
};

/// A place on a surface, and how far something is from it or has travelled to reach it.
struct SurfacePoint {
    btVector3 point;
    btVector3 normal;
    double distance = 0;
};

/// A convex shape at a place: a core without margin, rounded off by the margin as a radius.
struct Convex {
    const btConvexShape& shape;
    btTransform pose;

    Aabb Bounds() const;
    Convex Moved(const btVector3& offset) const {
        return {shape, btTransform(pose.getBasis(), pose.getOrigin() + offset)};
    }

    /// The place on this shape nearest to `other`. Its distance is negative where only the roundings overlap, and there
    /// is none when the cores do.
    std::optional<SurfacePoint> NearestTo(const Convex& other) const;

    /// Where `mover` first touches this shape.
    std::optional<SurfacePoint> Cast(const Convex& mover, const Path& path) const;
};

}  // namespace engine::physics

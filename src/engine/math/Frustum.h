#pragma once

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

namespace engine {

/// The volume that a view sees.
struct Frustum {
    std::array<Plane, 6> planes;  ///< Left, right, bottom, top, near and far, all facing inwards.

    /// From projection * view.
    static Frustum FromMatrix(const Matrix4x4& worldToClip);

    bool Contains(const Vector3& point) const { return IntersectsSphere(point, 0); }

    // Both may accept a shape that lies just outside an edge, but never refuse one that is inside.
    bool IntersectsSphere(const Vector3& center, float radius) const;
    bool Intersects(const Bounds& bounds) const {
        for (const Plane& plane : planes) {
            if (plane.GetDistanceToPoint(bounds.center) < -Vector3::Dot(Vector3::Abs(plane.normal), bounds.extents)) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace engine

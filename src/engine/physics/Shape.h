#pragma once

#include "engine/math/Quaternion.h"
#include "engine/object/Handle.h"

namespace engine {

class Mesh;

/// A piece of geometry placed in the world: what a collider fills, or what a query sweeps or overlaps.
/// The default is a point at the origin.
struct Shape {
    enum class Kind {
        Capsule,  ///< Along its own y. Without length it is a sphere, and without radius too, a point.
        Box,
        Triangles,  ///< A mesh's surface. It has no inside, and casts pass through its back faces.
        Hull,       ///< The smallest convex solid round a mesh.
    };

    Kind kind = Kind::Capsule;
    Vector3 center;
    Quaternion rotation;
    Vector3 size;  ///< A box's half extents, a mesh's scale, or a capsule's radius (x) and half its straight part (y).
    Handle<Mesh> mesh;

    static Shape Point(const Vector3& position) { return {.center = position}; }
    static Shape Sphere(const Vector3& center, float radius) {
        return {.center = center, .size = {Mathf::Abs(radius), 0, 0}};
    }
    /// From the centres of its two end spheres.
    static Shape Capsule(const Vector3& start, const Vector3& end, float radius) {
        return {.center = (start + end) / 2,
                .rotation = Quaternion::FromToRotation(Vector3::Up(), end - start),
                .size = {Mathf::Abs(radius), Vector3::Distance(start, end) / 2, 0}};
    }
    static Shape Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation = {}) {
        return {Kind::Box, center, rotation.Normalized(), Vector3::Abs(halfExtents)};
    }

    bool IsFinite() const { return center.IsFinite() && rotation.IsFinite() && size.IsFinite(); }
};

}  // namespace engine

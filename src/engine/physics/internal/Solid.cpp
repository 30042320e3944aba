#include "engine/physics/internal/Solid.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/graphics/Mesh.h"
#include "engine/physics/internal/TriangleMesh.h"

namespace engine::physics {
namespace {

/// Positions are floats: what is meant to stand on a surface may lie this far above or below it.
constexpr double kSkin = 1e-4;
constexpr double kTouch = 1e-6;

/// A flattened mesh must still lead back from the world into its own space.
btVector3 InvertibleScale(Vector3 scale) {
    for (int axis = 0; axis < 3; ++axis) {
        scale[axis] = Mathf::Sign(scale[axis]) * Mathf::Max(Mathf::Abs(scale[axis]), 1e-6f);
    }
    return ToBullet(scale);
}

/// Not unit, and zero for a triangle without area.
btVector3 Facing(const btTriangleShape& triangle) {
    const btVector3* corners = triangle.m_vertices1;
    return (corners[1] - corners[0]).cross(corners[2] - corners[0]);
}

template <class Visitor>
struct TriangleVisitor : btTriangleCallback {
    explicit TriangleVisitor(Visitor visitor) : visit(visitor) {}
    void processTriangle(btVector3* corners, int /*part*/, int /*index*/) override { visit(corners); }

    Visitor visit;
};

/// Keeps the nearest front face that a ray passes through.
struct NearestFace : btTriangleRaycastCallback {
    NearestFace(const btVector3& origin, const Path& path)
        : btTriangleRaycastCallback(origin + path.direction * path.from, origin + path.direction * (path.to + kTouch),
                                    kF_FilterBackfaces),
          from(path.from),
          to(path.to + kTouch) {}

    btScalar reportHit(const btVector3& normal, btScalar fraction, int /*part*/, int /*index*/) override {
        const double distance = std::lerp(from, to, fraction);
        if (distance < kSkin) {
            return m_hitFraction;
        }
        hit = {m_from.lerp(m_to, fraction), normal, distance};
        return fraction;
    }

    double from;
    double to;
    std::optional<SurfacePoint> hit;
};

}  // namespace

Solid::Solid(const Shape& shape) : m_shape(shape), m_meshVersion(shape.mesh ? shape.mesh->Version() : 0) {
    m_form = &BuildForm();
    // The library would round every edge off. It ignores this for spheres and capsules, whose margin is their radius.
    m_form->setMargin(0);
    MoveTo(shape);
}

btCollisionShape& Solid::BuildForm() {
    const Vector3& size = m_shape.size;
    switch (m_shape.kind) {
        case Shape::Kind::Box:
            return m_storage.emplace<btBoxShape>(ToBullet(size));
        case Shape::Kind::Hull:
            return BuildHull();
        case Shape::Kind::Triangles:
            m_triangles = TriangleMesh::Of(*m_shape.mesh);
            return m_storage.emplace<btScaledBvhTriangleMeshShape>(&m_triangles->Tree(), InvertibleScale(size));
        case Shape::Kind::Capsule:
            break;
    }
    if (size.y > 0) {
        return m_storage.emplace<btCapsuleShape>(size.x, 2 * size.y);
    }
    return m_storage.emplace<btSphereShape>(size.x);
}

btCollisionShape& Solid::BuildHull() {
    btConvexHullShape& hull = m_storage.emplace<btConvexHullShape>();
    for (const Vector3& vertex : m_shape.mesh->Vertices()) {
        hull.addPoint(ToBullet(vertex), /*recalculateLocalAabb=*/false);
    }
    hull.optimizeConvexHull();
    hull.setMargin(0);
    hull.setLocalScaling(InvertibleScale(m_shape.size));
    return hull;
}

bool Solid::HasFormOf(const Shape& shape) const {
    // A world scale wavers in its last digits as the object turns.
    constexpr float kWaver = 2e-6f;
    return shape.kind == m_shape.kind && shape.mesh == m_shape.mesh &&
           (!shape.mesh || shape.mesh->Version() == m_meshVersion) &&
           Vector3::Distance(shape.size, m_shape.size) <= kWaver * m_shape.size.Magnitude();
}

void Solid::MoveTo(const Shape& shape) {
    m_pose = ToBullet(shape.center, shape.rotation);
    if (m_triangles) {
        m_form->getAabb(m_pose, m_bounds.tMins(), m_bounds.tMaxs());
    } else if (m_shape.kind == Shape::Kind::Capsule && m_shape.size.y <= 0) {
        // A sphere, or the point of a ray, whose bounds need no turning: every ray and sphere cast makes one.
        const btVector3 radius(m_shape.size.x, m_shape.size.x, m_shape.size.x);
        m_bounds = Aabb::FromMM(m_pose.getOrigin() - radius, m_pose.getOrigin() + radius);
    } else {
        m_bounds = AsConvex().Bounds();
    }
}

template <class Visitor>
void Solid::ForEachTriangle(const Aabb& box, const btVector3& offset, Visitor visit) const {
    const btVector3& scale = m_form->getLocalScaling();
    const bool isMirrored = scale.x() * scale.y() * scale.z() < 0;
    TriangleVisitor inWorld([&](const btVector3* corners) {
        btTriangleShape triangle(m_pose(corners[0] * scale), m_pose(corners[isMirrored ? 2 : 1] * scale),
                                 m_pose(corners[isMirrored ? 1 : 2] * scale));
        triangle.setMargin(0);
        visit(triangle);
    });

    const btVector3 start = m_pose.invXform(box.Center()) / scale;
    const btVector3 extents = Widened(box, kSkin).Extents() * m_pose.getBasis().absolute() / scale.absolute();
    if (offset.length() < kTouch) {
        m_triangles->Tree().processAllTriangles(&inWorld, start - extents, start + extents);
    } else {
        m_triangles->Tree().performConvexcast(&inWorld, start, m_pose.invXform(box.Center() + offset) / scale, -extents,
                                              extents);
    }
}

template <class Visitor>
void Solid::ForEachPiece(const Aabb& box, Visitor visit) const {
    if (m_triangles) {
        ForEachTriangle(box, {0, 0, 0},
                        [&](const btTriangleShape& triangle) { visit(Convex{triangle, btTransform::getIdentity()}); });
    } else {
        visit(AsConvex());
    }
}

bool Solid::Overlaps(const Solid& other) const {
    // Many small solids may lie wholly inside one large box, such as a trigger volume, and need no nearest points.
    if (other.Encloses(m_bounds) || Encloses(other.m_bounds)) {
        return true;
    }
    const std::optional<bool> isNearer = BoxesNearer(other, kTouch);
    return isNearer ? *isNearer : IsNearer(other, kTouch);
}

std::optional<bool> Solid::BoxesNearer(const Solid& other, double distance) const {
    const auto* ours = std::get_if<btBoxShape>(&m_storage);
    const auto* theirs = std::get_if<btBoxShape>(&other.m_storage);
    if (!ours || !theirs) {
        return std::nullopt;
    }
    // A box whose centre lies inside the other, as a body's in the volume that it floats in, overlaps it.
    const auto isCenterInside = [](const btTransform& pose, const btVector3& half, const btVector3& center) {
        const btVector3 local = pose.invXform(center);
        return std::abs(local.x()) <= half.x() && std::abs(local.y()) <= half.y() && std::abs(local.z()) <= half.z();
    };
    const btVector3 ourHalf = ours->getHalfExtentsWithMargin();
    const btVector3 theirHalf = theirs->getHalfExtentsWithMargin();
    if (isCenterInside(m_pose, ourHalf, other.m_pose.getOrigin()) ||
        isCenterInside(other.m_pose, theirHalf, m_pose.getOrigin())) {
        return true;
    }
    const btVector3 offset = other.m_pose.getOrigin() - m_pose.getOrigin();
    std::array<btVector3, 3> ourAxes;
    std::array<btVector3, 3> theirAxes;
    for (int axis = 0; axis < 3; ++axis) {
        ourAxes[axis] = m_pose.getBasis().getColumn(axis);
        theirAxes[axis] = other.m_pose.getBasis().getColumn(axis);
    }
    // The widest gap between the two along the faces' normals and the edges' crosses. None of those is wider than the
    // distance between the boxes, and where none is open at all, they overlap. Parallel edges add no direction.
    double widest = -std::numeric_limits<double>::infinity();
    const auto measure = [&](btVector3 along) {
        const double length = along.length();
        if (length < 1e-9) {
            return;
        }
        along /= length;
        double reach = 0;
        for (int axis = 0; axis < 3; ++axis) {
            reach += ourHalf[axis] * std::abs(ourAxes[axis].dot(along)) +
                     theirHalf[axis] * std::abs(theirAxes[axis].dot(along));
        }
        widest = std::max(widest, std::abs(offset.dot(along)) - reach);
    };
    for (int axis = 0; axis < 3; ++axis) {
        measure(ourAxes[axis]);
        measure(theirAxes[axis]);
    }
    for (const btVector3& ourAxis : ourAxes) {
        for (const btVector3& theirAxis : theirAxes) {
            measure(ourAxis.cross(theirAxis));
        }
    }
    if (widest >= distance) {
        return false;
    }
    if (widest <= 0) {
        return true;
    }
    // Nearly touching: only the exact search tells.
    return std::nullopt;
}

bool Solid::Encloses(const Aabb& box) const {
    const auto* form = std::get_if<btBoxShape>(&m_storage);
    if (!form) {
        return false;
    }
    // The box's reach along each of this solid's axes, from its centre.
    const btVector3 reach = m_pose.getBasis().absolute().transpose() * (box.Lengths() / 2);
    const btVector3 center = m_pose.invXform(box.Center());
    const btVector3 half = form->getHalfExtentsWithMargin();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(center[axis]) + reach[axis] > half[axis]) {
            return false;
        }
    }
    return true;
}

bool Solid::IsNearer(const Solid& other, double distance) const {
    bool isNearer = false;
    ForEachPiece(other.m_bounds, [&](const Convex& ours) {
        other.ForEachPiece(ours.Bounds(), [&](const Convex& theirs) {
            if (!isNearer) {
                const std::optional<SurfacePoint> gap = ours.NearestTo(theirs);
                isNearer = !gap || gap->distance < distance;
            }
        });
    });
    return isNearer;
}

std::optional<SurfacePoint> Solid::Cast(const Solid& mover, const Path& path) const {
    if (m_triangles && mover.IsPoint()) {
        return RaycastTriangles(mover.m_pose.getOrigin(), path);
    }
    if (path.from == 0 && IsNearer(mover, mover.IsPoint() ? kSkin : -kSkin)) {
        return std::nullopt;
    }
    return m_triangles ? SweepTriangles(mover, path) : AsConvex().Cast(mover.AsConvex(), path);
}

std::optional<SurfacePoint> Solid::RaycastTriangles(const btVector3& origin, const Path& path) const {
    NearestFace nearest(origin, path);
    ForEachTriangle(Aabb::FromCR(nearest.m_from, 0), nearest.m_to - nearest.m_from,
                    [&](btTriangleShape& triangle) { nearest.processTriangle(triangle.m_vertices1, 0, 0); });
    return nearest.hit;
}

std::optional<SurfacePoint> Solid::SweepTriangles(const Solid& mover, Path path) const {
    std::optional<SurfacePoint> nearest;
    const Aabb start = Aabb::FromCE(mover.m_bounds.Center() + path.direction * path.from, mover.m_bounds.Extents());
    ForEachTriangle(start, path.direction * (path.to - path.from), [&](const btTriangleShape& triangle) {
        // Faces that the mover only slides along are passed too, or it would stumble over every seam of a flat floor.
        const btVector3 facing = Facing(triangle);
        if (facing.dot(path.direction) >= -kTouch * facing.length()) {
            return;
        }
        if (const auto hit = Convex{triangle, btTransform::getIdentity()}.Cast(mover.AsConvex(), path)) {
            nearest = hit;
            path.to = hit->distance;
        }
    });
    return nearest;
}

bool Solid::IsSeam(const btVector3& point, const btVector3& normal) const {
    // A true contact lies on a face, or on an edge from which all faces fall away.
    constexpr double kSineOfFlat = 0.01;
    const btSphereShape dot(0);
    const Convex probe = {dot, btTransform(btMatrix3x3::getIdentity(), point)};
    bool isOnFace = false;
    bool hasSurfaceInFront = false;
    ForEachTriangle(Aabb::FromCR(point, kSkin), {0, 0, 0}, [&](const btTriangleShape& triangle) {
        const auto gap = Convex{triangle, btTransform::getIdentity()}.NearestTo(probe);
        if (gap && gap->distance > kSkin) {
            return;
        }
        const btVector3 facing = Facing(triangle);
        isOnFace |= facing.cross(normal).length() < kSineOfFlat * facing.length();
        for (const btVector3& corner : triangle.m_vertices1) {
            hasSurfaceInFront |= (corner - point).dot(normal) > kSineOfFlat * corner.distance(point) + kSkin;
        }
    });
    return hasSurfaceInFront && !isOnFace;
}

Vector3 Solid::ClosestPoint(const Vector3& point) const {
    const Solid probe(Shape::Point(point));
    SurfacePoint closest = {.point = ToBullet(point), .distance = BT_LARGE_FLOAT};
    ForEachPiece(m_bounds, [&](const Convex& piece) {
        const std::optional<SurfacePoint> gap = piece.NearestTo(probe.AsConvex());
        if (!gap || gap->distance <= 0) {
            closest = {.point = ToBullet(point), .distance = 0};
        } else if (gap->distance < closest.distance) {
            closest = *gap;
        }
    });
    return FromBullet(closest.point);
}

}  // namespace engine::physics

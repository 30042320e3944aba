#pragma once

#include <memory>
#include <variant>

#include "engine/physics/Shape.h"
#include "engine/physics/internal/Convex.h"

namespace engine::physics {

class TriangleMesh;

/// A `Shape` in the library's terms, with the exact tests between two of them. Only meshes allocate.
class Solid {
public:
    /// The shape must be finite, and its mesh, if it is of that kind, have triangles.
    explicit Solid(const Shape& shape);
    Solid(const Solid&) = delete;
    Solid& operator=(const Solid&) = delete;

    /// Whether `shape` differs from this one in its place at most.
    bool HasFormOf(const Shape& shape) const;
    void MoveTo(const Shape& shape);

    btCollisionShape& Form() const { return *m_form; }
    const btTransform& Pose() const { return m_pose; }
    const Aabb& Bounds() const { return m_bounds; }

    /// Touching counts.
    bool Overlaps(const Solid& other) const;
    /// Where `mover`, which must be convex, first touches this. Nothing if it starts inside.
    std::optional<SurfacePoint> Cast(const Solid& mover, const Path& path) const;
    Vector3 ClosestPoint(const Vector3& point) const;
    /// Whether a contact is with the edge of one triangle only, where the surface in fact goes on.
    bool IsSeam(const btVector3& point, const btVector3& normal) const;

private:
    btCollisionShape& BuildForm();
    btCollisionShape& BuildHull();

    bool IsPoint() const { return m_shape.kind == Shape::Kind::Capsule && m_shape.size.Equals({}); }
    Convex AsConvex() const { return {static_cast<const btConvexShape&>(*m_form), m_pose}; }
    bool IsNearer(const Solid& other, double distance) const;
    /// Whether `box` lies wholly inside this solid. Known for boxes only, and false otherwise.
    bool Encloses(const Aabb& box) const;
    /// Whether this and `other`, both boxes, are nearer than `distance`, where the axes that may part them tell it.
    std::optional<bool> BoxesNearer(const Solid& other, double distance) const;
    std::optional<SurfacePoint> RaycastTriangles(const btVector3& origin, const Path& path) const;
    std::optional<SurfacePoint> SweepTriangles(const Solid& mover, Path path) const;

    /// Visits, in world space, the triangles that `box` may meet as it moves by `offset`.
    template <class Visitor>
    void ForEachTriangle(const Aabb& box, const btVector3& offset, Visitor visit) const;
    /// Visits those triangles, or the whole solid if it is convex.
    template <class Visitor>
    void ForEachPiece(const Aabb& box, Visitor visit) const;

    Shape m_shape;
    uint64_t m_meshVersion = 0;
    std::shared_ptr<TriangleMesh> m_triangles;
    std::variant<std::monostate, btSphereShape, btCapsuleShape, btBoxShape, btConvexHullShape,
                 btScaledBvhTriangleMeshShape>
        m_storage;
    btCollisionShape* m_form;
    btTransform m_pose;
    Aabb m_bounds;
};

}  // namespace engine::physics

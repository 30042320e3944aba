#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A mesh's triangles, or the solid hull round them: when convex, and always on a body that forces move.
class MeshCollider : public Collider {
    BRASK_CLASS(MeshCollider, Collider)

public:
    Handle<Mesh> SharedMesh() const { return m_sharedMesh; }
    /// Set it again after changing the mesh.
    void SetSharedMesh(Handle<Mesh> sharedMesh) { Resize(m_sharedMesh, sharedMesh); }
    bool IsConvex() const { return m_convex; }
    void SetConvex(bool convex) { Resize(m_convex, convex); }

    Shape WorldShape() const override;

protected:
    /// Without a mesh of its own it takes that of the object's `MeshFilter`.
    void Awake() override;

private:
    Handle<Mesh> m_sharedMesh;
    bool m_convex = false;
};

}  // namespace engine

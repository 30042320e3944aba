#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

/// Holds the mesh that the `MeshRenderer` beside it draws.
class MeshFilter : public Component {
    BRASK_CLASS(MeshFilter, Component)

public:
    Handle<Mesh> SharedMesh() const { return m_mesh; }
    void SetSharedMesh(Handle<Mesh> mesh);
    /// First replaces the mesh by a copy for this filter alone, unless it is one already. Without a mesh, an empty one.
    Handle<Mesh> GetMesh();
    /// The mesh counts as this filter's own.
    void SetMesh(Handle<Mesh> mesh);

private:
    Handle<Mesh> m_mesh;
    Handle<Mesh> m_ownMesh;
};

}  // namespace engine

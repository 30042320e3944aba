#pragma once

#include "engine/graphics/Graphics.h"
#include "engine/graphics/pipeline/CullResults.h"

#include <deque>
#include <memory>
#include <vector>

namespace engine {

/// A draw that `Graphics` has queued for one frame: once, once for each of `instances`, or as `arguments` says.
struct MeshDraw {
    Handle<const Mesh> mesh;
    int subMesh = 0;
    Handle<const Material> material;
    Matrix4x4 objectToWorld;
    Bounds bounds;
    MeshDrawOptions options;
    MaterialPropertyBlock properties;
    std::vector<Matrix4x4> instances;
    std::shared_ptr<GraphicsBuffer> arguments;
    int argumentsOffset = 0;
};

/// The frame's one-frame draws. Their records are used again, so a steady frame allocates nothing.
class MeshDraws {
public:
    static MeshDraws& Instance();

    /// The caller fills in the rest.
    MeshDraw& Add(const Mesh& mesh, int subMesh, const Material& material, const MeshDrawOptions& options);
    void Clear();

    /// Appends the indices of those for this camera, on these layers, that touch the volume.
    void Cull(const CullingPlanes& volume, int layerMask, Handle<Camera> camera, bool casters,
              std::vector<int>& found) const;
    /// Null for an index from an earlier frame that has no draw now.
    const MeshDraw* At(int index) const { return index < m_count ? &m_draws[index] : nullptr; }

private:
    std::deque<MeshDraw> m_draws;
    int m_count = 0;
};

}  // namespace engine

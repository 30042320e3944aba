/*
 * Finds the mesh through the filter beside it, then supplies the base renderer with world bounds,
 * a wider reach for culling, and draws. All three start from `BoundingMesh`, so they agree on the
 * mesh.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/graphics/internal/scene/SkinReach.h"

namespace engine {

struct MeshRenderer::Reach {
    SkinReach reach;
    Handle<Mesh> mesh;
    uint64_t meshVersion = 0;
    uint64_t hierarchy = 0;  ///< The hierarchy's version that `reach` was built in.
};

MeshRenderer::MeshRenderer() = default;

MeshRenderer::~MeshRenderer() = default;

// The filter is looked up on first need and kept; while none is found, each call searches again.
Handle<Mesh> MeshRenderer::BoundingMesh() const {
    if (!m_filter) {
        m_filter = GetComponent<MeshFilter>();
    }
    return m_filter ? m_filter->SharedMesh() : nullptr;
}

Bounds MeshRenderer::MeasureBounds() {
    const Mesh* mesh = BoundingMesh();
    return (mesh ? mesh->GetBounds() : Bounds()).Transformed(GetTransform()->LocalToWorldMatrix());
}

/// A part that a moving model carries, a sword in a hand, would have culling work out the whole arm's matrices.
std::optional<Bounds> MeshRenderer::MeasureReach() {
    Transform& transform = *GetTransform();
    const Handle<Mesh> mesh = BoundingMesh();
    if (!mesh || !transform.Parent()) {
        return std::nullopt;
    }
    if (!m_reach) {
        m_reach = std::make_unique<Reach>();
    }
    Reach& reach = *m_reach;
    const bool isReshaped = reach.hierarchy != Transform::HierarchyVersion();
    // The first call builds because the stored mesh is still null. After that, `IsIntact` is asked
    // only when the hierarchy version has moved.
    if (reach.mesh != mesh || reach.meshVersion != mesh->Version() || (isReshaped && !reach.reach.IsIntact())) {
        reach.reach.BuildAround(transform, mesh->GetBounds());
        reach.mesh = mesh;
        reach.meshVersion = mesh->Version();
    }
    // Stored even without a rebuild, so one change elsewhere in the hierarchy costs one check, not
    // one per call.
    reach.hierarchy = Transform::HierarchyVersion();
    return reach.reach.Measure();
}

void MeshRenderer::CollectDraws(const Camera&, DrawCalls& draws) {
    if (const Mesh* mesh = BoundingMesh()) {
        AddMeshDraws(*mesh, GetTransform()->LocalToWorldMatrix(), draws);
    }
}

void MeshRenderer::Describe(ClassBuilder<MeshRenderer>&) {}

}  // namespace engine

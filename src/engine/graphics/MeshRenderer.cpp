#include "engine/graphics/MeshRenderer.h"

namespace engine {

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

void MeshRenderer::CollectDraws(const Camera&, DrawCalls& draws) {
    if (const Mesh* mesh = BoundingMesh()) {
        AddMeshDraws(*mesh, GetTransform()->LocalToWorldMatrix(), draws);
    }
}

void MeshRenderer::Describe(ClassBuilder<MeshRenderer>&) {}

}  // namespace engine

/*
 * Takes a graphic's new mesh or material and raises flags for the batcher, which no method here
 * lowers.
 */
#include "engine/canvas/drawing/CanvasRenderer.h"

namespace engine {

void CanvasRenderer::SwapMesh(VertexHelper& mesh) {
    mesh.Validate();
    std::swap(m_mesh, mesh);
    m_hasNewMesh = true;
}

void CanvasRenderer::SetMaterial(Handle<Material> material, Handle<Texture> texture) {
    // The `|=` keeps an earlier change that has not been picked up yet, even if this call changes
    // nothing.
    m_hasNewMaterial |= material != m_material || texture != m_texture;
    m_material = material;
    m_texture = texture;
}

}  // namespace engine

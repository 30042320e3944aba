#pragma once

#include "engine/canvas/graphics/VertexHelper.h"
#include "engine/scene/Transform.h"

namespace engine {

class Canvas;
class Material;
class Texture;

/// What a graphic gives its canvas to draw. The canvas looks at each once a frame, and rebuilds the batches of those
/// that have changed.
class CanvasRenderer final : public TransformListener {
public:
    const VertexHelper& GetMesh() const { return m_mesh; }
    /// Exchanges the meshes, so that both keep their memory.
    void SwapMesh(VertexHelper& mesh);
    void SetMaterial(Handle<Material> material, Handle<Texture> texture);

    /// Multiplies the mesh's colours, without rebuilding it.
    const Color& Tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }

    /// The place in its sorting canvas's order, from 0.
    int Depth() const { return m_depth; }

    void OnTransformMoved() override { m_hasMoved = true; }

private:
    friend class CanvasBatcher;

    VertexHelper m_mesh;
    Handle<Material> m_material;
    Handle<Texture> m_texture;
    Color m_tint = Color::White();

    bool m_hasMoved = true;
    bool m_hasNewMesh = true;
    bool m_hasNewMaterial = true;

    // As the batches have it.
    Handle<Canvas> m_canvas;
    Matrix4x4 m_toCanvas;
    Rect m_extent;  ///< In the canvas. While the graphic rests, it only grows.
    Color m_shownTint;
    uint64_t m_stamp = 0;  ///< No other renderer, and no other state of this one, has the same.
    int m_depth = -1;
    bool m_isFlat = true;
    bool m_hasTriangles = false;
};

}  // namespace engine

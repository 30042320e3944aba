#pragma once

#include "engine/graphics/Renderer.h"

namespace engine {

class Canvas;

/// Stands for canvases among the renderers that cameras cull and sort. It has an object of its own, so that code
/// which copies a UI tree, or searches it for renderers, never meets it.
class CanvasProxy : public Renderer {
    BRASK_CLASS(CanvasProxy, Renderer)

public:
    static Handle<CanvasProxy> Create();

    /// At least one, in the order of drawing, and all with the same root, layer and sorting order.
    void Represent(std::span<const Handle<Canvas>> canvases);
    void CollectDraws(const Camera& camera, DrawCalls& draws) override;

protected:
    Bounds MeasureBounds() override { return m_bounds; }

private:
    std::vector<Handle<Canvas>> m_canvases;
    Handle<Camera> m_onlyCamera;  ///< That of a screen-space canvas.
    Bounds m_bounds;
};

}  // namespace engine

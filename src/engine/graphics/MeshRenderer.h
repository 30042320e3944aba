#pragma once

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Renderer.h"

namespace engine {

/// Draws the mesh of the `MeshFilter` beside it.
class MeshRenderer : public Renderer {
    BRASK_CLASS(MeshRenderer, Renderer)

public:
    void CollectDraws(const Camera& camera, DrawCalls& draws) override;

protected:
    Bounds MeasureBounds() override;
    Handle<Mesh> BoundingMesh() const override;

private:
    friend class MeshFilter;

    mutable Handle<MeshFilter> m_filter;
};

}  // namespace engine

#pragma once

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Renderer.h"

#include <memory>

namespace engine {

/// Draws the mesh of the `MeshFilter` beside it.
class MeshRenderer : public Renderer {
    BRASK_CLASS(MeshRenderer, Renderer)

public:
    MeshRenderer();
    ~MeshRenderer() override;

    void CollectDraws(const Camera& camera, DrawCalls& draws) override;

protected:
    Bounds MeasureBounds() override;
    Handle<Mesh> BoundingMesh() const override;
    std::optional<Bounds> MeasureReach() override;

private:
    friend class MeshFilter;
    struct Reach;

    mutable Handle<MeshFilter> m_filter;
    std::unique_ptr<Reach> m_reach;  ///< Made once the renderer has moved under a parent.
};

}  // namespace engine

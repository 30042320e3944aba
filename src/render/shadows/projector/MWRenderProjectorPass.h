#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

#include <vector>

namespace BraskEngine {
class MWProjectorForSRP;
}

namespace Halvar::SRP {

/// Draws the projectors that were culled for one camera, after its opaque objects, into whatever is bound.
class MWRenderProjectorPass : public ScriptableRenderEventPass {
public:
    explicit MWRenderProjectorPass(engine::Handle<engine::Camera> camera = {}) : m_camera(camera) {}

    /// Once each; in the order added.
    void AddProjector(engine::Handle<BraskEngine::MWProjectorForSRP> projector);
    /// For a pass that is reused for another frame.
    void SetCamera(engine::Handle<engine::Camera> camera) { m_camera = camera; }
    engine::Handle<engine::Camera> Camera() const { return m_camera; }

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

private:
    std::vector<engine::Handle<BraskEngine::MWProjectorForSRP>> m_projectors;
    engine::Handle<engine::Camera> m_camera;
};

}  // namespace Halvar::SRP

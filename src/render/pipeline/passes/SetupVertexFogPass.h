#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

namespace PostProcessing {
class PostProcessRenderContext;
}

namespace Halvar::SRP {

/// At the lowest post quality, has the scene's shaders stand in for the camera's height fog.
class SetupVertexFogPass : public ScriptableRenderPass {
public:
    void Setup(PostProcessing::PostProcessRenderContext* postProcessRenderContext);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

private:
    void SetupVertexFogConstants(engine::CommandBuffer& cmd, const CameraData& cameraData);

    PostProcessing::PostProcessRenderContext* postContext = nullptr;  ///< The renderer's.
};

}  // namespace Halvar::SRP

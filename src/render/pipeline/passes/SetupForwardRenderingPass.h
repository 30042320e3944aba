#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

namespace Halvar::SRP {

/// Binds the camera's target and publishes its matrices. Every setup queues it before it draws for the camera.
class SetupForwardRenderingPass : public ScriptableRenderPass {
public:
    void Execute(ScriptableRenderer&, engine::RenderContext& context, engine::CullResults&,
                 RenderingData& renderingData) override {
        context.SetupCameraProperties(*renderingData.cameraData.camera);
    }

    void Configure(engine::CommandBuffer&, const engine::RenderTextureDescriptor&) override { hasCameraTarget = false; }
};

}  // namespace Halvar::SRP

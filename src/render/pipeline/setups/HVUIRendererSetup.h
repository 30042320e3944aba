#pragma once

#include "render/pipeline/HVRendererSetup.h"
#include "render/pipeline/passes/FetchRenderPass.h"
#include "render/pipeline/passes/FinishingPasses.h"
#include "render/pipeline/passes/ForwardPasses.h"
#include "render/pipeline/passes/SetupForwardRenderingPass.h"
#include "render/pipeline/passes/TargetPasses.h"

namespace Halvar::SRP {

/// Goes on the UI camera, and draws the UI over the game's picture. In the frame of a fetch it goes by way of a
/// texture.
class HVUIRendererSetup : public HVRendererSetup {
    BRASK_CLASS(HVUIRendererSetup, HVRendererSetup)

public:
    void Setup(ScriptableRenderer& renderer, RenderingData& renderingData) override;

    /// Runs the pass once, when the camera has this tag. Ignored while another waits.
    void setFetchRenderPass(std::shared_ptr<FetchRenderPass> pass, std::string fetchCamTag) {
        m_fetch.Arm(std::move(pass), std::move(fetchCamTag));
    }

    /// Of the last frame that it set up.
    const engine::RenderTextureDescriptor& getRtDescriptor() const { return descriptor; }

    /// In the frame of a fetch, whether to clear the window if no game camera has drawn on it.
    bool needClearTarget = true;

private:
    void QueueFetch(ScriptableRenderer& renderer, const engine::Camera& camera, FetchRenderPass& fetch);
    void QueueUI(ScriptableRenderer& renderer, const engine::Camera& camera, RenderTargetHandle target);

    const RenderTargetHandle UIColorAttachment = RenderTargetHandle::CameraTarget;
    const RenderTargetHandle UIColorAttachment_fetch{"_UIColorTexture"};

    SetupForwardRenderingPass m_SetupForwardRenderingPass;
    CreateUIRenderTexturesPass m_CreateUIRenderTexturePass;
    RenderOpaqueForwardPass m_RenderOpaqueForwardPass;
    RenderTransparentForwardPass m_RenderTransparentForwardPass;
    UIPostProcessPass m_UIPostProcessPass;
    ClearRenderTargetPass m_ClearRenderTargetPass;

    PendingFetch m_fetch;
    engine::RenderTextureDescriptor descriptor;
};

}  // namespace Halvar::SRP

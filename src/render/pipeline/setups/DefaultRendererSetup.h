/*
 * Holds what one reusable setup needs to queue a camera's passes: the pass objects, the handles of
 * the textures they share, and the state that lasts between cameras. Setup runs the Queue methods
 * from shadows to output, with a Frame carrying the current targets from one to the next. The
 * lasting state is the waiting fetch, the last camera's descriptor and the format for
 * UIRTColorAfterTransparentPost.
 */
#pragma once

#include "render/pipeline/HVPassEvents.h"
#include "render/pipeline/HVRendererSetup.h"
#include "render/pipeline/passes/CopyPasses.h"
#include "render/pipeline/passes/DepthPasses.h"
#include "render/pipeline/passes/FetchRenderPass.h"
#include "render/pipeline/passes/FinishingPasses.h"
#include "render/pipeline/passes/ForwardPasses.h"
#include "render/pipeline/passes/SetupConstanstPass.h"
#include "render/pipeline/passes/SetupForwardRenderingPass.h"
#include "render/pipeline/passes/SetupVertexFogPass.h"
#include "render/pipeline/passes/TargetPasses.h"
#include "render/pipeline/passes/WaterPasses.h"
#include "render/post/skin/SeparableSubsurfaceScatterPass.h"
#include "render/shadows/DirectionalShadowsPass.h"

namespace Halvar::SRP {

/// The passes of every camera that has no setup of its own. There is one, `HVPipeline::defaultRendererSetup`.
class DefaultRendererSetup : public IRendererSetup {
public:
    // Binds a global texture at once, so the shader globals and the built-in black texture must
    // exist before this object is made.
    DefaultRendererSetup();

    void Setup(ScriptableRenderer& renderer, RenderingData& renderingData) override;

    /// Runs the pass once, for the next camera that has this tag and post effects. Ignored while another waits.
    void setFetchRenderPass(std::shared_ptr<FetchRenderPass> pass, std::string fetchCamTag) {
        m_fetch.Arm(std::move(pass), std::move(fetchCamTag));
    }
    /// Of the last camera's scene targets.
    const engine::RenderTextureDescriptor& getRtDescriptor() const { return rtDesc; }

    /// What the post effects of a camera with a target texture draw into.
    engine::RenderTextureFormat UIRTColorAfterTransparentPost_RTFormat = engine::RenderTextureFormat::ARGB32;

private:
    struct Frame;

    bool QueueShadows(Frame& frame);
    void QueueConstants(Frame& frame);
    void QueueTargets(Frame& frame);
    void QueueOpaques(Frame& frame);
    void QueueWater(Frame& frame);
    void QueueTransparents(Frame& frame, bool hasScreenShadow);
    void QueuePostProcessing(Frame& frame);
    void QueueFinalBlit(Frame& frame, RenderTargetHandle source, bool clears);

    // Some of these names double as shader globals: the ids of TransparentColor and
    // DirectionalShadowmap also serve to bind plain black and white textures, so a new name needs
    // the same change in the shaders.
    const RenderTargetHandle ColorAttachment{"_CameraColorTexture"};
    const RenderTargetHandle ColorAttachmentAfterSSSS{"_NewCameraColorTexture"};
    const RenderTargetHandle UIRTColorAfterTransparentPost{"_UIRTColorAfterTransparentPost"};
    const RenderTargetHandle DepthAttachment{"_CameraDepthTexture"};
    const RenderTargetHandle TransparentColor{"_CameraTransparentTexture"};
    const RenderTargetHandle DirectionalShadowmap{"_DirectionalShadowmapTexture"};

    // The renderer is given raw pointers to these passes, so they must outlive its queue. Each
    // holds one set of parameters, so queueing one twice for a camera would run it both times with
    // the last set.
    DirectionalShadowsPass m_DirectionalShadowPass;
    SetupForwardRenderingPass m_SetupForwardRenderingPass;
    SetupConstanstPass m_SetupConstants;
    SetupVertexFogPass m_SetupVertexFogPass;
    CreateRenderTexturesPass m_CreateRenderTexturesPass;
    DepthOnlyPass m_DepthOnlyPass;
    RenderOpaqueForwardPass m_RenderOpaqueForwardPass;
    PPExcludeStencilPass m_PPExcludeStencilPass;
    DrawSkyboxPass m_DrawSkyboxPass;
    WaterOnlyPass m_WaterOnlyPass;
    WaterOnlyLowPass m_WaterOnlyLowPass;
    RenderTransparentForwardPass m_RenderTransparentForwardPass;
    CopyTransparentColorPass m_CopyTransparentColorPass;
    SeparableSubsurfaceScatterPass m_SeparableSubsurfaceScatterPass;
    RenderPostTransparentForwardPass m_RenderPostTransparentForwardPass;
    DepthOnlyPostPass m_PostDepthOnlyPass;
    CreateUIRenderTexturesPass m_CreateUIRenderTexturePass;
    TransparentPostProcessPass m_TransparentPostProcessPass;
    Render3DUIPass m_Render3DUIPass;
    FinalBlitPass m_FinalBlitPass;

    PendingFetch m_fetch;
    engine::RenderTextureDescriptor rtDesc;
};

}  // namespace Halvar::SRP

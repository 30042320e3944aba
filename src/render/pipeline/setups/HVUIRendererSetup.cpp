/*
 * Queues the passes that draw the UI for one camera, either into UIColorAttachment or, when a
 * fetch waits for this camera, by way of a temporary texture. The camera's target and matrices are
 * set up first on both routes. Setup also stores the descriptor that QueueFetch and QueueUI then
 * read.
 */
#include "render/pipeline/setups/HVUIRendererSetup.h"

#include "render/pipeline/HVPipeline.h"

using namespace engine;

namespace Halvar::SRP {

void HVUIRendererSetup::Setup(ScriptableRenderer& renderer, RenderingData& renderingData) {
    const Camera& camera = *renderingData.cameraData.camera;
    descriptor = ScriptableRenderer::CreateRTDesc(renderingData.cameraData);
    renderer.EnqueuePass(&m_SetupForwardRenderingPass);
    if (FetchRenderPass* fetch = m_fetch.TakeFor(camera)) {
        QueueFetch(renderer, camera, *fetch);
        return;
    }
    // Otherwise the UI would lie over the remains of an earlier frame.
    if (!HVPipeline::hasMainCamera()) {
        // The clear acts on whatever is bound, so it is queued after m_SetupForwardRenderingPass
        // and before the UI.
        m_ClearRenderTargetPass.Setup(true, true, Color::Black());
        renderer.EnqueuePass(&m_ClearRenderTargetPass);
    }
    QueueUI(renderer, camera, UIColorAttachment);
}

// The order carries the picture along: create the texture, draw the UI into it, let the fetch use
// it, then have the UI post-process pass bring it to the camera target. Without that last pass the
// UI would stay in the temporary.
void HVUIRendererSetup::QueueFetch(ScriptableRenderer& renderer, const Camera& camera, FetchRenderPass& fetch) {
    m_CreateUIRenderTexturePass.Setup(descriptor, UIColorAttachment_fetch, RenderTextureFormat::ARGB32, true);
    renderer.EnqueuePass(&m_CreateUIRenderTexturePass);
    QueueUI(renderer, camera, UIColorAttachment_fetch);
    fetch.Setup(renderer, UIColorAttachment_fetch, FetchRenderPass::kUIMode);
    renderer.EnqueuePass(&fetch);
    m_UIPostProcessPass.Setup(descriptor, UIColorAttachment_fetch, RenderTarget::CameraTarget(), needClearTarget);
    renderer.EnqueuePass(&m_UIPostProcessPass);
}

void HVUIRendererSetup::QueueUI(ScriptableRenderer& renderer, const Camera& camera, RenderTargetHandle target) {
    constexpr bool kBatching = true;
    constexpr bool kScreenShadow = true;
    constexpr bool kKeepGamePicture = true;
    m_RenderOpaqueForwardPass.Setup(descriptor, target, ClearFlag::All, camera.BackgroundColor(), PerObjectData::None,
                                    kBatching, kKeepGamePicture);
    renderer.EnqueuePass(&m_RenderOpaqueForwardPass);
    // Draws into the same target with ClearFlag::None, so the opaque UI stays.
    m_RenderTransparentForwardPass.Setup(descriptor, target, ClearFlag::None, camera.BackgroundColor(),
                                         PerObjectData::None, kBatching, kScreenShadow, kKeepGamePicture);
    renderer.EnqueuePass(&m_RenderTransparentForwardPass);
}

void HVUIRendererSetup::Describe(ClassBuilder<HVUIRendererSetup>& type) {
    type.Field("needClearTarget", &HVUIRendererSetup::needClearTarget, Saved);
}

}  // namespace Halvar::SRP

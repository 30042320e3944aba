/*
 * Queues three passes for one camera's frame: forward setup, then constants, then opaque drawing.
 * Before that it points the renderer at the camera's own target and prepares the light indices
 * that the constants pass is given. The passes are members and are queued by address, so this
 * object has to outlive the renderer's use of them.
 */
#include "render/pipeline/setups/ReflectionRendererSetup.h"

#include "render/pipeline/ScriptableRenderer.h"
#include "render/pipeline/ShaderSwitches.h"

using namespace engine;

namespace Halvar::SRP {

void ReflectionRendererSetup::Setup(ScriptableRenderer& renderer, RenderingData& renderingData) {
    const RenderTextureDescriptor descriptor = ScriptableRenderer::CreateRTDesc(renderingData.cameraData);
    // A target with no pixels queues nothing, and leaves the renderer's target and the shadow
    // switch untouched.
    if (descriptor.width < 1 || descriptor.height < 1) {
        return;
    }
    renderer.ConfigureCameraTarget(RenderTarget::CameraTarget(), RenderTarget::CameraTarget());
    renderer.SetupPerObjectLightIndices(renderingData.cullResults, renderingData.lightData);
    ShadowProctector::SetShadowPassEnable(false);

    renderer.EnqueuePass(&m_SetupForwardRenderingPass);
    // Takes perObjectLightIndices, so it stays below the SetupPerObjectLightIndices call.
    m_SetupConstants.Setup(ScriptableRenderer::maxVisibleAdditionalLights(), renderer.perObjectLightIndices);
    renderer.EnqueuePass(&m_SetupConstants);

    const Camera& camera = *renderingData.cameraData.camera;
    m_RenderOpaqueForwardPass.Setup(
        descriptor, RenderTargetHandle::CameraTarget, RenderTargetHandle::CameraTarget,
        ScriptableRenderer::GetCameraClearFlag(camera), camera.BackgroundColor(),
        ScriptableRenderer::GetRendererConfiguration(renderingData.lightData.additionalLightsCount),
        renderingData.supportDynamicBatching);
    renderer.EnqueuePass(&m_RenderOpaqueForwardPass);
}

}  // namespace Halvar::SRP

/*
 * Queues and draws the passes that fill the second light's shadow map. Setup readies the renderer
 * for the light camera, queues the forward setup pass, then gives the map pass its target and
 * clear values and queues it behind. When the renderer reaches that pass, Execute draws the culled
 * opaque objects twice, first by the registered pass name and then with one override material.
 */
#include "render/shadows/secondlight/ExtraShadowRendererSetup.h"

#include "render/pipeline/ScriptableRenderer.h"
#include "render/pipeline/ShaderSwitches.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

const ShaderName kDepthOnlySimple[] = {"DepthOnlySimple"};

}  // namespace

ExtraShadowMapPass::ExtraShadowMapPass() {
    RegisterShaderPassName("__InvalidShadowPass");
}

void ExtraShadowMapPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorAttachmentHandle,
                               RenderTargetHandle depthAttachmentHandle, ClearFlag clearFlag, const Color& clearColor) {
    ConfigureTarget(colorAttachmentHandle.Identifier(), depthAttachmentHandle.Identifier());
    ConfigureClear(clearFlag, clearColor);
    descriptor = baseDescriptor;
}

void ExtraShadowMapPass::Execute(ScriptableRenderer& renderer, RenderContext& context, CullResults& cullResults,
                                 RenderingData& renderingData) {
    const ProfilingSample sample(context, k_ShadowMapPrepassTag);
    const PooledCommands cmd(context, k_ShadowMapPrepassTag);
    cmd.Flush();
    const bool batching = renderingData.supportDynamicBatching;
    context.DrawRenderers(cullResults,
                          CreateDrawRendererSettings(SortFlags::CommonOpaque, PerObjectData::None, batching),
                          m_opaqueFilterSettings);
    // Selects by kDepthOnlySimple instead of the name registered in the constructor, and swaps in
    // the ExtraShadowMap material, so that casters write depth in one way whatever their own
    // material is.
    context.DrawRenderers(cullResults,
                          {.passTags = kDepthOnlySimple,
                           .sorting = SortFlags::CommonOpaque,
                           .instancing = true,
                           .dynamicBatching = batching,
                           .overrideMaterial = renderer.GetMaterial(MaterialHandles::ExtraShadowMap)},
                          m_opaqueFilterSettings);
}

void ExtraShadowRendererSetup::Setup(ScriptableRenderer& renderer, RenderingData& renderingData) {
    const RenderTextureDescriptor descriptor = ScriptableRenderer::CreateRTDesc(renderingData.cameraData);
    // A target without a whole texel, such as 0 by 512, returns before the renderer is touched, so
    // neither pass is queued.
    if (descriptor.width < 1 || descriptor.height < 1) {
        return;
    }
    renderer.ConfigureCameraTarget(RenderTarget::CameraTarget(), RenderTarget::CameraTarget());
    renderer.SetupPerObjectLightIndices(renderingData.cullResults, renderingData.lightData);
    ShadowProctector::SetShadowPassEnable(false);
    renderer.EnqueuePass(&m_SetupForwardRenderingPass);

    const Camera& camera = *renderingData.cameraData.camera;
    m_ShadowMapPass.Setup(descriptor, RenderTargetHandle::CameraTarget, RenderTargetHandle::CameraTarget,
                          ScriptableRenderer::GetCameraClearFlag(camera), camera.BackgroundColor());
    // The renderer receives the addresses of members, so this object has to outlive the drawing of
    // the queued passes.
    renderer.EnqueuePass(&m_ShadowMapPass);
}

}  // namespace Halvar::SRP

/*
 * Moves finished pictures to where they are shown: the scene, the result of the post effects, a UI
 * texture and a painting. Setup stores the source and destination, and Execute later records the
 * draws into pooled commands and flushes them, so Setup has to come first. The blitting passes
 * share two helpers, one for the full target and one for the camera's rectangle, and both publish
 * the source as a global texture before drawing.
 */
#include "render/pipeline/passes/FinishingPasses.h"

#include "engine/graphics/Material.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/RemoteInspectorHelper.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

const ShaderName LINEAR_TO_GAMMA = "_Linear2Gamma";
const ShaderName kBlitTex = "_BlitTex";

// Fetches the shared blit material and writes its switch: 1 to encode, 0 to copy unchanged.
// FinalBlitPass and the painter's pass use this one material with different needs, so the switch
// is written at each fetch instead of trusting the value an earlier pass left. A missing material
// comes back as null with nothing set.
Handle<Material> BlitMaterial(const ScriptableRenderer& renderer, bool encodes) {
    const Handle<Material> material = renderer.GetMaterial(MaterialHandles::Blit);
    if (material) {
        material->SetInt(LINEAR_TO_GAMMA, encodes ? 1 : 0);
    }
    return material;
}

/// The pipeline's blit shaders read "_BlitTex".
void BlitThrough(CommandBuffer& cmd, RenderTarget source, RenderTarget destination, Handle<Material> material,
                 ClearFlag clearFlag = ClearFlag::None) {
    // Must be recorded before the blit, because commands run in order and the shader would
    // otherwise sample the picture of an earlier blit.
    cmd.SetGlobalTexture(kBlitTex, source);
    CoreUtils::SetRenderTarget(cmd, destination, clearFlag);
    cmd.Blit(source, destination, material);
}

/// The same, into the camera's rectangle only.
void DrawInViewport(CommandBuffer& cmd, RenderTarget source, RenderTarget destination, Handle<Material> material,
                    ClearFlag clearFlag, const Camera& camera, TextureDimension dimension) {
    cmd.SetGlobalTexture(kBlitTex, source);
    ScriptableRenderer::SetRenderTarget(cmd, destination, LoadAction::DontCare, StoreAction::Store, clearFlag,
                                        Color::Clear(), dimension);
    // With identity matrices the camera's view and projection do not move the full-screen shape,
    // so the viewport alone places it. They are not restored here.
    cmd.SetViewProjectionMatrices(Matrix4x4::Identity(), Matrix4x4::Identity());
    cmd.SetViewport(camera.PixelRect());
    HVPipeline::DrawFullScreen(cmd, material);
}

// True when a main camera exists, has no target texture, and the inspector helper's flag is off.
// The existence check comes first because the second test dereferences the camera.
bool GameCameraDrawsOnWindow() {
    return HVPipeline::hasMainCamera() && !HVPipeline::mainCamera()->TargetTexture() &&
           !BraskEngine::RemoteInspectorHelper::isMainCamUIOptmizeOn;
}

}  // namespace

void FinalBlitPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                          bool isClearTarget) {
    Setup(baseDescriptor, colorHandle, RenderTarget::CameraTarget());
    isClearRenderTarget = isClearTarget;
}

void FinalBlitPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                          RenderTarget target) {
    descriptor = baseDescriptor;
    colorAttachmentHandle = colorHandle;
    destination = target;
    hasCameraTarget = false;
}

void FinalBlitPass::Execute(ScriptableRenderer& renderer, RenderContext& context, CullResults&,
                            RenderingData& renderingData) {
    const Camera& camera = *renderingData.cameraData.camera;
    // A camera without a target texture draws to the window, which needs the encoded picture. One
    // with a texture gets a plain copy.
    const Handle<Material> material = BlitMaterial(renderer, !camera.TargetTexture());
    const RenderTarget source = colorAttachmentHandle.Identifier();
    const PooledCommands cmd(context, k_FinalBlitTag);
    if (renderingData.cameraData.isDefaultViewport) {
        BlitThrough(*cmd, source, destination, material, isClearRenderTarget ? ClearFlag::All : ClearFlag::None);
    } else {
        DrawInViewport(*cmd, source, RenderTarget::CameraTarget(), material, ClearFlag::None, camera,
                       descriptor.dimension);
    }
    cmd.Flush();
}

void TransparentPostProcessPass::Setup(PostProcessing::PostProcessRenderContext* postProcessRenderContext,
                                       const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                                       RenderTargetHandle depthHandle, RenderTarget target, bool flipResult) {
    // Kept as a plain pointer and dereferenced in Execute without a check, so it must be non-null
    // and outlive that call.
    postContext = postProcessRenderContext;
    // Of the descriptor, Execute uses just the colour format.
    descriptor = baseDescriptor;
    colorAttachmentHandle = colorHandle;
    depthAttachmentHandle = depthHandle;
    destination = target;
    flip = flipResult;
    hasCameraTarget = false;
}

void TransparentPostProcessPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&,
                                         RenderingData& renderingData) {
    const PooledCommands cmd(context, "Render PostProcess Effects");
    // Every camera with effects draws into targets of its own, which the effects read while writing the destination.
    HVPipeline::RenderPostProcess(*cmd, *postContext, renderingData.cameraData, descriptor.colorFormat,
                                  colorAttachmentHandle.Identifier(), depthAttachmentHandle.Identifier(), destination,
                                  false, flip);
    cmd.Flush();
}

void UIPostProcessPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                              RenderTarget target, bool needclearTarget) {
    descriptor = baseDescriptor;
    colorAttachmentHandle = colorHandle;
    destination = target;
    m_needClearTarget = needclearTarget;
    hasCameraTarget = false;
}

void UIPostProcessPass::Execute(ScriptableRenderer& renderer, RenderContext& context, CullResults&,
                                RenderingData& renderingData) {
    const Handle<Material> material = renderer.GetMaterial(MaterialHandles::GammaToLinear);
    const RenderTarget source = colorAttachmentHandle.Identifier();
    // With the game's picture on the window, its colours have to survive beneath the UI, so depth
    // alone may be cleared. Otherwise colour may go too.
    const ClearFlag clearMode = GameCameraDrawsOnWindow() ? ClearFlag::Depth : ClearFlag::All;
    const PooledCommands cmd(context, "PostProcess UI");
    if (renderingData.cameraData.isDefaultViewport) {
        // The full-target blit clears everything or nothing. With a game camera on the window the
        // mode is Depth, so this is false even if Setup asked for a clear; without one, the
        // request from Setup decides.
        const bool clears = clearMode == ClearFlag::All && m_needClearTarget;
        BlitThrough(*cmd, source, destination, material, clears ? ClearFlag::All : ClearFlag::None);
    } else {
        DrawInViewport(*cmd, source, destination, material, clearMode, *renderingData.cameraData.camera,
                       descriptor.dimension);
    }
    cmd.Flush();
}

void UIPainterFinalBlitPass::Execute(ScriptableRenderer& renderer, RenderContext& context, CullResults&,
                                     RenderingData& renderingData) {
    const Handle<RenderTexture> target = renderingData.cameraData.camera->TargetTexture();
    // Without a target texture or a painting nothing is recorded. The painting is null on frames
    // where Setup was not called, since FrameCleanup drops it.
    if (!target || !m_RT) {
        return;
    }
    // The camera's target is known to be a texture here, so the copies are not encoded.
    const Handle<Material> copy = BlitMaterial(renderer, false);
    const PooledCommands cmd(context, PASS_TAG);
    // The painting cannot be read while it is drawn into.
    cmd->GetTemporaryRT(m_BlitTempRT, target->Width(), target->Height());
    // The order matters: the painting is saved to the temporary, the stroke material draws from
    // there back into the painting, and the updated painting is then shown. The temporary has the
    // size of the camera's target, so a painting of another size is rescaled on the way.
    BlitThrough(*cmd, m_RT, m_BlitTempRT, copy);
    BlitThrough(*cmd, m_BlitTempRT, m_RT, renderer.GetMaterial(MaterialHandles::UIPainterFinalBlit));
    BlitThrough(*cmd, m_RT, RenderTarget::CameraTarget(), copy);
    cmd.Flush();
}

// Ends what Setup and Execute began for the frame: the temporary is given back and the painting's
// handle is dropped, so the painting has to be set again for the next frame.
void UIPainterFinalBlitPass::FrameCleanup(CommandBuffer& cmd) {
    cmd.ReleaseTemporaryRT(m_BlitTempRT);
    m_RT = nullptr;
}

}  // namespace Halvar::SRP

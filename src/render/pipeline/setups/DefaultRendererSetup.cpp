/*
 * Turns one camera's data into an ordered queue of render passes: shadows, constants, targets,
 * opaques, water, transparents, then post effects or a final blit. Setup builds a Frame on the
 * stack and hands it to the Queue methods in turn. The Frame carries the current colour and depth
 * handles, so a step that changes a handle redirects the passes set up after it, not those before.
 * Nothing is drawn here; the renderer is given pointers to the passes.
 */
#include "render/pipeline/setups/DefaultRendererSetup.h"

#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/ShaderSwitches.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

/// 1 while the scene's depth is "_CameraDepthTexture", and 0 while it is the camera target's own.
const ShaderName kHasDepthTarget = "_HasDepthTarget";

}  // namespace

/// One camera, and the targets that its passes have reached so far.
struct DefaultRendererSetup::Frame {
    // Setup supplies the first three members and the others are initialised from them in order of
    // declaration, so `data` must stay above `cameraData`, and that above `camera`.
    ScriptableRenderer& renderer;
    RenderingData& data;
    RenderTextureDescriptor descriptor;

    const CameraData& cameraData = data.cameraData;
    Camera& camera = *cameraData.camera;
    const PerObjectData configuration =
        ScriptableRenderer::GetRendererConfiguration(data.lightData.additionalLightsCount);
    /// Multisampled while the quality switch and the camera both allow it. Light cameras refuse it.
    const bool fsaa = CustomGraphicsSettings::enableFSAA && camera.AllowMSAA();
    RenderTargetHandle color;
    RenderTargetHandle depth;

    void Queue(ScriptableRenderPass& pass) const { renderer.EnqueuePass(&pass); }

    void QueueForward(HVForwardPass& pass, ClearFlag clearFlag = ClearFlag::None) const {
        pass.Setup(descriptor, color, depth, clearFlag, camera.BackgroundColor(), configuration,
                   data.supportDynamicBatching);
        Queue(pass);
    }

    void QueueEventPass(ScriptableRenderEventPass& pass) const {
        pass.SetupPass(descriptor, color, depth);
        Queue(pass);
    }

    void QueueInjected(RenderPassEvent event) const {
        // Looked up again each time, as a pass may inject others. Those are too late for this event.
        const auto passes = [&] { return HVPipeline::GetRenderEventPass(&camera, event); };
        const size_t count = passes() ? passes()->size() : 0;
        for (size_t index = 0; index < count; ++index) {
            QueueEventPass(*(*passes())[index]);
        }
    }
};

DefaultRendererSetup::DefaultRendererSetup() {
    Shader::Globals().SetTexture(TransparentColor.id, &Texture2D::BlackTexture());
}

void DefaultRendererSetup::Setup(ScriptableRenderer& renderer, RenderingData& renderingData) {
    const CameraData& cameraData = renderingData.cameraData;
    Frame frame = {renderer, renderingData,
                   ScriptableRenderer::CreateRTDesc(cameraData, CustomGraphicsSettings::renderTextureScale)};
    // A size below one pixel in either direction queues nothing, leaves rtDesc from the camera
    // before, and keeps a waiting fetch armed, since only QueuePostProcessing takes it.
    if (frame.descriptor.width < 1 || frame.descriptor.height < 1) {
        return;
    }
    rtDesc = frame.descriptor;

    const bool hasShadows = QueueShadows(frame);
    ShadowProctector::SetShadowPassEnable(hasShadows);
    ShadowProctector::SetDepthSampleEnalbe(cameraData.requiresDepthTexture);
    QueueConstants(frame);
    QueueTargets(frame);
    QueueOpaques(frame);
    QueueWater(frame);
    QueueTransparents(frame, hasShadows && cameraData.requiresDepthTexture);
    // Without effects, the picture needs a blit only if it is not yet in the camera's target. A
    // scene drawn straight there needs none, unless the subsurface pass has moved it on, as
    // frame.color then names ColorAttachmentAfterSSSS.
    if (cameraData.postProcessEnabled) {
        QueuePostProcessing(frame);
    } else if (!cameraData.isOffscreenRender && !frame.color.IsCameraTarget()) {
        QueueFinalBlit(frame, frame.color, CustomGraphicsSettings::IsHighScene());
    }
}

bool DefaultRendererSetup::QueueShadows(Frame& frame) {
    if (!frame.data.shadowData.renderDirectionalShadows) {
        return false;
    }
    if (!m_DirectionalShadowPass.Setup(DirectionalShadowmap, frame.data)) {
        Shader::Globals().SetTexture(DirectionalShadowmap.id, &Texture2D::WhiteTexture());
        return false;
    }
    frame.Queue(m_DirectionalShadowPass);
    return true;
}

void DefaultRendererSetup::QueueConstants(Frame& frame) {
    frame.Queue(m_SetupForwardRenderingPass);
    // Has to come before the next line, which hands the renderer's perObjectLightIndices to the
    // constants pass.
    frame.renderer.SetupPerObjectLightIndices(frame.data.cullResults, frame.data.lightData);
    m_SetupConstants.Setup(ScriptableRenderer::maxVisibleAdditionalLights(), frame.renderer.perObjectLightIndices);
    frame.Queue(m_SetupConstants);
    if (frame.cameraData.postProcessEnabled && CustomGraphicsSettings::ppQuality == eGraphicsQuality::Low) {
        m_SetupVertexFogPass.Setup(frame.renderer.postProcessRenderContext.get());
        frame.Queue(m_SetupVertexFogPass);
    }
}

// Picks one of three layouts. An intermediate colour texture brings its own depth texture.
// Otherwise a camera with a target texture draws its colour straight into that and takes only a
// depth texture. In the last case both handles keep their initial value.
void DefaultRendererSetup::QueueTargets(Frame& frame) {
    if (ScriptableRenderer::RequiresIntermediateColorTexture(frame.cameraData, frame.descriptor)) {
        frame.color = ColorAttachment;
        frame.depth = DepthAttachment;
    } else if (const Handle<RenderTexture> target = frame.camera.TargetTexture()) {
        // Depth must match the size of the colour target it is paired with. With a 512 by 256
        // descriptor and a 1024 by 512 target texture, the descriptor becomes 1024 by 512 for this
        // and the later passes.
        frame.descriptor.width = target->Width();
        frame.descriptor.height = target->Height();
        frame.depth = DepthAttachment;
    }
    const bool hasDepthTarget = !frame.depth.IsCameraTarget();
    if (hasDepthTarget) {
        // IsArmed is asked without naming a camera, so a waiting fetch can add its copy target to
        // cameras it is not meant for.
        m_CreateRenderTexturesPass.Setup(frame.descriptor, frame.color, frame.depth, frame.fsaa, m_fetch.IsArmed(),
                                         frame.color.IsCameraTarget());
        frame.Queue(m_CreateRenderTexturesPass);
    }
    frame.renderer.ConfigureCameraTarget(frame.color.Identifier(), frame.depth.Identifier());
    Shader::Globals().SetFloat(kHasDepthTarget, hasDepthTarget ? 1 : 0);
}

void DefaultRendererSetup::QueueOpaques(Frame& frame) {
    if (frame.fsaa && frame.cameraData.requiresDepthTexture) {
        m_DepthOnlyPass.Setup(frame.descriptor, frame.depth);
        frame.Queue(m_DepthOnlyPass);
    }
    frame.QueueInjected(RenderPassEvent::BeforeRenderingOpaques);
    // The camera's clear flag goes to this pass. The later forward and water passes use
    // ClearFlag::None and draw over its result, while passes injected before the opaques are
    // queued ahead of the clear.
    frame.QueueForward(m_RenderOpaqueForwardPass, ScriptableRenderer::GetCameraClearFlag(frame.camera));
    m_PPExcludeStencilPass.Setup(frame.color, frame.depth, frame.configuration, true);
    frame.Queue(m_PPExcludeStencilPass);
    if (frame.camera.ClearFlags() == CameraClearFlags::Skybox) {
        frame.Queue(m_DrawSkyboxPass);
    }
    frame.QueueInjected(RenderPassEvent::AfterRenderingOpaques);
}

void DefaultRendererSetup::QueueWater(Frame& frame) {
    const auto queue = [&frame](SuperWaterOnlyPass& pass, RenderTargetHandle depth) {
        pass.Setup(frame.descriptor, frame.color, depth, ClearFlag::None, frame.camera.BackgroundColor(),
                   frame.configuration, frame.data.supportDynamicBatching, false);
        frame.Queue(pass);
    };
    // The high scene water is given CameraTarget in place of frame.depth, which leaves the depth
    // texture free for its shaders to read.
    if (CustomGraphicsSettings::IsHighScene()) {
        queue(m_WaterOnlyPass, RenderTargetHandle::CameraTarget);
    } else {
        queue(m_WaterOnlyLowPass, frame.depth);
    }
}

void DefaultRendererSetup::QueueTransparents(Frame& frame, bool hasScreenShadow) {
    m_RenderTransparentForwardPass.m_HasScreenShadow = hasScreenShadow;
    frame.QueueForward(m_RenderTransparentForwardPass);
    // Must stay ahead of the subsurface pass: the copy is taken from the current frame.color,
    // before that handle moves to the new texture.
    if (frame.cameraData.requiresTransparentTexture &&
        (CustomGraphicsSettings::enablePPGrabPass || CustomGraphicsSettings::enableSSSS)) {
        m_CopyTransparentColorPass.Setup(frame.color, TransparentColor);
        frame.Queue(m_CopyTransparentColorPass);
    }
    if (CustomGraphicsSettings::IsHighScene() && CustomGraphicsSettings::enableSSSS) {
        m_SeparableSubsurfaceScatterPass.Setup(frame.descriptor, frame.color, frame.depth, ColorAttachmentAfterSSSS);
        frame.Queue(m_SeparableSubsurfaceScatterPass);
        // Passes set up from here on use the scattered picture. The old colour texture is still
        // released, as m_CreateRenderTexturesPass keeps its own handle to it.
        frame.color = ColorAttachmentAfterSSSS;
    }
    frame.QueueForward(m_RenderPostTransparentForwardPass);
    if (CustomGraphicsSettings::IsHighScene()) {
        frame.QueueEventPass(m_PostDepthOnlyPass);
    }
}

void DefaultRendererSetup::QueuePostProcessing(Frame& frame) {
    // The fetch is queued before the effects, so it gets the scene's colour without them.
    if (FetchRenderPass* fetch = m_fetch.TakeFor(frame.camera)) {
        fetch->Setup(frame.renderer, frame.color, frame.depth, FetchRenderPass::kSceneMode);
        frame.Queue(*fetch);
    }
    const auto queueEffects = [&](RenderTargetHandle destination, bool flip) {
        m_TransparentPostProcessPass.Setup(frame.renderer.postProcessRenderContext.get(), frame.descriptor, frame.color,
                                           frame.depth, destination.Identifier(), flip);
        frame.Queue(m_TransparentPostProcessPass);
    };
    // A camera with a target texture gets the effects' result by way of a temporary and a blit,
    // and the return leaves out the 3D UI.
    if (frame.camera.TargetTexture()) {
        m_CreateUIRenderTexturePass.Setup(frame.descriptor, UIRTColorAfterTransparentPost,
                                          UIRTColorAfterTransparentPost_RTFormat, false);
        frame.Queue(m_CreateUIRenderTexturePass);
        queueEffects(UIRTColorAfterTransparentPost, false);
        QueueFinalBlit(frame, UIRTColorAfterTransparentPost, false);
        return;
    }
    queueEffects(RenderTargetHandle::CameraTarget, true);
    if (Render3DUIPass::DecidePolicy(frame.camera, frame.descriptor) != Render3DUIPolicy::None) {
        // QueueForward takes its targets from the frame, so both handles are pointed at the camera
        // target first. The 3D UI then lands on the finished picture, untouched by the effects.
        frame.color = RenderTargetHandle::CameraTarget;
        frame.depth = RenderTargetHandle::CameraTarget;
        frame.QueueForward(m_Render3DUIPass);
    }
}

void DefaultRendererSetup::QueueFinalBlit(Frame& frame, RenderTargetHandle source, bool clears) {
    m_FinalBlitPass.Setup(frame.descriptor, source, clears);
    frame.Queue(m_FinalBlitPass);
}

}  // namespace Halvar::SRP

/*
 * Draws one camera by running a queue of borrowed passes in order. The camera targets and the
 * passes must be set before `Execute`, which configures each pass, binds its targets where needed
 * and runs it. Cleaning up then resets the queue, the targets and the first-pass flag, so the next
 * camera has to be set up anew. The active attachments are static because passes also bind targets
 * through the static functions, without a renderer at hand. The remaining functions choose
 * materials, light indices, texture formats and clear flags for the setups and passes.
 */
#include "render/pipeline/ScriptableRenderer.h"

#include "core/Debugger.h"
#include "engine/base/Format.h"
#include "engine/device/Application.h"
#include "engine/graphics/RenderSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/HVPipelineAsset.h"
#include "render/post/core/PostProcessRenderContext.h"

#include <algorithm>

using namespace engine;

namespace Halvar::SRP {
namespace {

constexpr std::string_view k_SetRenderTarget = "Set RenderTarget";
// Given as the slice, this binds the whole texture array and not one layer of it.
constexpr int kAllSlices = -1;

// The packed format takes 32 bits a pixel and has no alpha channel, so a pass must not count on
// alpha in an HDR target.
RenderTextureFormat HdrFormat() {
    return RenderTexture::SupportsFormat(RenderTextureFormat::RGB111110Float) ? RenderTextureFormat::RGB111110Float
                                                                              : RenderTextureFormat::DefaultHDR;
}

}  // namespace

// The order must match `MaterialHandles`, whose values `GetMaterial` uses as indices into this
// array. A new material goes at the same place in both, before `Count`.
ScriptableRenderer::ScriptableRenderer(const HVPipelineAsset& pipelineAsset)
    : m_Materials{CoreUtils::CreateEngineMaterial("Hidden/InternalErrorShader"),
                  CoreUtils::CreateEngineMaterial(pipelineAsset.copyDepthShader()),
                  CoreUtils::CreateEngineMaterial(pipelineAsset.samplingShader()),
                  CoreUtils::CreateEngineMaterial(pipelineAsset.blitShader()),
                  CoreUtils::CreateEngineMaterial(pipelineAsset.screenSpaceShadowShader()),
                  CoreUtils::CreateEngineMaterial(pipelineAsset.gammaToLinearShader()),
                  CoreUtils::CreateEngineMaterial(pipelineAsset.depthSimpleReplaceShader()),
                  CoreUtils::CreateEngineMaterial(pipelineAsset.uiPainterFinalBlitShader()),
                  CoreUtils::CreateEngineMaterial(pipelineAsset.ui3DShader()),
                  CoreUtils::CreateEngineMaterial(pipelineAsset.separableSubsurfaceScatterShader()),
                  CoreUtils::CreateEngineMaterial(pipelineAsset.extraShadowMapShader())} {
    postProcessRenderContext = std::make_shared<PostProcessing::PostProcessRenderContext>();
}

ScriptableRenderer::~ScriptableRenderer() {
    for (const Handle<Material> material : m_Materials) {
        CoreUtils::Destroy(material);
    }
}

// Besides the queue, this forgets that the camera target was cleared, so the next camera's first
// pass clears again. Targets given to `ConfigureCameraTarget` before this call are lost.
void ScriptableRenderer::Clear() {
    ConfigureCameraTarget(RenderTarget::CameraTarget(), RenderTarget::CameraTarget());
    m_ActiveColorAttachment = RenderTarget::CameraTarget();
    m_ActiveDepthAttachment = RenderTarget::CameraTarget();
    m_FirstCameraRenderPassExecuted = false;
    m_ActiveRenderPassQueue.clear();
}

// The queue keeps the bare pointer, so the pass must live until `Execute` returns. A pass queued
// twice runs twice.
void ScriptableRenderer::EnqueuePass(ScriptableRenderPass* pass) {
    if (pass) {
        m_ActiveRenderPassQueue.push_back(pass);
    }
}

// Takes out the first entry for the pass; a second one stays. A pass that is no longer queued gets
// no `FrameCleanup` either, as `DisposePasses` walks the same queue.
void ScriptableRenderer::removePass(ScriptableRenderPass* pass) {
    if (const auto found = std::ranges::find(m_ActiveRenderPassQueue, pass); found != m_ActiveRenderPassQueue.end()) {
        m_ActiveRenderPassQueue.erase(found);
    }
}

void ScriptableRenderer::Execute(RenderContext& context, CullResults& cullResults, RenderingData& renderingData) {
    try {
        // By index, as a pass may add to the queue.
        for (size_t index = 0; index < m_ActiveRenderPassQueue.size(); ++index) {
            // The reference is to the pass itself and not to its slot in the queue, so it stays
            // valid when an added pass makes the vector reallocate.
            ExecuteRenderPass(*m_ActiveRenderPassQueue[index], context, cullResults, renderingData);
        }
    } catch (...) {
        // Without this the failed camera's passes would still be queued for the next one, and
        // their temporary resources would not be released. The bare `throw` then passes on the
        // original exception.
        DisposePasses(context);
        throw;
    }
    DisposePasses(context);
}

void ScriptableRenderer::ExecuteRenderPass(ScriptableRenderPass& pass, RenderContext& context, CullResults& cullResults,
                                           RenderingData& renderingData) {
    const PooledCommands cmd(context, k_SetRenderTarget);
    // Must come before the test below, since `Configure` may call `ConfigureTarget`, which sets
    // `hasCameraTarget`.
    pass.Configure(*cmd, pass.descriptor);
    if (pass.hasCameraTarget) {
        BindTargetsOf(pass, *cmd, *renderingData.cameraData.camera);
        // Sends the binding to the context before the pass records its own commands, which would
        // otherwise draw into the earlier target.
        cmd.Flush();
    }
    pass.Execute(*this, context, cullResults, renderingData);
}

// Picks the pass's own or the camera's targets, then binds them in one of two ways: with the
// camera's clear for the first pass that draws into the camera's colour target, or with the pass's
// clear when the targets change. A pass that keeps the active targets binds nothing and draws on
// top.
void ScriptableRenderer::BindTargetsOf(const ScriptableRenderPass& pass, CommandBuffer& cmd, const Camera& camera) {
    const RenderTarget color = pass.overrideCameraTarget ? pass.colorAttachment() : m_CameraColorTarget;
    const RenderTarget depth = pass.overrideCameraTarget ? pass.depthAttachment() : m_CameraDepthTarget;
    // Earlier passes with a different colour target, such as a shadow map, do not use up the
    // camera's clear.
    if (color == m_CameraColorTarget && !m_FirstCameraRenderPassExecuted) {
        // Set even when the pass asks not to clear, so no later pass of this camera gets the
        // camera's clear and wipes what was drawn.
        m_FirstCameraRenderPassExecuted = true;
        if (!pass.dontClearCameraTarget) {
            SetRenderTarget(cmd, m_CameraColorTarget, m_CameraDepthTarget, GetCameraClearFlag(camera),
                            CoreUtils::ConvertSRGBToActiveColorSpace(camera.BackgroundColor()));
        }
    } else if (color != m_ActiveColorAttachment || depth != m_ActiveDepthAttachment) {
        // With two passes in a row on the same targets, the second does not get here, so its clear
        // flag has no effect and the first one's picture stays.
        SetRenderTarget(cmd, color, depth, pass.clearFlag(), pass.clearColor());
    }
}

// Also runs after a pass has thrown, so `FrameCleanup` may be called on a pass that was queued but
// not yet configured or executed.
void ScriptableRenderer::DisposePasses(RenderContext& context) {
    const PooledCommands cmd(context, "Release Resources");
    for (ScriptableRenderPass* pass : m_ActiveRenderPassQueue) {
        pass->FrameCleanup(*cmd);
    }
    // Must follow the loop, as it empties the queue that the loop walks.
    Clear();
    cmd.Flush();
}

void ScriptableRenderer::ConfigureCameraTarget(RenderTarget colorTarget, RenderTarget depthTarget) {
    m_CameraColorTarget = colorTarget;
    m_CameraDepthTarget = depthTarget;
}

Handle<Material> ScriptableRenderer::GetMaterial(MaterialHandles handle) const {
    const auto index = static_cast<size_t>(handle);
    // Catches `Count` and, because the cast to an unsigned type makes them huge, negative values
    // too.
    if (index >= m_Materials.size()) {
        Debugger::LogError("Material {0} is not registered.", EnumName(handle));
        return nullptr;
    }
    return m_Materials[index];
}

// Writes into the cull results' index map, one entry for each visible light: its slot among the
// local lights, or -1 for none. A directional, a point and a spot light in that order get -1, 0
// and 1.
void ScriptableRenderer::SetupPerObjectLightIndices(CullResults& cullResults, const LightData& lightData) const {
    // Without additional lights the map is left as it is; `GetRendererConfiguration` does not ask
    // for light indices for a count of 0 either.
    if (lightData.additionalLightsCount == 0) {
        return;
    }
    const std::span<int> indexMap = cullResults.LightIndexMap();
    int nextSlot = 0;
    for (size_t index = 0; index < indexMap.size(); ++index) {
        const bool isLocal = cullResults.VisibleLights()[index].lightType != LightType::Directional;
        // Slots run from 0 to 3. A fifth local light gets -1, and so do directional lights, which
        // take no slot.
        indexMap[index] = isLocal && nextSlot < k_MaxVisibleAdditioanlLights ? nextSlot++ : -1;
    }
}

// Both scales multiply the camera's pixel size: 1920 by 1080 with a render scale of 0.5 and a
// scaler of 1 gives 960 by 540.
RenderTextureDescriptor ScriptableRenderer::CreateRTDesc(const CameraData& cameraData, float scaler) {
    const Vector2 pixels = cameraData.camera->PixelRect().Size();
    return {.width = Mathf::ToInt(cameraData.renderScale * pixels.x * scaler),
            .height = Mathf::ToInt(cameraData.renderScale * pixels.y * scaler),
            .colorFormat = cameraData.isHdrEnabled ? HdrFormat() : RenderTextureFormat::Default,
            .sRGB = true};
}

// Tells whether the camera must draw into a texture before its picture reaches the final target.
// The order of the tests matters: the scene view needs one whatever else holds, and an offscreen
// camera goes without even if it has HDR or effects.
bool ScriptableRenderer::RequiresIntermediateColorTexture(const CameraData& cameraData,
                                                          const RenderTextureDescriptor& descriptor) {
    if (cameraData.isSceneViewCamera) {
        return true;
    }
    // Another camera with effects draws into targets of its own as well, which its effects read.
    const bool isMain = cameraData.camera == HVPipeline::mainCamera();
    if ((!isMain && !cameraData.postProcessEnabled) || cameraData.isOffscreenRender) {
        return false;
    }
    // Any one of these is enough. A main camera at scale 1 with the default viewport, a 2D target
    // and no HDR, effects or depth texture draws directly.
    return !Mathf::Approximately(cameraData.renderScale, 1) || !cameraData.isDefaultViewport ||
           cameraData.isHdrEnabled || cameraData.postProcessEnabled ||
           descriptor.dimension == TextureDimension::Tex2DArray || cameraData.requiresDepthTexture;
}

// The answer depends on the device alone; the camera is not looked at.
bool ScriptableRenderer::CanCopyDepth(const CameraData&) {
    return RenderTexture::SupportsFormat(RenderTextureFormat::Depth);
}

ClearFlag ScriptableRenderer::GetCameraClearFlag(const Camera& camera) {
    // A camera that draws over an earlier camera's picture keeps that picture on every device.
    const CameraClearFlags clears = camera.ClearFlags();
    if (clears == CameraClearFlags::Depth || clears == CameraClearFlags::Nothing) {
        return ClearFlag::Depth;
    }
    // A tiled GPU clears for free, and would otherwise have to load the old picture.
    if (Application::IsMobilePlatform()) {
        return ClearFlag::All;
    }
    // A skybox fills the pixels that nothing else covers, so clearing colour first would be wasted
    // work. With no skybox set, those pixels would keep old contents, and colour is cleared too.
    const bool skyCoversAll = clears == CameraClearFlags::Skybox && RenderSettings::Active().skybox;
    return skyCoversAll ? ClearFlag::Depth : ClearFlag::All;
}

// Light indices are asked for only when there is a local light to look up; the baked lighting data
// is wanted in both cases.
PerObjectData ScriptableRenderer::GetRendererConfiguration(int localLightsCount) {
    constexpr PerObjectData kBaked =
        PerObjectData::ReflectionProbes | PerObjectData::Lightmaps | PerObjectData::ShadowMask;
    return localLightsCount < 1 ? kBaked : kBaked | PerObjectData::LightIndices;
}

void ScriptableRenderer::SetRenderTarget(CommandBuffer& cmd, RenderTarget colorAttachment, RenderTarget depthAttachment,
                                         ClearFlag clearFlag, const Color& clearColor) {
    // Noted here so that `BindTargetsOf` can skip a binding that is already in place. The
    // overloads below do not note it, so a direct call to them leaves this record unchanged.
    m_ActiveColorAttachment = colorAttachment;
    m_ActiveDepthAttachment = depthAttachment;
    const LoadAction colorLoad = clearFlag != ClearFlag::None ? LoadAction::DontCare : LoadAction::Load;
    // Depth that is not cleared must be loaded, since its contents are undefined after DontCare.
    const LoadAction depthLoad = HasFlag(clearFlag, ClearFlag::Depth) ? LoadAction::DontCare : LoadAction::Load;
    SetRenderTarget(cmd, colorAttachment, colorLoad, StoreAction::Store, depthAttachment, depthLoad, StoreAction::Store,
                    clearFlag, clearColor, TextureDimension::Tex2D);
}

void ScriptableRenderer::SetRenderTarget(CommandBuffer& cmd, RenderTarget colorAttachment, LoadAction colorLoadAction,
                                         StoreAction colorStoreAction, RenderTarget depthAttachment,
                                         LoadAction depthLoadAction, StoreAction depthStoreAction, ClearFlag clearFlag,
                                         const Color& clearColor, TextureDimension dimension) {
    // The camera target as depth stands for no separate depth attachment, so only colour is bound.
    if (depthAttachment == RenderTarget::CameraTarget()) {
        SetRenderTarget(cmd, colorAttachment, colorLoadAction, colorStoreAction, clearFlag, clearColor, dimension);
    } else if (dimension == TextureDimension::Tex2DArray) {
        // An array is bound at mip 0 with all its slices. This call takes no load and store
        // actions, so those given by the caller have no effect here.
        CoreUtils::SetRenderTarget(cmd, colorAttachment, depthAttachment, clearFlag, clearColor, 0,
                                   CubemapFace::Unknown, kAllSlices);
    } else {
        CoreUtils::SetRenderTarget(cmd, colorAttachment, colorLoadAction, colorStoreAction, depthAttachment,
                                   depthLoadAction, depthStoreAction, clearFlag, clearColor);
    }
}

void ScriptableRenderer::SetRenderTarget(CommandBuffer& cmd, RenderTarget colorAttachment, LoadAction colorLoadAction,
                                         StoreAction colorStoreAction, ClearFlag clearFlag, const Color& clearColor,
                                         TextureDimension dimension) {
    if (dimension == TextureDimension::Tex2DArray) {
        CoreUtils::SetRenderTarget(cmd, colorAttachment, clearFlag, clearColor, 0, CubemapFace::Unknown, kAllSlices);
    } else {
        CoreUtils::SetRenderTarget(cmd, colorAttachment, colorLoadAction, colorStoreAction, clearFlag, clearColor);
    }
}

}  // namespace Halvar::SRP

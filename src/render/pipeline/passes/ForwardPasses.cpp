/*
 * Draws the scene's renderers in groups split by render queue and layer, and the skybox on its
 * own. Each renderer pass fixes its filter in its constructor, takes targets and per-object data
 * through Setup, and in Execute combines them into draw settings for DrawSampled. The queue ranges
 * of the two transparent passes meet without overlapping, and the layer that the first of them
 * leaves out is the one the 3D UI pass draws.
 */
#include "render/pipeline/passes/ForwardPasses.h"

#include "engine/scene/Layers.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

constexpr std::string_view k_RenderOpaquesTag = "Render Opaques";
constexpr std::string_view k_RenderTransparentsTag = "Render Transparents";
constexpr std::string_view k_RenderPostTransparentsTag = "Render Post Transparents";
constexpr std::string_view k_Render3DUITag = "Render 3D UI";

// Both transparent passes derive their range from this number: the earlier one ends at 3098 and
// the later one starts at 3099. Moving it shifts both, so no queue is drawn twice or lost between
// them.
constexpr int kFirstPostTransparentQueue = 3099;
constexpr int kLastPostTransparentQueue = 3200;

// Turns a layer name into a mask with that layer's bit, so that several can be joined with | and
// inverted with ~.
int LayerBit(std::string_view name) {
    return Layers::Bit(Layers::NameToLayer(name));
}

// The mask is inverted, so the filter accepts the layers that are not named. Its first queue
// follows directly on the geometry range.
FilterSettings TransparentsWithout(int layers) {
    return {RenderQueue::kGeometryLast + 1, kFirstPostTransparentQueue - 1, ~layers};
}

}  // namespace

RenderOpaqueForwardPass::RenderOpaqueForwardPass()
    : opaqueFilterSettings(FilterSettings::Opaque(~LayerBit("FarViewItem"))) {}

void RenderOpaqueForwardPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults,
                                      RenderingData& renderingData) {
    // Opaque drawing passes its per-object data through ForSceneQuality; the transparent passes
    // use theirs unchanged.
    DrawSettings settings =
        CreateDrawRendererSettings(SortFlags::CommonOpaque, ForSceneQuality(rendererConfiguration), dynamicBatching);
    // Has to follow the creation of the settings, because it overwrites their material and pass
    // when the camera has a replacement shader.
    UseReplacementShader(settings, *renderingData.cameraData.camera);
    DrawSampled(context, k_RenderOpaquesTag, cullResults, settings, opaqueFilterSettings);
}

RenderTransparentForwardPass::RenderTransparentForwardPass()
    : transparentWithShadowFilterSettings(TransparentsWithout(LayerBit("UIScene"))),
      transparentWithoutShadowFilterSettings(
          TransparentsWithout(LayerBit("UIScene") | LayerBit("ScreenShadowReceiver"))) {}

void RenderTransparentForwardPass::Setup(const RenderTextureDescriptor& baseDescriptor,
                                         RenderTargetHandle attachmentHandle, ClearFlag clearFlag,
                                         const Color& clearColor, PerObjectData configuration, bool dynamicbatching,
                                         bool hasScreenShadow, bool dontClear) {
    // The camera target handle stands in for a separate depth attachment.
    Setup(baseDescriptor, attachmentHandle, RenderTargetHandle::CameraTarget, clearFlag, clearColor, configuration,
          dynamicbatching, hasScreenShadow, dontClear);
}

void RenderTransparentForwardPass::Setup(const RenderTextureDescriptor& baseDescriptor,
                                         RenderTargetHandle colorAttachmentHandle,
                                         RenderTargetHandle depthAttachmentHandle, ClearFlag clearFlag,
                                         const Color& clearColor, PerObjectData configuration, bool dynamicbatching,
                                         bool hasScreenShadow, bool dontClear) {
    // These seven arguments select the base class's Setup, which the using-declaration in the
    // class keeps visible; without it the overloads here would hide it. That Setup leaves the two
    // flags below alone, so they are stored separately.
    Setup(baseDescriptor, colorAttachmentHandle, depthAttachmentHandle, clearFlag, clearColor, configuration,
          dynamicbatching);
    m_HasScreenShadow = hasScreenShadow;
    dontClearCameraTarget = dontClear;
}

void RenderTransparentForwardPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults,
                                           RenderingData& renderingData) {
    DrawSettings settings =
        CreateDrawRendererSettings(SortFlags::CommonTransparent, rendererConfiguration, dynamicBatching);
    UseReplacementShader(settings, *renderingData.cameraData.camera);
    // Both filters cover the same queues. Without screen shadows the second one also drops the
    // "ScreenShadowReceiver" layer.
    DrawSampled(context, k_RenderTransparentsTag, cullResults, settings,
                m_HasScreenShadow ? transparentWithShadowFilterSettings : transparentWithoutShadowFilterSettings);
}

RenderPostTransparentForwardPass::RenderPostTransparentForwardPass()
    : transparentFilterSettings{kFirstPostTransparentQueue, kLastPostTransparentQueue} {}

void RenderPostTransparentForwardPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults,
                                               RenderingData& renderingData) {
    DrawSettings settings =
        CreateDrawRendererSettings(SortFlags::CommonTransparent, rendererConfiguration, dynamicBatching);
    UseReplacementShader(settings, *renderingData.cameraData.camera);
    DrawSampled(context, k_RenderPostTransparentsTag, cullResults, settings, transparentFilterSettings);
}

// Just the layer mask is given, so the queue range stays at the default of FilterSettings.
Render3DUIPass::Render3DUIPass() : filterSettings{.layerMask = LayerBit("UIScene")} {}

// Cameras other than the main one get None. Low and Medium quality give Almost whatever the size.
// At other levels the widths decide: a 1920 pixel camera with a 1920 wide descriptor gives
// Precise, with a 1440 wide one Almost. Heights are not compared.
Render3DUIPolicy Render3DUIPass::DecidePolicy(const Camera& renderCamera, const RenderTextureDescriptor& descriptor) {
    if (HVPipeline::mainCamera() != &renderCamera) {
        return Render3DUIPolicy::None;
    }
    const eGradeSettingLevel quality = CustomGraphicsSettings::sceneQuality;
    if (quality == eGradeSettingLevel::Low || quality == eGradeSettingLevel::Medium) {
        return Render3DUIPolicy::Almost;
    }
    return descriptor.width == renderCamera.PixelWidth() ? Render3DUIPolicy::Precise : Render3DUIPolicy::Almost;
}

void Render3DUIPass::Execute(ScriptableRenderer& renderer, RenderContext& context, CullResults& cullResults,
                             RenderingData&) {
    DrawSettings settings =
        CreateDrawRendererSettings(SortFlags::CommonTransparent, rendererConfiguration, dynamicBatching);
    // The whole layer is drawn with one material, and unlike in the other renderer passes a
    // camera's replacement shader is not applied.
    settings.overrideMaterial = renderer.GetMaterial(MaterialHandles::UI3D);
    DrawSampled(context, k_Render3DUITag, cullResults, settings, filterSettings);
}

void DrawSkyboxPass::Setup(const RenderTextureDescriptor&, RenderTargetHandle colorAttachmentHandle,
                           RenderTargetHandle depthAttachmentHandle) {
    ConfigureTarget(colorAttachmentHandle.Identifier(), depthAttachmentHandle.Identifier());
}

void DrawSkyboxPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&, RenderingData& renderingData) {
    // The context draws the skybox directly, without a command buffer, filter or draw settings.
    context.DrawSkybox(*renderingData.cameraData.camera);
}

}  // namespace Halvar::SRP

/*
 * Works out, for one camera, the data that its passes read. `InitializeCameraData` comes first and
 * settles the textures, scale, post effects and shadow distance; `InitializeRenderingData` takes
 * that result together with the cull results and picks the lights and shadows. The choices combine
 * the pipeline's settings with those in `CustomGraphicsSettings`. Two steps reach beyond the
 * returned data: the static shadow distance and the main light's bias may be overwritten, and both
 * stay so after the camera is done.
 */
#include "render/pipeline/HVPipeline.h"

#include "engine/device/Application.h"
#include "engine/graphics/RenderSettings.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessLayer.h"

#include <algorithm>

using namespace engine;

namespace Halvar::SRP {
namespace {

/// A scale this close to 1 is not worth an extra blit.
constexpr float kRenderScaleThreshold = 0.05f;
/// An asset with a shorter shadow distance leaves it to `SetShadowDistance`.
constexpr float kShortestFixedShadowDistance = 0.5f;

// A rectangle of {0, 0, 1, 1} passes, while {0, 0, 0.5, 1} or one with a shifted corner does not.
bool IsDefaultViewport(const Rect& viewport) {
    return viewport.x == 0 && viewport.y == 0 && std::abs(viewport.width) >= 1 && std::abs(viewport.height) >= 1;
}

// With the threshold at 0.05, a wanted scale of 0.97 gives 1 and 0.9 is kept. Cameras other than
// game cameras get 1.
float RenderScaleOf(const Camera& camera, float wanted) {
    const bool isScaled = camera.GetCameraType() == CameraType::Game && std::abs(1 - wanted) >= kRenderScaleThreshold;
    return isScaled ? wanted : 1;
}

/// The sun, or else the brightest directional light.
int GetMainLightIndex(const PipelineSettings& settings, std::span<const VisibleLight> lights) {
    // -1 stands for no main light, so callers must test the index before they use it.
    if (settings.mainLightRenderingMode != LightRenderingMode::PerPixel) {
        return -1;
    }
    const Handle<Light> sun = RenderSettings::Active().sun;
    int brightest = -1;
    float greatestIntensity = 0;
    // The search ends at the first entry without a light. That also keeps a null `sun` from
    // matching anything.
    for (int index = 0; index < std::ssize(lights) && lights[index].light; ++index) {
        const VisibleLight& visible = lights[index];
        // The sun wins at once, whatever its type or intensity.
        if (visible.light == sun) {
            return index;
        }
        // The comparison is strict, so the first of two equal lights wins and a light of zero
        // intensity is not picked.
        if (visible.lightType == LightType::Directional && visible.light->Intensity() > greatestIntensity) {
            greatestIntensity = visible.light->Intensity();
            brightest = index;
        }
    }
    return brightest;
}

LightData InitializeLightData(const PipelineSettings& settings, std::span<const VisibleLight> lights) {
    LightData data = {
        .mainLightIndex = GetMainLightIndex(settings, lights),
        .visibleLights = lights,
        .shadeAdditionalLightsPerVertex = settings.additionalLightsRenderingMode == LightRenderingMode::PerVertex};
    if (settings.additionalLightsRenderingMode != LightRenderingMode::Disabled) {
        // The main light is not an additional one: of 6 visible lights with a main one among them
        // 5 are left, and the renderer's limit may lower that further.
        const int others = static_cast<int>(lights.size()) - (data.mainLightIndex >= 0 ? 1 : 0);
        data.additionalLightsCount = std::min(others, ScriptableRenderer::maxVisibleAdditionalLights());
        data.maxPerObjectAdditionalLightsCount =
            std::min(settings.maxAdditionalLights, ScriptableRenderer::maxPerObjectAdditionalLights());
    }
    return data;
}

bool CastsShadows(const VisibleLight& visible) {
    return visible.light && visible.shadows != LightShadows::None;
}

// Only spot lights other than the main one count, and only while additional lights are shaded per
// pixel. The first that casts shadows settles it.
bool HasLocalShadowCaster(const PipelineSettings& settings, const LightData& lights) {
    if (settings.additionalLightsRenderingMode != LightRenderingMode::PerPixel) {
        return false;
    }
    for (int index = 0; index < std::ssize(lights.visibleLights); ++index) {
        const VisibleLight& visible = lights.visibleLights[index];
        if (index != lights.mainLightIndex && visible.lightType == LightType::Spot && CastsShadows(visible)) {
            return true;
        }
    }
    return false;
}

/// A shorter distance has smaller texels, which need less.
float ShadowBiasFor(float shadowDistance) {
    // Each limit belongs to the step below it: 50 gives 0.1, 8 gives 0.05 and 2 gives 0.01.
    if (shadowDistance > 8) {
        return 0.1f;
    }
    return shadowDistance > 2 ? 0.05f : 0.01f;
}

// Places that a count does not use are 0. Any count but 1 and 2 gets the splits for four cascades,
// so a new count needs its own case.
Vector3 CascadeSplits(const PipelineSettings& settings, int cascadeCount) {
    switch (cascadeCount) {
        case 1:
            return {1, 0, 0};
        case 2:
            return {settings.cascade2Split, 1, 0};
        default:
            return settings.cascade4Split;
    }
}

ShadowData InitializeShadowData(const PipelineSettings& settings, bool hasDirectionalCaster, bool hasLocalCaster) {
    const bool renderDirectional = settings.supportDirectionalShadows && hasDirectionalCaster &&
                                   CustomGraphicsSettings::shadowMapRTRenderScale != 0;
    // Without directional shadows the count drops to 1, which also turns off the screen-space
    // resolve below. `max` keeps a count of 0 from getting through.
    const int cascadeCount = renderDirectional ? std::max(settings.cascadeCount, 1) : 1;
    const int atlasSize = CustomGraphicsSettings::isClosePlayer ? CustomGraphicsSettings::closePlayerShadowmapResolution
                                                                : CustomGraphicsSettings::shadowMapResolution;
    return {.renderDirectionalShadows = renderDirectional,
            .requiresScreenSpaceShadowResolve = cascadeCount > 1,
            .directionalShadowAtlasWidth = atlasSize,
            .directionalShadowAtlasHeight = atlasSize,
            .directionalLightCascadeCount = cascadeCount,
            .directionalLightCascades = CascadeSplits(settings, cascadeCount),
            .renderLocalShadows = settings.supportLocalShadows && hasLocalCaster,
            .localShadowAtlasWidth = settings.localShadowAtlasResolution,
            .localShadowAtlasHeight = settings.localShadowAtlasResolution,
            .supportSoftShadows = settings.supportSoftShadows};
}

}  // namespace

// Any one of the conditions is enough. `isSceneViewCamera` must be filled in before the call.
bool NeedTransparentRT(const CameraData& cameraData) {
    return cameraData.isSceneViewCamera || CustomGraphicsSettings::sceneQuality > eGradeSettingLevel::Medium ||
           CustomGraphicsSettings::fxQuality == eGraphicsQuality::High;
}

CameraData HVPipeline::InitializeCameraData(const PipelineSettings& settings, Camera& camera) {
    // Has to come before `maxShadowDistance` is read below. With 50 in the asset, a distance given
    // to `SetShadowDistance` lasts only until the next camera; with 0.2 it is left alone.
    if (settings.shadowDistance >= kShortestFixedShadowDistance) {
        shadowDistance = settings.shadowDistance;
    }
    const bool isSceneView = camera.GetCameraType() == CameraType::SceneView;
    const bool isMain = mainCamera() == &camera;
    const bool wantsSoftParticles =
        settings.supportSoftParticles || CustomGraphicsSettings::ppQuality == eGraphicsQuality::High;
    // `maxShadowDistance` becomes 0 when neither kind of shadow is supported, and
    // `InitializeRenderingData` takes 0 to mean no shadows.
    CameraData data = {
        .camera = &camera,
        .renderScale = RenderScaleOf(camera, settings.renderScale),
        .isSceneViewCamera = isSceneView,
        .isDefaultViewport = IsDefaultViewport(camera.GetRect()),
        .isOffscreenRender = camera.TargetTexture() && !isSceneView,
        .isHdrEnabled = camera.AllowHDR() && settings.supportHDR,
        .requiresDepthTexture = (isMain && settings.supportCameraDepthTexture) || isSceneView,
        .requiresSoftParticles = wantsSoftParticles && !camera.GetGameObject()->CompareTag("UICamera"),
        .requiresOpaqueTexture = (isMain && settings.supportCameraOpaqueTexture) || isSceneView,
        .opaqueTextureDownsampling = settings.opaqueDownSampling,
        .transparentTextureDownsampling = settings.transparentDownSampling,
        .maxShadowDistance = settings.supportDirectionalShadows || settings.supportLocalShadows ? shadowDistance : 0,
        .postProcessLayer = GetPostProcessLayer(&camera)};
    // Set after the initializer because `NeedTransparentRT` reads `data` itself.
    data.requiresTransparentTexture = settings.supportCameraTransparentTexture && NeedTransparentRT(data);
    // Without a layer both flags keep their defaults. A disabled layer turns the effects off but
    // still passes on its exclude flag.
    if (const Handle<PostProcessing::PostProcessLayer> layer = data.postProcessLayer) {
        data.postProcessEnabled = layer->IsActiveAndEnabled() && settings.supportPostProcess;
        data.requiresPPExclude = layer->isPPExcludeRequired;
    }
    // Any camera's effects read its own depth: the depth texture left by an earlier camera shows another view.
    data.requiresDepthTexture |= data.postProcessEnabled && settings.supportCameraDepthTexture;
    return data;
}

RenderingData HVPipeline::InitializeRenderingData(const PipelineSettings& settings, const CameraData& cameraData,
                                                  CullResults& cullResults, bool needForceCloseShadowCaster) {
    const LightData lights = InitializeLightData(settings, cullResults.VisibleLights());
    const bool allowsShadows = !needForceCloseShadowCaster && cameraData.maxShadowDistance > 0;
    // The index test must precede the lookup, since -1 would read outside the lights.
    const bool mainLightCasts =
        allowsShadows && lights.mainLightIndex >= 0 && CastsShadows(lights.visibleLights[lights.mainLightIndex]);
    // This changes the light itself and not a copy, so the bias remains after this camera.
    if (mainLightCasts && _enableAdjustBias) {
        lights.visibleLights[lights.mainLightIndex].light->SetShadowBias(ShadowBiasFor(cameraData.maxShadowDistance));
    }
    // Local shadows do not depend on the main light casting any. Dynamic batching stays off on
    // iPhone even when the settings ask for it.
    return {.cullResults = cullResults,
            .cameraData = cameraData,
            .lightData = lights,
            .shadowData =
                InitializeShadowData(settings, mainLightCasts, allowsShadows && HasLocalShadowCaster(settings, lights)),
            .supportDynamicBatching =
                settings.supportDynamicBatching && Application::Platform() != RuntimePlatform::IPhonePlayer};
}

}  // namespace Halvar::SRP

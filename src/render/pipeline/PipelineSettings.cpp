/*
 * Copies the settings of a pipeline asset into a plain struct by value, so the pipeline reads its
 * own copy and a later change to the asset reaches it only through another call of `Create`.
 */
#include "render/pipeline/PipelineSettings.h"

#include "render/pipeline/HVPipelineAsset.h"

namespace Halvar::SRP {

PipelineSettings PipelineSettings::Create(const HVPipelineAsset& asset) {
    // Designated initializers must stand in the order in which the header declares the fields, so
    // a new setting goes at the same place in both. `mixedLightingSupported` is not named here and
    // keeps its default of false.
    return {
        .supportHDR = asset.supportHDR,
        .renderScale = asset.renderScale,
        .mainLightRenderingMode = asset.mainLightRenderingMode,
        .supportCameraDepthTexture = asset.supportCameraDepthTexture,
        .opaqueDownSampling = asset.opaqueDownsampling,
        .transparentDownSampling = asset.transparentDownsampling,
        .supportCameraOpaqueTexture = asset.supportCameraOpaqueTexture,
        .supportCameraTransparentTexture = asset.supportCameraTransparentTexture,
        .supportSoftParticles = asset.supportSoftParticles,
        .supportDirectionalShadows = asset.supportDirectionalShadow,
        .supportLocalShadows = asset.localShadowsSupported,
        .shadowDistance = asset.shadowDistance,
        .maxAdditionalLights = asset.maxAdditionalLightsCount,
        .cascadeCount = asset.cascadeCount(),
        .additionalLightsRenderingMode = asset.additionalLightsRenderingMode,
        .directionalShadowAtlasResolution = static_cast<int>(asset.directionalShadowAtlasResolution),
        .localShadowAtlasResolution = static_cast<int>(asset.localShadowsAtlasResolution),
        .cascade2Split = asset.cascade2Split,
        .cascade4Split = asset.cascade4Split,
        .supportSoftShadows = asset.supportSoftShadow,
        .supportPostProcess = asset.supportPostProcess,
        .supportDynamicBatching = asset.supportDynamicBatching,
    };
}

}  // namespace Halvar::SRP

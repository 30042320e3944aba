/*
 * Holds the settings a pipeline draws by, with defaults that leave the optional features off.
 * `Create` fills them from an asset, and the per-camera data takes its downsampling type from
 * here.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace Halvar::SRP {

class HVPipelineAsset;

enum class Downsampling { None, _2xBilinear, _4xBox, _4xBilinear };
// The values do not follow the order of the names: PerPixel is 1 and PerVertex 2. Code that casts
// to or from a number depends on them, so keep them when adding a mode.
enum class LightRenderingMode { Disabled = 0, PerVertex = 2, PerPixel = 1 };
enum class MixedLightingSetup { None, ShadowMask, Subtractive };

/// A pipeline's own copy of its asset's settings.
struct PipelineSettings {
    static PipelineSettings Create(const HVPipelineAsset& asset);

    bool supportHDR = false;
    float renderScale = 1;
    LightRenderingMode mainLightRenderingMode = LightRenderingMode::Disabled;
    bool supportCameraDepthTexture = false;
    Downsampling opaqueDownSampling = Downsampling::None;
    Downsampling transparentDownSampling = Downsampling::None;
    bool supportCameraOpaqueTexture = false;
    bool supportCameraTransparentTexture = false;
    bool supportSoftParticles = false;
    bool supportDirectionalShadows = false;
    bool supportLocalShadows = false;
    float shadowDistance = 0;
    int maxAdditionalLights = 0;  ///< For each object.
    int cascadeCount = 1;
    LightRenderingMode additionalLightsRenderingMode = LightRenderingMode::Disabled;
    int directionalShadowAtlasResolution = 0;
    int localShadowAtlasResolution = 0;
    // One split parts two cascades; the three components of `cascade4Split` part four.
    float cascade2Split = 0;
    engine::Vector3 cascade4Split;
    bool supportSoftShadows = false;
    bool supportPostProcess = false;
    bool supportDynamicBatching = false;
    bool mixedLightingSupported = false;
};

}  // namespace Halvar::SRP

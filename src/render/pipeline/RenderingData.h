#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/pipeline/CullResults.h"
#include "render/pipeline/PipelineSettings.h"

#include <span>

namespace PostProcessing {
class PostProcessLayer;
}

namespace Halvar::SRP {

// What the pipeline works out for one camera, and hands to its setup and passes. Good while that camera is drawn.

struct CameraData {
    engine::Handle<engine::Camera> camera;
    float renderScale = 1;
    bool isSceneViewCamera = false;
    bool isDefaultViewport = false;
    bool isOffscreenRender = false;
    bool isHdrEnabled = false;
    bool requiresDepthTexture = false;
    bool requiresSoftParticles = false;
    bool requiresOpaqueTexture = false;
    bool requiresTransparentTexture = false;
    bool requiresPPExclude = false;
    Downsampling opaqueTextureDownsampling = Downsampling::None;
    Downsampling transparentTextureDownsampling = Downsampling::None;
    float maxShadowDistance = 0;
    bool postProcessEnabled = false;
    engine::Handle<PostProcessing::PostProcessLayer> postProcessLayer;
};

/// Whether the quality settings allow this camera a copy of its transparent picture.
bool NeedTransparentRT(const CameraData& cameraData);

struct LightData {
    int mainLightIndex = -1;  ///< Into `visibleLights`; -1 for none.
    int additionalLightsCount = 0;
    int maxPerObjectAdditionalLightsCount = 0;
    std::span<const engine::VisibleLight> visibleLights;
    bool shadeAdditionalLightsPerVertex = false;
};

struct ShadowData {
    bool renderDirectionalShadows = false;
    bool requiresScreenSpaceShadowResolve = false;
    int directionalShadowAtlasWidth = 0;
    int directionalShadowAtlasHeight = 0;
    int directionalLightCascadeCount = 1;
    engine::Vector3 directionalLightCascades;  ///< The shares of the shadow distance at which the cascades end.
    bool renderLocalShadows = false;
    int localShadowAtlasWidth = 0;
    int localShadowAtlasHeight = 0;
    bool supportSoftShadows = false;
    bool suppportPostProcess = false;
    int bufferBitCount = 16;
    // Written by the passes that draw the maps.
    engine::LightShadows renderedDirectionalShadowQuality = engine::LightShadows::None;
    engine::LightShadows renderedLocalShadowQuality = engine::LightShadows::None;
};

struct RenderingData {
    engine::CullResults& cullResults;
    CameraData cameraData;
    LightData lightData;
    ShadowData shadowData;
    bool supportDynamicBatching = false;
};

}  // namespace Halvar::SRP

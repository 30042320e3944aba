/*
 * Holds the settings that a designer saves for the forward pipeline. The members start at the
 * defaults below, content fills them by name, and `CreatePipeline` passes the asset on to a
 * pipeline. The shader getters go through `ShaderOf` to the linked resources, so missing resources
 * are handled in one place. Several settings are only a permission: the code that prepares a frame
 * also weighs the camera, the graphics quality and the platform.
 */
#pragma once

#include "engine/graphics/pipeline/RenderPipeline.h"
#include "render/pipeline/HVPipelineResources.h"
#include "render/pipeline/PipelineSettings.h"

#include <string_view>

namespace Halvar::SRP {

// These are ordinals and not counts; `cascadeCount` gives the number of cascades.
enum class ShadowCascades { NO_CASCADES, TWO_CASCADES, FOUR_CASCADES };
// Each value is the size itself, so a plain cast to an integer is enough.
enum class ShadowResolution { _256 = 256, _512 = 512, _1024 = 1024, _2048 = 2048, _4096 = 4096 };
enum class DefaultMaterialType { Standard, Particle, Terrain, EngineBuiltinDefault };

/// The designer's pipeline settings. A pipeline copies them when it is made, so a change reaches only the next one.
/// Content names each field with a leading underscore; `Describe` lists those names.
class HVPipelineAsset : public engine::RenderPipelineAsset {
    BRASK_CLASS(HVPipelineAsset, engine::RenderPipelineAsset)

public:
    static constexpr std::string_view s_SearchPathProject = "Assets";

    std::unique_ptr<engine::RenderPipeline> CreatePipeline() override;

    /// The client has no default materials.
    engine::Handle<engine::Material> GetMaterial(DefaultMaterialType) const { return nullptr; }

    int cascadeCount() const;

    // Each is null without resources.
    engine::Handle<engine::Shader> blitShader() const { return ShaderOf(&HVPipelineResources::BlitShader); }
    engine::Handle<engine::Shader> copyDepthShader() const { return ShaderOf(&HVPipelineResources::CopyDepthShader); }
    engine::Handle<engine::Shader> samplingShader() const { return ShaderOf(&HVPipelineResources::SamplingShader); }
    engine::Handle<engine::Shader> screenSpaceShadowShader() const {
        return ShaderOf(&HVPipelineResources::ScreenSpaceShadowShader);
    }
    engine::Handle<engine::Shader> gammaToLinearShader() const {
        return ShaderOf(&HVPipelineResources::GammaToLinearShader);
    }
    engine::Handle<engine::Shader> depthSimpleReplaceShader() const {
        return ShaderOf(&HVPipelineResources::DepthSimpleReplaceShader);
    }
    engine::Handle<engine::Shader> uiPainterFinalBlitShader() const {
        return ShaderOf(&HVPipelineResources::UIPainterFinalBlitShader);
    }
    engine::Handle<engine::Shader> ui3DShader() const { return ShaderOf(&HVPipelineResources::UI3DShader); }
    engine::Handle<engine::Shader> separableSubsurfaceScatterShader() const {
        return ShaderOf(&HVPipelineResources::SeparableSubsurfaceScatterShader);
    }
    engine::Handle<engine::Shader> extraShadowMapShader() const {
        return ShaderOf(&HVPipelineResources::ExtraShadowMapShader);
    }

    // Serves the main camera and cameras whose post effects are on. A scene view asks for the
    // depth texture regardless.
    bool supportCameraDepthTexture = false;
    bool supportCameraOpaqueTexture = false;
    // Not enough alone: `NeedTransparentRT` must agree as well.
    bool supportCameraTransparentTexture = false;
    // The camera must allow HDR too.
    bool supportHDR = false;
    Downsampling opaqueDownsampling = Downsampling::_2xBilinear;
    Downsampling transparentDownsampling = Downsampling::_2xBilinear;
    // Applies to game cameras only. A value less than 0.05 away from 1, such as 0.97, counts as 1.
    float renderScale = 1;
    bool supportDynamicBatching = true;
    // Any mode but `PerPixel` leaves the frame without a main light, and so without directional
    // shadows.
    LightRenderingMode mainLightRenderingMode = LightRenderingMode::PerPixel;
    bool supportDirectionalShadow = true;
    LightRenderingMode additionalLightsRenderingMode = LightRenderingMode::PerPixel;
    int maxAdditionalLightsCount = 4;  ///< For each object.
    bool supportSoftParticles = false;
    float shadowDistance = 50;  ///< From 0.5 up it overrides `HVPipeline::SetShadowDistance`.
    bool supportSoftShadow = false;
    bool supportPostProcess = false;
    ShadowResolution directionalShadowAtlasResolution = ShadowResolution::_2048;
    ShadowCascades shadowCascades = ShadowCascades::FOUR_CASCADES;
    // Read only with two cascades, as `cascade4Split` is only with four.
    float cascade2Split = 0.25f;
    engine::Vector3 cascade4Split = {0.067f, 0.2f, 0.467f};
    bool localShadowsSupported = true;
    ShadowResolution localShadowsAtlasResolution = ShadowResolution::_512;
    engine::Handle<HVPipelineResources> resources;

private:
    // Takes a member pointer so that the getters share one null check. `resources` is read at each
    // call, so the getters follow a change of it.
    engine::Handle<engine::Shader> ShaderOf(engine::Handle<engine::Shader> HVPipelineResources::* shader) const {
        return resources ? resources.Get()->*shader : nullptr;
    }
};

}  // namespace Halvar::SRP

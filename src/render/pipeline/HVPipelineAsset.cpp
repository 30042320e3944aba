/*
 * Turns the designer's asset into a running pipeline and ties its members to the names that saved
 * content uses. Content comes in through the table in `Describe`, the filled asset is handed to a
 * new `HVPipeline`, and `cascadeCount` turns the stored enum into a number.
 */
#include "render/pipeline/HVPipelineAsset.h"

#include "render/pipeline/HVPipeline.h"

using namespace engine;

namespace Halvar::SRP {

// The caller owns the new pipeline. The asset has to be filled by now, because its settings are
// copied when the pipeline is made.
std::unique_ptr<RenderPipeline> HVPipelineAsset::CreatePipeline() {
    return std::make_unique<HVPipeline>(*this);
}

// The enum's values are 0, 1 and 2, so a cast would give the wrong count: `FOUR_CASCADES` is 2 but
// must yield 4. A stored value outside the enum counts as one cascade.
int HVPipelineAsset::cascadeCount() const {
    switch (shadowCascades) {
        case ShadowCascades::TWO_CASCADES:
            return 2;
        case ShadowCascades::FOUR_CASCADES:
            return 4;
        default:
            return 1;
    }
}

// Some strings differ from their members, as `_requireDepthTexture` does from
// `supportCameraDepthTexture`. A member can be renamed freely, but a changed string no longer
// matches saved content. A new setting needs a line here too.
void HVPipelineAsset::Describe(ClassBuilder<HVPipelineAsset>& type) {
    type.Field("_requireDepthTexture", &HVPipelineAsset::supportCameraDepthTexture, Saved)
        .Field("_requireOpaqueTexture", &HVPipelineAsset::supportCameraOpaqueTexture, Saved)
        .Field("_requireTransparentTexture", &HVPipelineAsset::supportCameraTransparentTexture, Saved)
        .Field("_supportHDR", &HVPipelineAsset::supportHDR, Saved)
        .Field("_opaqueDownsampling", &HVPipelineAsset::opaqueDownsampling, Saved)
        .Field("_transparentDownsampling", &HVPipelineAsset::transparentDownsampling, Saved)
        .Field("_renderScale", &HVPipelineAsset::renderScale, Saved)
        .Field("_supportDynamicBatching", &HVPipelineAsset::supportDynamicBatching, Saved)
        .Field("_mainLightRenderingMode", &HVPipelineAsset::mainLightRenderingMode, Saved)
        .Field("_supportDirectionalShadow", &HVPipelineAsset::supportDirectionalShadow, Saved)
        .Field("_additionalLightsRenderingMode", &HVPipelineAsset::additionalLightsRenderingMode, Saved)
        .Field("_additionalLightsPerObjectLimit", &HVPipelineAsset::maxAdditionalLightsCount, Saved)
        .Field("_requireSoftParticles", &HVPipelineAsset::supportSoftParticles, Saved)
        .Field("_shadowDistance", &HVPipelineAsset::shadowDistance, Saved)
        .Field("_supportSoftShadow", &HVPipelineAsset::supportSoftShadow, Saved)
        .Field("_supportPostProcess", &HVPipelineAsset::supportPostProcess, Saved)
        .Field("_shadowAtlasResolution", &HVPipelineAsset::directionalShadowAtlasResolution, Saved)
        .Field("_shadowCascades", &HVPipelineAsset::shadowCascades, Saved)
        .Field("_cascade2Split", &HVPipelineAsset::cascade2Split, Saved)
        .Field("_cascade4Split", &HVPipelineAsset::cascade4Split, Saved)
        .Field("_localShadowsSupported", &HVPipelineAsset::localShadowsSupported, Saved)
        .Field("_localShadowsAtlasResolution", &HVPipelineAsset::localShadowsAtlasResolution, Saved)
        .Field("_resourcesAsset", &HVPipelineAsset::resources, Saved);
}

}  // namespace Halvar::SRP

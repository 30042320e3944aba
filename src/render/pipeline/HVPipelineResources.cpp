/*
 * Lists the saved members of two resource assets so that content can fill their handles by name.
 * One holds the shaders that `HVPipelineAsset` hands out through its getters; the other holds
 * default materials and sits outside the namespace.
 */
#include "render/pipeline/HVPipelineResources.h"

#include "engine/graphics/Material.h"

using namespace engine;

// The strings equal the member names here, but content goes by the strings. When a member is
// renamed, its string has to stay.
void Halvar::SRP::HVPipelineResources::Describe(ClassBuilder<HVPipelineResources>& type) {
    type.Field("BlitShader", &HVPipelineResources::BlitShader, Saved)
        .Field("CopyDepthShader", &HVPipelineResources::CopyDepthShader, Saved)
        .Field("SamplingShader", &HVPipelineResources::SamplingShader, Saved)
        .Field("ScreenSpaceShadowShader", &HVPipelineResources::ScreenSpaceShadowShader, Saved)
        .Field("GammaToLinearShader", &HVPipelineResources::GammaToLinearShader, Saved)
        .Field("DepthSimpleReplaceShader", &HVPipelineResources::DepthSimpleReplaceShader, Saved)
        .Field("UIPainterFinalBlitShader", &HVPipelineResources::UIPainterFinalBlitShader, Saved)
        .Field("UI3DShader", &HVPipelineResources::UI3DShader, Saved)
        .Field("SeparableSubsurfaceScatterShader", &HVPipelineResources::SeparableSubsurfaceScatterShader, Saved)
        .Field("ExtraShadowMapShader", &HVPipelineResources::ExtraShadowMapShader, Saved);
}

// A new material needs a line here as well as a member.
void HVPipelineEditorResources::Describe(ClassBuilder<HVPipelineEditorResources>& type) {
    type.Field("DefaultMaterial", &HVPipelineEditorResources::DefaultMaterial, Saved)
        .Field("DefaultParticleMaterial", &HVPipelineEditorResources::DefaultParticleMaterial, Saved)
        .Field("DefaultTerrainMaterial", &HVPipelineEditorResources::DefaultTerrainMaterial, Saved);
}

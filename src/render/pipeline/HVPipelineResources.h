#pragma once

#include "engine/content/DataAsset.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace Halvar::SRP {

/// The shaders of the pipeline's own materials.
class HVPipelineResources : public engine::DataAsset {
    BRASK_CLASS(HVPipelineResources, engine::DataAsset)

public:
    engine::Handle<engine::Shader> BlitShader;
    engine::Handle<engine::Shader> CopyDepthShader;
    engine::Handle<engine::Shader> SamplingShader;
    engine::Handle<engine::Shader> ScreenSpaceShadowShader;
    engine::Handle<engine::Shader> GammaToLinearShader;
    engine::Handle<engine::Shader> DepthSimpleReplaceShader;
    engine::Handle<engine::Shader> UIPainterFinalBlitShader;
    engine::Handle<engine::Shader> UI3DShader;
    engine::Handle<engine::Shader> SeparableSubsurfaceScatterShader;
    engine::Handle<engine::Shader> ExtraShadowMapShader;
};

}  // namespace Halvar::SRP

/// The materials that authoring tools give to new objects. The client only has to be able to load it.
class HVPipelineEditorResources : public engine::DataAsset {
    BRASK_CLASS(HVPipelineEditorResources, engine::DataAsset)

public:
    engine::Handle<engine::Material> DefaultMaterial;
    engine::Handle<engine::Material> DefaultParticleMaterial;
    engine::Handle<engine::Material> DefaultTerrainMaterial;
};

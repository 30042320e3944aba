#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

namespace Halvar::SRP {

/// Draws water, after the sky and before all other transparent things.
class SuperWaterOnlyPass : public ScriptableRenderEventPass {
public:
    explicit SuperWaterOnlyPass(engine::ShaderName passName) { RegisterShaderPassName(passName); }

    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorAttachmentHandle,
               RenderTargetHandle depthAttachmentHandle, ClearFlag clearFlag, const engine::Color& clearColor,
               engine::PerObjectData configuration, bool dynamicbatching, bool dontClear);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

private:
    static constexpr std::string_view TAG = "Water Only Pass";
    static constexpr engine::FilterSettings FILTER_SETTING = engine::FilterSettings::Transparent();

    engine::PerObjectData rendererConfiguration = engine::PerObjectData::None;
    bool dynamicBatching = false;
};

/// Its shaders read the scene's depth, so that is not attached and they test it themselves.
class WaterOnlyPass : public SuperWaterOnlyPass {
public:
    WaterOnlyPass() : SuperWaterOnlyPass("WaterOnly") {}
};

/// For the two lower scene qualities.
class WaterOnlyLowPass : public SuperWaterOnlyPass {
public:
    WaterOnlyLowPass() : SuperWaterOnlyPass("WaterOnly_Low") {}
};

}  // namespace Halvar::SRP

#pragma once

#include "engine/graphics/Shader.h"
#include "engine/math/Matrix4x4.h"
#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// Smears the picture along the way that the camera moved since the last frame.
class MWMotionBlur : public PostProcessEffectSettings {
    BRASK_CLASS(MWMotionBlur, PostProcessEffectSettings)

public:
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    MotionBlurQualityParameter m_Quality{EMotionBlurQuality::Low};
    FloatParameter m_BlurOffset{1.0f, 0.0f};
    FloatParameter m_DepthThreshold{0.01f};
};

/// Draws into the stack's temporary, which the rest of the chain then reads.
class MWMotionBlurRenderer : public PostProcessEffectRenderer<MWMotionBlur> {
public:
    static constexpr std::string_view k_ShaderName = "Morwen/PostEffects/MWMotionBlur";

    void Init() override;
    engine::DepthTextureMode GetCameraFlags() const override { return engine::DepthTextureMode::Depth; }
    void Render(PostProcessRenderContext& context) override;

private:
    engine::Handle<engine::Shader> m_Shader;
    engine::ShaderName m_BlurParam;
    engine::ShaderName m_FrustumRay;
    engine::ShaderName m_CurrVP;
    engine::ShaderName m_PrevVP;
    engine::Matrix4x4 m_PrevViewProjection = engine::Matrix4x4::Zero();
};

}  // namespace PostProcessing

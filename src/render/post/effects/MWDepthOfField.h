#pragma once

#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// Blurs what lies nearer or farther than the focus.
class MWDepthOfField : public PostProcessEffectSettings {
    BRASK_CLASS(MWDepthOfField, PostProcessEffectSettings)

public:
    /// Also tells the stack whether to make the half-size copy.
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    FloatParameter focusDistance{10.0f};
    FloatParameter focusRange{15.0f, 100.0f};
    FloatParameter bokehRadius{4.0f, 0.0f};
    FloatParameter nearBlend{1.0f, 0.0f};
    BokehBlurParameter bokehBlur{BokehBlurLevel::Medium};
};

class DepthOfFieldRenderer : public PostProcessEffectRenderer<MWDepthOfField> {
public:
    enum Pass { DownSampleCoc, BokehBlur0, PostBlur };

    /// A range of 0 puts a sharp edge behind the focus, and is this narrow instead.
    static constexpr float k_NarrowestFocusRange = 0.0001f;

    void Init() override;
    engine::DepthTextureMode GetCameraFlags() const override { return engine::DepthTextureMode::Depth; }
    void Render(PostProcessRenderContext& context) override;

    /// The level that the post quality allows.
    BokehBlurLevel BlurLevel() const;

private:
    engine::ShaderName m_BlurTex;
    engine::ShaderName m_BlurTempTex;
    engine::ShaderName m_DofParams;
    engine::ShaderName m_DofTexelScale;
};

}  // namespace PostProcessing

#pragma once

#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// Rays of light that stream from the main light's place on the screen.
class MWLightShaft : public PostProcessEffectSettings {
    BRASK_CLASS(MWLightShaft, PostProcessEffectSettings)

public:
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    /// Written by the day-night cycle.
    static inline bool s_forceClose = false;

    FloatParameter m_LightShaftThreshold{0.25f, 0.0f};
    FloatParameter m_LightShaftIntensity{3.0f, 0.0f};
    FloatParameter m_LightShaftOffset{10.0f, 0.0f};
    IntParameter m_ResolutionScale{3};  ///< A right shift of the screen's size.
    IntParameter m_BlurCount{3};
    ColorParameter m_LightShaftColor{engine::Color::White(), engine::Color::Black()};
};

/// The bright parts at an eighth of the size, blurred toward the light in pairs of passes.
class MWLightShaftRenderer : public PostProcessEffectRenderer<MWLightShaft> {
public:
    /// Beyond this distance from the screen's centre the shafts fade out, and at `k_FadeEnd` they are gone.
    static constexpr float k_FadeStart = 0.6f;
    static constexpr float k_FadeEnd = 0.9f;

    void Init() override;
    engine::DepthTextureMode GetCameraFlags() const override { return engine::DepthTextureMode::Depth; }
    void Render(PostProcessRenderContext& context) override;

    /// Where the main light stands in the camera's viewport; the centre without one.
    static engine::Vector3 LightViewportPosition(const engine::Camera& camera, const engine::Vector4& mainLightPos);

private:
    engine::ShaderName m_TempLightShaft;
    engine::ShaderName m_TempLightShaft2;
    engine::ShaderName m_LightShaftParams;
    engine::ShaderName m_LightShaftColor;
    engine::ShaderName m_LightPosition;
    engine::ShaderName m_LightShaftBlurCnt;
    engine::ShaderName m_LightShaftTexMW;
};

}  // namespace PostProcessing

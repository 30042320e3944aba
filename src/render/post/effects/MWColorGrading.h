#pragma once

#include "engine/graphics/RenderTexture.h"
#include "render/post/core/PostProcessEffectSettings.h"
#include "render/post/effects/HableCurve.h"

#include <array>
#include <optional>

namespace PostProcessing {

/// A custom filmic tone curve, baked into a strip look-up texture, and an exposure.
class MWColorGrading : public PostProcessEffectSettings {
    BRASK_CLASS(MWColorGrading, PostProcessEffectSettings)

public:
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    TonemapperParameter tonemapper{Tonemapper::None};
    FloatParameter toneCurveToeStrength{0.0f};
    FloatParameter toneCurveToeLength{0.5f};
    FloatParameter toneCurveShoulderStrength{0.0f};
    FloatParameter toneCurveShoulderLength{0.5f};
    FloatParameter toneCurveShoulderAngle{0.0f};
    FloatParameter toneCurveGamma{1.0f};
    FloatParameter postExposure{0.0f};  ///< In EV.
};

class MWColorGradingRenderer : public PostProcessEffectRenderer<MWColorGrading> {
public:
    static constexpr int k_Lut2DSize = 32;

    void Render(PostProcessRenderContext& context) override;
    void Release() override;

    engine::Handle<engine::RenderTexture> m_InternalLdrLut;

private:
    using CurveParameters = std::array<float, 6>;

    CurveParameters CurrentCurve() const;
    void CreateLut();
    void Bake(PostProcessRenderContext& context);

    HableCurve m_HableCurve;
    /// The curve's six parameters at the last bake. Empty before the first one.
    std::optional<CurveParameters> oldParam;
};

}  // namespace PostProcessing

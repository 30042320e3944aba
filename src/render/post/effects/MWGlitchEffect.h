/*
 * Holds the glitch settings and a renderer that keeps a clock between frames and hands time and
 * settings to the uber pass.
 */
#pragma once

#include "render/post/core/PostProcessEffectSettings.h"
#include "render/post/effects/ScreenEffectTime.h"

namespace PostProcessing {

/// Blocks of the picture that jump sideways, with the colours pulled apart.
class MWGlitchEffect : public PostProcessEffectSettings {
    BRASK_CLASS(MWGlitchEffect, PostProcessEffectSettings)

public:
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    FloatParameter GlitchEffectIntensity{1.0f};
    // Multiplies the running time, so 0 holds the time that the shader gets at 0.
    FloatParameter Speed{0.5f};
    FloatParameter Amount{1.0f};
    FloatParameter BlockScaleX{2.0f};
    FloatParameter BlockScaleY{16.0f};
};

class MWGlitchEffectRenderer : public PostProcessEffectRenderer<MWGlitchEffect> {
public:
    void Render(PostProcessRenderContext& context) override;

    float runningTime() const { return m_Time.Now(); }

private:
    // Kept across frames, as each render adds only that frame's delta.
    ScreenEffectTime m_Time{1};
};

}  // namespace PostProcessing

/*
 * Keeps the look of the water in the settings and the time that moves it in the renderer.
 */
#pragma once

#include "render/post/core/PostProcessEffectSettings.h"
#include "render/post/effects/ScreenEffectTime.h"

namespace PostProcessing {

/// Water running down the lens: drips and a wavering picture.
class MWWaterEffect : public PostProcessEffectSettings {
    BRASK_CLASS(MWWaterEffect, PostProcessEffectSettings)

public:
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    FloatParameter SplashScale{10.0f};
    FloatParameter SplashProgress{0.0f};
    FloatParameter SplashAmount{0.0f};
    FloatParameter SplashTransparency{0.4f, 0.0f};
    FloatParameter TurbulenceSizeX{1.0f, 0.0f};
    FloatParameter TurbulenceSizeY{0.5f, 0.0f};
    FloatParameter TurbulenceSpeed{0.0f};
    FloatParameter Distortion{500.0f};
    FloatParameter WaterEffectIntensity{0.0f};
};

class MWWaterEffectRenderer : public PostProcessEffectRenderer<MWWaterEffect> {
public:
    void Render(PostProcessRenderContext& context) override;

    // Reads the clock without moving it, so it gives the time that the last Render used.
    float runningTime() const { return m_Time.Now(); }

private:
    // Held per renderer, so two renderers animate independently, each starting from 0.
    ScreenEffectTime m_Time{0};
};

}  // namespace PostProcessing

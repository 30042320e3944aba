/*
 * Pairs the dizzy effect's settings with a renderer that keeps its own clock from frame to frame.
 */
#pragma once

#include "render/post/core/PostProcessEffectSettings.h"
#include "render/post/effects/ScreenEffectTime.h"

namespace PostProcessing {

/// A swaying double picture.
class MWDizzyEffect : public PostProcessEffectSettings {
    BRASK_CLASS(MWDizzyEffect, PostProcessEffectSettings)

public:
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    FloatParameter DizzyEffectIntensity{1.0f};
    FloatParameter Speed{0.5f};
    FloatParameter Offset{0.5f};
};

class MWDizzyEffectRenderer : public PostProcessEffectRenderer<MWDizzyEffect> {
public:
    void Render(PostProcessRenderContext& context) override;

    float runningTime() const { return m_Time.Now(); }

private:
    // A member and not a local of Render, because the time has to carry over between calls;
    // runningTime reads this same clock.
    ScreenEffectTime m_Time{1};
};

}  // namespace PostProcessing

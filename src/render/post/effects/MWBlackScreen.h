#pragma once

#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// Fades the picture to a colour, black unless told otherwise.
class MWBlackScreen : public PostProcessEffectSettings {
    BRASK_CLASS(MWBlackScreen, PostProcessEffectSettings)

public:
    FloatParameter m_BlackScreenPercent{1.0f, 0.0f};
    ColorParameter m_BlackScreenColor{engine::Color::Black()};
};

class MWBlackScreenRenderer : public PostProcessEffectRenderer<MWBlackScreen> {
public:
    void Render(PostProcessRenderContext& context) override;
};

}  // namespace PostProcessing

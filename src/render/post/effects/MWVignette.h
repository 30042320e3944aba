#pragma once

#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// Darkens, or tints, the picture through a mask texture.
class MWVignette : public PostProcessEffectSettings {
    BRASK_CLASS(MWVignette, PostProcessEffectSettings)

public:
    ColorParameter color{{0, 0, 0, 1}};
    FloatParameter intensity{1.0f};
    Texture2DParameter texture;
};

/// Does nothing without a mask.
class MWVignetteRenderer : public PostProcessEffectRenderer<MWVignette> {
public:
    void Render(PostProcessRenderContext& context) override;
};

}  // namespace PostProcessing

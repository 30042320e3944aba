#pragma once

#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// Maps the picture's high range into the screen's. Once it has run, every later picture is tone-mapped.
class MWToneMapping : public PostProcessEffectSettings {
    BRASK_CLASS(MWToneMapping, PostProcessEffectSettings)

public:
    FloatParameter m_HDRAdaptedLumReverse{1.0f};
};

class MWToneMappingRenderer : public PostProcessEffectRenderer<MWToneMapping> {
public:
    void Render(PostProcessRenderContext& context) override;

private:
    engine::ShaderName m_HDRAdaptedLum = "_HDRAdaptedLum";
};

}  // namespace PostProcessing

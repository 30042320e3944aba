#pragma once

#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// Ice over the picture.
class MWFreeze : public PostProcessEffectSettings {
    BRASK_CLASS(MWFreeze, PostProcessEffectSettings)

public:
    /// Off while the intensity is 0.
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    FloatParameter m_freezeIntensity{0.0f};
};

/// Leaves a half-size copy of the picture, which the uber pass frosts.
class MWFreezeRenderer : public PostProcessEffectRenderer<MWFreeze> {
public:
    void Render(PostProcessRenderContext& context) override;

private:
    engine::ShaderName m_Temp = "_Temp_MWFreeze";
    engine::ShaderName m_FreezeTexMW = "_FreezeTexMW";
    engine::ShaderName m_FreezeIntensityUber = "_FreezeIntensity_Uber";
};

}  // namespace PostProcessing

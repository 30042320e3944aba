#pragma once

#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// A lens that bulges the picture. The stack has no step for it: its renderer prepares its material only.
class MWFishEyeLens : public PostProcessEffectSettings {
    BRASK_CLASS(MWFishEyeLens, PostProcessEffectSettings)

public:
    FloatParameter m_Distortion{0.0f};
    FloatParameter m_Lerp{1.0f};
};

class MWFishEyeLensRenderer : public PostProcessEffectRenderer<MWFishEyeLens> {
public:
    static constexpr std::string_view k_ShaderName = "Morwen/PostEffects/FishEyeLens";

    void Render(PostProcessRenderContext& context) override;

private:
    engine::ShaderName m_Distortion = "_Distortion";
    engine::ShaderName m_Lerp = "_Lerp";
};

}  // namespace PostProcessing

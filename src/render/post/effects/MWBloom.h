#pragma once

#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// Glow around the bright parts of the picture.
class MWBloom : public PostProcessEffectSettings {
    BRASK_CLASS(MWBloom, PostProcessEffectSettings)

public:
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    FloatParameter m_BloomThreshold{0.8f, 0.0f};
    FloatParameter m_BloomIntensity{0.6f, 0.0f};
    FloatParameter m_BloomSoftKnee{0.9f, 0.0f};
    FloatParameter m_BloomOffset{1.0f, 0.0f};
    IntParameter m_BloomIterator{4, 3};
    ColorParameter m_BloomColor{engine::Color::White(), engine::Color::Black()};
    BoolParameter m_BloomVolumnLight{false};
};

/// A pyramid of blurred copies of the bright parts, at most four levels deep, which the uber pass adds.
class MWBloomRenderer : public PostProcessEffectRenderer<MWBloom> {
public:
    static constexpr int k_MaxPyramidSize = 4;

    struct BlurLevel {
        engine::ShaderName down;
        engine::ShaderName up;
    };

    void Init() override;
    void Render(PostProcessRenderContext& context) override;

private:
    engine::ShaderName m_BloomTexMW;
    engine::ShaderName m_BloomParams;
    engine::ShaderName m_BloomThreshold;
    engine::ShaderName m_BloomColor;
    BlurLevel m_Pyramid[k_MaxPyramidSize];
};

}  // namespace PostProcessing

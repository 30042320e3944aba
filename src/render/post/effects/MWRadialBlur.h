/*
 * Holds the radial blur's settings and the renderer that blurs a reduced copy of the picture and
 * passes it on to the uber pass.
 */
#pragma once

#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// Blurs outward from a point of the screen, more with distance from it.
class MWRadialBlur : public PostProcessEffectSettings {
    BRASK_CLASS(MWRadialBlur, PostProcessEffectSettings)

public:
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    // The centre of the blur; 0.5 on both axes is the middle of the screen.
    FloatParameter m_RadialBlurX{0.5f};
    FloatParameter m_RadialBlurY{0.5f};
    FloatParameter m_RadialBlurOffset{0.1f, 0.0f};
    // Reaches the uber pass only, so it has no effect on the blurred texture itself.
    FloatParameter m_RadialBlurRange{1.0f, 0.0f};
    IntParameter m_RadialBlurCount{6};
    IntParameter m_RadialBlurDownSample{1};  ///< A right shift of the screen's size.
};

class MWRadialBlurRenderer : public PostProcessEffectRenderer<MWRadialBlur> {
public:
    void Render(PostProcessRenderContext& context) override;

    /// The size of the blurred texture.
    static std::pair<int, int> BlurSize(int width, int height, int downSample);

private:
    engine::ShaderName m_Temp = "_Temp_MWRadialBlur";
    engine::ShaderName m_RadialBlurX = "_RadialBlurX";
    engine::ShaderName m_RadialBlurY = "_RadialBlurY";
    engine::ShaderName m_RadialBlurOffset = "_RadialBlurOffset";
    engine::ShaderName m_RadialBlurCount = "_RadialBlurCount";
    engine::ShaderName m_RadialBlurTexMW = "_RadialBlurTexMW";
    // These four are set as globals for the uber pass, under other names than those on the blur's
    // material, so the two sets do not get in each other's way.
    engine::ShaderName m_RadialBlurOffsetUber = "_RadialBlurOffset_Uber";
    engine::ShaderName m_RadialBlurRangeUber = "_RadialBlurRange_Uber";
    engine::ShaderName m_RadialBlurXUber = "_RadialBlurX_Uber";
    engine::ShaderName m_RadialBlurYUber = "_RadialBlurY_Uber";
};

}  // namespace PostProcessing

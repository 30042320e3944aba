/*
 * Blurs the picture into a reduced temporary with a shader of its own, then hands that texture to
 * the uber pass together with the centre, offset and range. The blur's values sit on its material,
 * while the uber pass gets globals under separate names. The temporary outlives Render, because
 * the uber pass reads it later.
 */
#include "render/post/effects/MWRadialBlur.h"

#include "engine/graphics/Material.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/core/RuntimeUtilities.h"

#include <algorithm>

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

namespace PostProcessing {
namespace {

const ShaderName kRadialBlurKeyword = "_RADIALBLUR";
constexpr int kLargestShift = 16;

}  // namespace

bool MWRadialBlur::IsEnabledAndSupported(PostProcessRenderContext&) {
    return enabled.value && CustomGraphicsSettings::enablePPRadialBlur;
}

// With the default shift of 1, 1920 by 1080 gives 960 by 540. A negative setting counts as 0, and
// a large one stops at 16, which takes sides under 65536 down to the floor of 1.
std::pair<int, int> MWRadialBlurRenderer::BlurSize(int width, int height, int downSample) {
    const int shift = std::clamp(downSample, 0, kLargestShift);
    return {std::max(1, width >> shift), std::max(1, height >> shift)};
}

void MWRadialBlurRenderer::Render(PostProcessRenderContext& context) {
    CommandBuffer& cmd = *context.command;
    const MWRadialBlur& blur = *settings;
    cmd.BeginSample("MWRadialBlur");
    context.uberSheet->EnableKeyword(kRadialBlurKeyword);
    PropertySheet& sheet = context.propertySheets->Get(context.resources->shaders.radialBlur);
    const auto [width, height] = BlurSize(context.width, context.height, blur.m_RadialBlurDownSample.value);
    cmd.GetTemporaryRT(m_Temp, width, height, 0, FilterMode::Bilinear);
    sheet.material->SetFloat(m_RadialBlurX, blur.m_RadialBlurX.value);
    sheet.material->SetFloat(m_RadialBlurY, blur.m_RadialBlurY.value);
    sheet.material->SetFloat(m_RadialBlurOffset, blur.m_RadialBlurOffset.value);
    // The setting is a whole number, but the shader takes it as a float.
    sheet.material->SetFloat(m_RadialBlurCount, static_cast<float>(blur.m_RadialBlurCount.value));
    // Drops values that an earlier draw left on the sheet, so that this draw takes only what was
    // set on the material.
    sheet.properties.Clear();
    RuntimeUtilities::BlitFullscreenTriangle(cmd, context.OptimalSource(), m_Temp, sheet, 0);
    context.radialBlurBufferNameID = m_Temp.Id();
    cmd.SetGlobalTexture(m_RadialBlurTexMW, m_Temp);
    // Offset and centre go to both passes and must stay in step; the range goes only to the uber
    // pass, and the count only to the blur.
    cmd.SetGlobalFloat(m_RadialBlurOffsetUber, blur.m_RadialBlurOffset.value);
    cmd.SetGlobalFloat(m_RadialBlurRangeUber, blur.m_RadialBlurRange.value);
    cmd.SetGlobalFloat(m_RadialBlurXUber, blur.m_RadialBlurX.value);
    cmd.SetGlobalFloat(m_RadialBlurYUber, blur.m_RadialBlurY.value);
    cmd.EndSample();
}

void MWRadialBlur::Describe(ClassBuilder<MWRadialBlur>& type) {
    type.Field("m_RadialBlurX", &MWRadialBlur::m_RadialBlurX, Saved | Scripted)
        .Field("m_RadialBlurY", &MWRadialBlur::m_RadialBlurY, Saved | Scripted)
        .Field("m_RadialBlurOffset", &MWRadialBlur::m_RadialBlurOffset, Saved | Scripted)
        .Field("m_RadialBlurRange", &MWRadialBlur::m_RadialBlurRange, Saved | Scripted)
        .Field("m_RadialBlurCount", &MWRadialBlur::m_RadialBlurCount, Saved | Scripted)
        .Field("m_RadialBlurDownSample", &MWRadialBlur::m_RadialBlurDownSample, Saved | Scripted);
}

}  // namespace PostProcessing

/*
 * Makes a blurred, reduced copy of the picture for depth of field and leaves its id in the
 * context, with the uber sheet's keyword turned on so that a later pass can combine it. Render
 * first sets the focus values and the blur keyword, then records two or three blits, depending on
 * the blur level. Whichever path runs, the result ends in m_BlurTex. Post quality limits both the
 * level and the size of the textures.
 */
#include "render/post/effects/MWDepthOfField.h"

#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/core/RuntimeUtilities.h"

#include <algorithm>

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;
using Halvar::SRP::eGraphicsQuality;

namespace PostProcessing {
namespace {

const ShaderName kDofKeyword = "_DOF";
// Indexed by the numeric value of BokehBlurLevel in Render, so the order has to follow that enum.
const ShaderName kBlurKeywords[] = {"_BOKEHBLUR_HIGH", "_BOKEHBLUR_MEDIUM", "_BOKEHBLUR_LOW"};

}  // namespace

bool MWDepthOfField::IsEnabledAndSupported(PostProcessRenderContext&) {
    // Written whether the effect is on or off, so turning it off clears the shared flag as well.
    CustomGraphicsSettings::m_IsDofOn = enabled.value;
    return enabled.value;
}

void DepthOfFieldRenderer::Init() {
    m_BlurTex = "_BlurTex";
    m_BlurTempTex = "_BlurTempTex";
    m_DofParams = "_DofParams";
    m_DofTexelScale = "_DofTexelScale";
}

// Low and medium post quality dictate the level; the effect's own setting counts only at other
// qualities.
BokehBlurLevel DepthOfFieldRenderer::BlurLevel() const {
    switch (CustomGraphicsSettings::ppQuality) {
        case eGraphicsQuality::Low:
            return BokehBlurLevel::Low;
        case eGraphicsQuality::Medium:
            return BokehBlurLevel::Medium;
        default:
            return settings->bokehBlur.value;
    }
}

void DepthOfFieldRenderer::Render(PostProcessRenderContext& context) {
    const MWDepthOfField& dof = *settings;
    // No radius means no blur: leaving before the keyword is set keeps the uber sheet from
    // expecting a blurred texture.
    if (dof.bokehRadius.value == 0) {
        return;
    }
    CommandBuffer& cmd = *context.command;
    PropertySheet& sheet = context.propertySheets->Get(context.resources->shaders.depthOfField);
    // The shader gets the reciprocal, so the floor avoids a division by 0; a range of 0 yields
    // about 10000.
    const float range = std::max(dof.focusRange.value, k_NarrowestFocusRange);
    sheet.material->SetVector(m_DofParams,
                              {dof.focusDistance.value, 1 / range, dof.bokehRadius.value, dof.nearBlend.value});
    context.uberSheet->EnableKeyword(kDofKeyword);
    const BokehBlurLevel level = BlurLevel();
    // Sets all three each time, on or off, so the level of an earlier frame does not stay enabled
    // beside the new one.
    for (int i = 0; i < 3; ++i) {
        sheet.material->SetKeyword(kBlurKeywords[i], i == static_cast<int>(level));
    }

    cmd.BeginSample("DepthOfField");
    // For 1920 by 1080 the blur works at 960x540, or at 480x270 on low quality.
    const int shift = CustomGraphicsSettings::ppQuality == eGraphicsQuality::Low ? 2 : 1;
    // The disc's radius is measured at half size, whatever size the blur has.
    sheet.material->SetFloat(m_DofTexelScale, shift == 2 ? 0.5f : 1.0f);
    const int width = std::max(1, context.width >> shift);
    const int height = std::max(1, context.height >> shift);
    cmd.GetTemporaryRT(m_BlurTex, width, height, 0, FilterMode::Bilinear);
    cmd.GetTemporaryRT(m_BlurTempTex, width, height, 0, FilterMode::Bilinear);
    sheet.properties.Clear();
    // High adds a third blit, so it starts in m_BlurTex; the shorter path starts in the temporary
    // one. A pass thus never reads the texture it writes, and both finish in m_BlurTex.
    if (level == BokehBlurLevel::High) {
        RuntimeUtilities::BlitFullscreenTriangle(cmd, context.OptimalSource(), m_BlurTex, sheet, DownSampleCoc);
        RuntimeUtilities::BlitFullscreenTriangle(cmd, m_BlurTex, m_BlurTempTex, sheet, BokehBlur0);
        RuntimeUtilities::BlitFullscreenTriangle(cmd, m_BlurTempTex, m_BlurTex, sheet, PostBlur);
    } else {
        RuntimeUtilities::BlitFullscreenTriangle(cmd, context.OptimalSource(), m_BlurTempTex, sheet, DownSampleCoc);
        RuntimeUtilities::BlitFullscreenTriangle(cmd, m_BlurTempTex, m_BlurTex, sheet, BokehBlur0);
    }
    // Only the scratch texture is released here. m_BlurTex has to outlive this call, because its
    // id is handed on through the context.
    context.depthOfFieldBufferNameID = m_BlurTex.Id();
    cmd.ReleaseTemporaryRT(m_BlurTempTex);
    cmd.EndSample();
}

void MWDepthOfField::Describe(ClassBuilder<MWDepthOfField>& type) {
    type.Field("focusDistance", &MWDepthOfField::focusDistance, Saved | Scripted)
        .Field("focusRange", &MWDepthOfField::focusRange, Saved | Scripted)
        .Field("bokehRadius", &MWDepthOfField::bokehRadius, Saved | Scripted)
        .Field("nearBlend", &MWDepthOfField::nearBlend, Saved | Scripted)
        .Field("bokehBlur", &MWDepthOfField::bokehBlur, Saved | Scripted);
}

}  // namespace PostProcessing

/*
 * Extracts the bright parts of the picture into a small texture, shrinks that step by step, then
 * blends the levels back up into one glow texture. Render publishes the result as a global texture
 * and turns on the uber sheet's bloom keyword, so the glow is combined with the picture elsewhere.
 * Post quality decides the starting size and the depth of the pyramid. Init has to run first,
 * because it fills in the shader names that Render uses.
 */
#include "render/post/effects/MWBloom.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/core/RuntimeUtilities.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;
using Halvar::SRP::eGraphicsQuality;

namespace PostProcessing {
namespace {

const ShaderName kBloomKeyword = "_BLOOM";

// The values are passed to the blits as pass indices, so the order has to match the passes of the
// bloom shader. The two copy entries keep Prefilter at 3 and Upsample at 4.
enum Pass { Copy, Downsample, CopyAgain, Prefilter, Upsample };

/// Screens at most this wide use a smaller offset, down to 1 at 900 pixels.
constexpr int kNarrowScreen = 1800;
// Also the divisor of the blend in Render, which works because kNarrowScreen is exactly twice
// this. If one changes alone, the full offset is no longer reached at kNarrowScreen.
constexpr int kNarrowestScreen = 900;

}  // namespace

bool MWBloom::IsEnabledAndSupported(PostProcessRenderContext&) {
    return enabled.value && CustomGraphicsSettings::enablePPBloom;
}

void MWBloomRenderer::Init() {
    m_BloomTexMW = "_BloomTexMW";
    m_BloomParams = "_BloomParams";
    m_BloomThreshold = "_BloomThreshold";
    m_BloomColor = "_BloomColor";
    for (int i = 0; i < k_MaxPyramidSize; ++i) {
        m_Pyramid[i] = {Format("_Temp_MWBloom_Down_{0}", i), Format("_Temp_MWBloom_Up_{0}", i)};
    }
}

void MWBloomRenderer::Render(PostProcessRenderContext& context) {
    // Leaves before the uber keyword is set, so a missing shader means a picture without bloom.
    if (!context.resources || !context.resources->shaders.bloom) {
        Log::Error("Can't find bloom Shader");
        return;
    }
    CommandBuffer& cmd = *context.command;
    cmd.BeginSample("MWBloom");
    context.uberSheet->EnableKeyword(kBloomKeyword);
    PropertySheet& sheet = context.propertySheets->Get(context.resources->shaders.bloom);

    const MWBloom& bloom = *settings;
    const float threshold = std::pow(bloom.m_BloomThreshold.value, 2.2f);
    // The small addend keeps the knee above 0 when the threshold or the soft knee is 0, since 0.25
    // / knee is taken below.
    const float knee = threshold * std::pow(bloom.m_BloomSoftKnee.value, 2.2f) + 0.00001f;
    float offset = bloom.m_BloomOffset.value;
    if (offset > 1 && context.width <= kNarrowScreen) {
        // At an offset of 2, a width of 1350 gives a factor of 0.5 and an offset of 1.5; 900 or
        // less gives 1. Offsets of 1 or below are left as they are.
        offset = Mathf::Lerp(
            1, offset,
            static_cast<float>(std::max(kNarrowestScreen, context.width) - kNarrowestScreen) / kNarrowestScreen);
    }
    const Vector4 params = {offset, knee, threshold, bloom.m_BloomIntensity.value};
    // For a threshold of 0.8 and a soft knee of 0.9 this is about 0.61, 0.13, 0.97 and 0.51.
    const Vector4 thresholdCurve = {threshold, threshold - knee, 2 * knee, 0.25f / knee};
    sheet.material->SetVector(m_BloomParams, params);
    sheet.material->SetVector(m_BloomThreshold, thresholdCurve);
    sheet.material->SetColor(m_BloomColor, bloom.m_BloomColor.value);
    cmd.SetGlobalVector(m_BloomParams, params);
    cmd.SetGlobalVector(m_BloomThreshold, thresholdCurve);
    cmd.SetGlobalColor(m_BloomColor, bloom.m_BloomColor.value);

    context.bloomBufferNameIDs.clear();
    const eGraphicsQuality quality = CustomGraphicsSettings::ppQuality;
    const int shift = quality == eGraphicsQuality::High ? 1 : 2;
    const auto levelSize = [&context](int levelShift) {
        // Shifting a small size can reach 0, and a texture needs at least one pixel each way.
        return std::pair{std::max(1, context.width >> levelShift), std::max(1, context.height >> levelShift)};
    };
    // Allocates a level and records its id in the context, in the order of allocation.
    const auto take = [&](ShaderName name, int levelShift) {
        const auto [width, height] = levelSize(levelShift);
        cmd.GetTemporaryRT(name, width, height, 0, FilterMode::Bilinear, context.sourceFormat);
        context.bloomBufferNameIDs.push_back(name.Id());
    };

    take(m_Pyramid[0].down, shift);
    RuntimeUtilities::BlitFullscreenTriangle(cmd, context.OptimalSource(), m_Pyramid[0].down, sheet, Prefilter);
    // Low quality stops at the prefiltered quarter-size texture, with no blur chain.
    if (quality == eGraphicsQuality::Low) {
        cmd.SetGlobalTexture(m_BloomTexMW, m_Pyramid[0].down);
        cmd.EndSample();
        return;
    }
    int levels = std::min(bloom.m_BloomIterator.value, k_MaxPyramidSize);
    if (quality == eGraphicsQuality::Medium) {
        levels = std::min(levels, 2);
    }
    // At 1920 by 1080 on High with four levels the sizes are 960x540, 480x270, 240x135 and 120x67.
    // Medium starts at 480x270 and stops at 240x135.
    for (int i = 1; i < levels; ++i) {
        take(m_Pyramid[i].down, shift + i);
        RuntimeUtilities::BlitFullscreenTriangle(cmd, m_Pyramid[i - 1].down, m_Pyramid[i].down, sheet, Downsample);
    }
    ShaderName last = levels > 0 ? m_Pyramid[levels - 1].down : m_Pyramid[0].down;
    // Climbs from the smallest level: with four, down 3 is drawn into up 2, then up 2 into up 1,
    // then up 1 into up 0. Each draw also reads the down texture of its target's size through the
    // global set just before it.
    for (int i = levels - 2; i >= 0; --i) {
        cmd.SetGlobalTexture(m_BloomTexMW, m_Pyramid[i].down);
        take(m_Pyramid[i].up, shift + i);
        RuntimeUtilities::BlitFullscreenTriangle(cmd, last, m_Pyramid[i].up, sheet, Upsample);
        cmd.ReleaseTemporaryRT(m_Pyramid[i].down);
        // Both inputs are finished with once the blit is recorded, so after the loop only the
        // first up texture is still held.
        cmd.ReleaseTemporaryRT(last);
        last = m_Pyramid[i].up;
    }
    // With a single level the loop above never runs and no up texture exists, so the prefiltered
    // one is used.
    cmd.SetGlobalTexture(m_BloomTexMW, levels > 1 ? m_Pyramid[0].up : m_Pyramid[0].down);
    cmd.EndSample();
}

void MWBloom::Describe(ClassBuilder<MWBloom>& type) {
    type.Field("m_BloomThreshold", &MWBloom::m_BloomThreshold, Saved | Scripted)
        .Field("m_BloomIntensity", &MWBloom::m_BloomIntensity, Saved | Scripted)
        .Field("m_BloomSoftKnee", &MWBloom::m_BloomSoftKnee, Saved | Scripted)
        .Field("m_BloomOffset", &MWBloom::m_BloomOffset, Saved | Scripted)
        .Field("m_BloomIterator", &MWBloom::m_BloomIterator, Saved | Scripted)
        .Field("m_BloomColor", &MWBloom::m_BloomColor, Saved | Scripted)
        .Field("m_BloomVolumnLight", &MWBloom::m_BloomVolumnLight, Saved | Scripted);
}

}  // namespace PostProcessing

/*
 * Bakes a tone curve into a look-up texture and gives that texture to the uber sheet together with
 * an exposure factor. Render compares the six curve settings with those of the last bake and calls
 * Bake only when they differ or when the texture had to be created. The exposure stays out of the
 * table, so animating it costs no bake. Release drops both the texture and the remembered
 * settings, so the next Render starts afresh.
 */
#include "render/post/effects/MWColorGrading.h"

#include "engine/graphics/Material.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/core/RuntimeUtilities.h"
#include "render/post/drivers/TimelineControl.h"

#include <cmath>

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

namespace PostProcessing {
namespace {

const ShaderName kColorGradingKeyword = "_COLORGRADING";
const ShaderName kCustomToneMapping = "TONEMAPPING_CUSTOM";
const ShaderName kLut2DParams = "_Lut2D_Params";
const ShaderName kLut2D = "_Lut2D";
const ShaderName kHueSatCon = "_HueSatCon";
const ShaderName kPostExposure = "_PostExposure";
const ShaderName kCustomToneCurve = "_CustomToneCurve";
const ShaderName kToeSegmentA = "_ToeSegmentA";
const ShaderName kToeSegmentB = "_ToeSegmentB";
const ShaderName kMidSegmentA = "_MidSegmentA";
const ShaderName kMidSegmentB = "_MidSegmentB";
const ShaderName kShoSegmentA = "_ShoSegmentA";
const ShaderName kShoSegmentB = "_ShoSegmentB";

constexpr int kBakePass = 2;

// Picks the most precise format the device supports: half float, then ten bits a channel, then
// eight.
RenderTextureFormat LutFormat() {
    if (RenderTexture::SupportsFormat(RenderTextureFormat::ARGBHalf)) {
        return RenderTextureFormat::ARGBHalf;
    }
    if (RenderTexture::SupportsFormat(RenderTextureFormat::ARGB2101010)) {
        return RenderTextureFormat::ARGB2101010;
    }
    return RenderTextureFormat::ARGB32;
}

}  // namespace

bool MWColorGrading::IsEnabledAndSupported(PostProcessRenderContext&) {
    return enabled.value && CustomGraphicsSettings::enablePPColorGrading;
}

// The order matters: Bake passes these by index to HableCurve::Init, so a swap here would feed a
// value to the wrong control.
MWColorGradingRenderer::CurveParameters MWColorGradingRenderer::CurrentCurve() const {
    const MWColorGrading& grading = *settings;
    return {grading.toneCurveToeStrength.value,      grading.toneCurveToeLength.value,
            grading.toneCurveShoulderStrength.value, grading.toneCurveShoulderLength.value,
            grading.toneCurveShoulderAngle.value,    grading.toneCurveGamma.value};
}

void MWColorGradingRenderer::CreateLut() {
    // The previous texture is destroyed first, because the handle is about to be overwritten and
    // Render also comes here when a texture exists but is not created.
    DestroyImmediate(m_InternalLdrLut.Get());
    RenderTextureDescriptor descriptor;
    // 1024 by 32: a cube of 32 steps a side laid out as 32 square tiles in a row.
    descriptor.width = k_Lut2DSize * k_Lut2DSize;
    descriptor.height = k_Lut2DSize;
    descriptor.colorFormat = LutFormat();
    // The table holds data to be read back as written, so no sRGB conversion may be applied.
    descriptor.sRGB = false;
    m_InternalLdrLut = CreateObject<RenderTexture>(descriptor);
    m_InternalLdrLut->SetName("Color Grading Strip Lut");
    m_InternalLdrLut->SetFilterMode(FilterMode::Bilinear);
    // Clamping keeps bilinear reads at the border from blending in the opposite edge.
    m_InternalLdrLut->SetWrapMode(TextureWrapMode::Clamp);
    m_InternalLdrLut->Create();
}

void MWColorGradingRenderer::Bake(PostProcessRenderContext& context) {
    CommandBuffer& cmd = *context.command;
    PropertySheet& baker = context.propertySheets->Get(context.resources->shaders.lut2DBaker);
    // Clears what an earlier bake left on the sheet, so it has to come before the keyword and the
    // vectors are set.
    baker.ClearKeywords();
    baker.properties.Clear();
    // A float, so that size / (size - 1) below is 32 / 31 and not an integer 1.
    const float size = k_Lut2DSize;
    // The middle two are half a texel across and down, 0.5 / 1024 and 0.5 / 32. The last stretches
    // the distance between the first and last texel centres, 31 / 32, to exactly 1.
    baker.properties.SetVector(kLut2DParams, {size, 0.5f / (size * size), 0.5f / size, size / (size - 1)});
    baker.properties.SetVector(kHueSatCon, {0, 1, 1, 0});
    baker.EnableKeyword(kCustomToneMapping);
    const CurveParameters curve = CurrentCurve();
    m_HableCurve.Init(curve[0], curve[1], curve[2], curve[3], curve[4], curve[5]);
    const HableCurve::Uniforms uniforms = m_HableCurve.GetUniforms();
    baker.properties.SetVector(kCustomToneCurve, uniforms.curve);
    baker.properties.SetVector(kToeSegmentA, uniforms.toeSegmentA);
    baker.properties.SetVector(kToeSegmentB, uniforms.toeSegmentB);
    baker.properties.SetVector(kMidSegmentA, uniforms.midSegmentA);
    baker.properties.SetVector(kMidSegmentB, uniforms.midSegmentB);
    baker.properties.SetVector(kShoSegmentA, uniforms.shoSegmentA);
    baker.properties.SetVector(kShoSegmentB, uniforms.shoSegmentB);
    cmd.BeginSample("HdrColorGradingLut2D");
    // The old contents need not be loaded, since the triangle covers the whole target.
    cmd.SetRenderTarget(m_InternalLdrLut, LoadAction::DontCare, StoreAction::Store);
    cmd.DrawMesh(RuntimeUtilities::fullscreenTriangle(), Matrix4x4::Identity(), baker.material, 0, kBakePass,
                 &baker.properties);
    cmd.EndSample();
}

void MWColorGradingRenderer::Render(PostProcessRenderContext& context) {
    // Each of the six is compared, so that a change that keeps their sum bakes too; a new table is always baked.
    const CurveParameters curve = CurrentCurve();
    // An empty oldParam differs from any curve, so the first call is always dirty.
    bool dirty = oldParam != curve;
    oldParam = curve;
    if (!m_InternalLdrLut || !m_InternalLdrLut->IsCreated()) {
        CreateLut();
        dirty = true;
    }
    if (dirty) {
        Bake(context);
    }

    PropertySheet& uber = *context.uberSheet;
    uber.EnableKeyword(kColorGradingKeyword);
    const float width = static_cast<float>(m_InternalLdrLut->Width());
    const float height = static_cast<float>(m_InternalLdrLut->Height());
    // The same shader name as in Bake but with another layout: texel width, texel height and the
    // last tile's index, here 1 / 1024, 1 / 32 and 31.
    uber.properties.SetVector(kLut2DParams, {1 / width, 1 / height, height - 1, 0});
    uber.properties.SetTexture(kLut2D, m_InternalLdrLut);
    // A timeline value wins only when above 0; at 0 or below the setting applies, which may itself
    // be negative.
    const float exposure = TimelineControl::TimelinePostExposure > 0 ? TimelineControl::TimelinePostExposure
                                                                     : settings->postExposure.value;
    // Stops become a multiplier: 1 gives 2, 0 gives 1 and -1 gives 0.5.
    uber.properties.SetFloat(kPostExposure, std::exp2(exposure));
}

void MWColorGradingRenderer::Release() {
    DestroyImmediate(m_InternalLdrLut.Get());
    m_InternalLdrLut = nullptr;
    // Forgets the last bake along with its texture, so both agree that nothing is baked.
    oldParam.reset();
    PostProcessEffectRenderer::Release();
}

void MWColorGrading::Describe(ClassBuilder<MWColorGrading>& type) {
    type.Field("tonemapper", &MWColorGrading::tonemapper, Saved | Scripted)
        .Field("toneCurveToeStrength", &MWColorGrading::toneCurveToeStrength, Saved | Scripted)
        .Field("toneCurveToeLength", &MWColorGrading::toneCurveToeLength, Saved | Scripted)
        .Field("toneCurveShoulderStrength", &MWColorGrading::toneCurveShoulderStrength, Saved | Scripted)
        .Field("toneCurveShoulderLength", &MWColorGrading::toneCurveShoulderLength, Saved | Scripted)
        .Field("toneCurveShoulderAngle", &MWColorGrading::toneCurveShoulderAngle, Saved | Scripted)
        .Field("toneCurveGamma", &MWColorGrading::toneCurveGamma, Saved | Scripted)
        .Field("postExposure", &MWColorGrading::postExposure, Saved | Scripted);
}

}  // namespace PostProcessing

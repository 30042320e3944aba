/*
 * Prepares the filter sheet for each photo filter and draws nothing itself. Every Render fetches
 * the sheet through FilterSheet, enables its filter's keyword, then writes settings and textures;
 * textures pass through Pick, which falls back to PhotoFilterTextures. Values go either to the
 * sheet's properties or straight to its material, depending on the filter. Enabling one keyword
 * does not disable another, so filters run on the same sheet add up unless it is reset between
 * them.
 */
#include "render/post/filters/PhotoFilters.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Vector4.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PostProcessResources.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/filters/PhotoFilterTextures.h"

using namespace engine;

namespace PostProcessing {
namespace {

// Both names are shared by the filmic grayscale and cool tone filters, which write them to the
// sheet's material; on one sheet, the later filter's values replace the earlier one's.
const ShaderName kLut2D = "_Lut2D";
const ShaderName kLutPower = "_LutPower";

// Called first in every Render, so a context without a filter sheet throws before anything has
// been changed.
PropertySheet& FilterSheet(PostProcessRenderContext& context) {
    if (!context.uberSheetFilter) {
        throw std::logic_error("A photo filter runs only in the stack's filter stage");
    }
    return *context.uberSheetFilter;
}

/// What the shader needs to read a strip table of that size.
Vector4 LutParams(const Texture& lut) {
    // A 1024 x 32 table gives (1/1024, 1/32, 31, 1). The slice count is taken from the height, so
    // a table must be as wide as its height squared.
    return {1.0f / static_cast<float>(lut.Width()), 1.0f / static_cast<float>(lut.Height()),
            static_cast<float>(lut.Height() - 1), 1};
}

/// The resources' texture, or the one the client makes when they have none.
Handle<Texture> Pick(Handle<Texture> given, PhotoFilterTextures::Kind kind) {
    // Returning here means the fallback is not even generated when the resources supply a texture.
    if (given) {
        return given;
    }
    Texture& made = PhotoFilterTextures::Get(kind);
    return Handle<Texture>(&made);
}

}  // namespace

// The one filter here that needs no texture: two colours and two numbers go to the sheet's
// properties.
void ToneGrayscaleRenderer::Render(PostProcessRenderContext& context) {
    static const ShaderName kLowKey = "_LowKeyToneColor";
    static const ShaderName kHighKey = "_HighKeyToneColor";
    static const ShaderName kStrength = "_ToneGrayscaleStrength";
    static const ShaderName kBrightness = "_Brightness";
    PropertySheet& sheet = FilterSheet(context);
    sheet.EnableKeyword("_TONE_GRAYSCALE");
    sheet.properties.SetColor(kLowKey, settings->lowkeyToneColor.value);
    sheet.properties.SetColor(kHighKey, settings->highkeyToneColor.value);
    sheet.properties.SetFloat(kStrength, settings->strength.value);
    sheet.properties.SetFloat(kBrightness, settings->brightness.value);
}

void FilmicGrayscaleRenderer::Render(PostProcessRenderContext& context) {
    static const ShaderName kNoiseST = "_NoiseTex_ST";
    static const ShaderName kNoiseTex = "_NoiseTex";
    static const ShaderName kNoiseWeight = "_NoiseWeight";
    static const ShaderName kCutOff = "_NOISE_CUT_OFF_MIN";
    static const ShaderName kInvBlend = "_NOISE_INV_BLEND";
    static const ShaderName kEnhance = "_NOISE_ENHANCE";
    using Kind = PhotoFilterTextures::Kind;
    PropertySheet& sheet = FilterSheet(context);
    sheet.EnableKeyword("_GRAYSCALE");
    const FilmicGrayscale& grey = *settings;
    Material& material = *sheet.material;
    // The raw setting goes to the shader and also picks the table below: 0 or a negative number
    // takes the overground table, 1 or more the underground one. It is not clamped, so 2 reaches
    // the shader as 2.
    material.SetInt(kLutPower, grey.overOrUnderground.value);
    material.SetTexture(kLut2D, grey.overOrUnderground.value < 1
                                    ? Pick(context.resources->GrayscaleLutOverground, Kind::GrayscaleLutOverground)
                                    : Pick(context.resources->GrayscaleLutUnderground, Kind::GrayscaleLutUnderground));
    // Tiling fills x and y, offset fills z and w; the defaults give (2, 2, 0, 0). Tiling above 1
    // relies on a texture that repeats, as the generated grain does.
    material.SetVector(kNoiseST, {grey.noiseUVTiling.value.x, grey.noiseUVTiling.value.y, grey.noiseUVOffset.value.x,
                                  grey.noiseUVOffset.value.y});
    material.SetTexture(kNoiseTex, Pick(context.resources->GrayscaleNoiseTex, Kind::GrayscaleNoiseTex));
    // The four grain controls are passed on unclamped, so any limits must come from the settings
    // or the shader.
    material.SetFloat(kNoiseWeight, grey.noiseWeight.value);
    material.SetFloat(kCutOff, grey.noiseCutOff.value);
    material.SetFloat(kInvBlend, grey.noiseInvBlend.value);
    material.SetFloat(kEnhance, grey.noiseEnhance.value);
}

void PencilSketchRenderer::Render(PostProcessRenderContext& context) {
    static const ShaderName kTex = "_PencilSketchTex";
    static const ShaderName kIntensity = "_PencilSketchIntensity";
    static const ShaderName kBrightness = "_PencilSketchBrightness";
    PropertySheet& sheet = FilterSheet(context);
    // Enabled whatever the intensity, so the default intensity of 0 still selects the sketch
    // branch of the shader.
    sheet.EnableKeyword("_PENCILSKETCH");
    sheet.properties.SetTexture(kTex,
                                Pick(context.resources->PencilSketchTex, PhotoFilterTextures::Kind::PencilSketchTex));
    sheet.properties.SetFloat(kIntensity, settings->PencilSketchIntensity.value);
    sheet.properties.SetFloat(kBrightness, settings->Brightness.value);
}

void FilmicFilterRenderer::Render(PostProcessRenderContext& context) {
    static const ShaderName kLut = "_FilmicFilterLUT";
    static const ShaderName kParams = "_FilmicFilterLUT_Params";
    static const ShaderName kMask = "_FilmicEffectMask";
    PropertySheet& sheet = FilterSheet(context);
    sheet.EnableKeyword("_FILMICFILTER");
    // Kept in a local because it is both bound and measured: the size vector then describes the
    // table really in use, even when the resources supply one of another size.
    const Handle<Texture> lut = Pick(context.resources->FilmicFilterLUT, PhotoFilterTextures::Kind::FilmicFilterLUT);
    sheet.properties.SetTexture(kLut, lut);
    sheet.properties.SetVector(kParams, LutParams(*lut));
    sheet.properties.SetTexture(kMask,
                                Pick(context.resources->FilmicEffectMask, PhotoFilterTextures::Kind::FilmicEffectMask));
}

// Follows the filmic filter's pattern under its own shader names: a table with its size vector,
// then a mask, all in the sheet's properties.
void WarmToneFilterRenderer::Render(PostProcessRenderContext& context) {
    static const ShaderName kLut = "_WarmToneFilterLUT";
    static const ShaderName kParams = "_WarmToneFilterLUT_Params";
    static const ShaderName kVignette = "_WarmToneFilterVignette";
    PropertySheet& sheet = FilterSheet(context);
    sheet.EnableKeyword("_WARMTONEFILTER");
    const Handle<Texture> lut =
        Pick(context.resources->WarmToneFilterLUT, PhotoFilterTextures::Kind::WarmToneFilterLUT);
    sheet.properties.SetTexture(kLut, lut);
    sheet.properties.SetVector(kParams, LutParams(*lut));
    sheet.properties.SetTexture(
        kVignette, Pick(context.resources->WarmToneFilterVignette, PhotoFilterTextures::Kind::WarmToneFilterVignette));
}

void CoolToneFilterRenderer::Render(PostProcessRenderContext& context) {
    PropertySheet& sheet = FilterSheet(context);
    sheet.EnableKeyword("_COOLTONEFILTER");
    // Uses the material and the shared table name, as the filmic grayscale does, and sends no size
    // vector.
    sheet.material->SetTexture(
        kLut2D, Pick(context.resources->CoolToneFilterLut, PhotoFilterTextures::Kind::CoolToneFilterLut));
    // Written even though it is 0: an underground filmic grayscale leaves 1 or more under this
    // name on the same material.
    sheet.material->SetInt(kLutPower, 0);
}

void ToneGrayscale::Describe(ClassBuilder<ToneGrayscale>& type) {
    type.Field("lowkeyToneColor", &ToneGrayscale::lowkeyToneColor, Saved | Scripted)
        .Field("highkeyToneColor", &ToneGrayscale::highkeyToneColor, Saved | Scripted)
        .Field("strength", &ToneGrayscale::strength, Saved | Scripted)
        .Field("brightness", &ToneGrayscale::brightness, Saved | Scripted);
}

// The table choice is registered as a plain number, so a script can set values other than 0 and 1;
// Render accepts them all by comparing with 1.
void FilmicGrayscale::Describe(ClassBuilder<FilmicGrayscale>& type) {
    type.Field("overOrUnderground", &FilmicGrayscale::overOrUnderground, Saved | Scripted)
        .Field("noiseWeight", &FilmicGrayscale::noiseWeight, Saved | Scripted)
        .Field("noiseUVTiling", &FilmicGrayscale::noiseUVTiling, Saved | Scripted)
        .Field("noiseUVOffset", &FilmicGrayscale::noiseUVOffset, Saved | Scripted)
        .Field("noiseCutOff", &FilmicGrayscale::noiseCutOff, Saved | Scripted)
        .Field("noiseInvBlend", &FilmicGrayscale::noiseInvBlend, Saved | Scripted)
        .Field("noiseEnhance", &FilmicGrayscale::noiseEnhance, Saved | Scripted);
}

void PencilSketch::Describe(ClassBuilder<PencilSketch>& type) {
    type.Field("PencilSketchIntensity", &PencilSketch::PencilSketchIntensity, Saved | Scripted)
        .Field("Brightness", &PencilSketch::Brightness, Saved | Scripted);
}

// These three add no parameters, so there is nothing to register; their look comes wholly from the
// textures picked above.
void FilmicFilter::Describe(ClassBuilder<FilmicFilter>&) {}
void WarmToneFilter::Describe(ClassBuilder<WarmToneFilter>&) {}
void CoolToneFilter::Describe(ClassBuilder<CoolToneFilter>&) {}

}  // namespace PostProcessing

/*
 * Hands a mask and a scaled tint to the uber sheet and draws nothing itself, so the vignette
 * appears only when something is drawn with that sheet.
 */
#include "render/post/effects/MWVignette.h"

#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"

using namespace engine;

namespace PostProcessing {
namespace {

const ShaderName kVignetteKeyword = "_VIGNETTE";
const ShaderName kVignetteMask = "_Vignette_Mask";
const ShaderName kVignetteColor = "_Vignette_Color";

}  // namespace

void MWVignetteRenderer::Render(PostProcessRenderContext& context) {
    const MWVignette& vignette = *settings;
    // Leaves before the keyword is enabled, so a missing mask leaves the sheet untouched.
    if (!vignette.texture.value) {
        return;
    }
    PropertySheet& uber = *context.uberSheet;
    uber.EnableKeyword(kVignetteKeyword);
    uber.properties.SetTexture(kVignetteMask, vignette.texture.value);
    const Color tint = vignette.color.value;
    const float amount = vignette.intensity.value;
    // Intensity scales alpha along with the colour: the default black at intensity 0.5 becomes (0,
    // 0, 0, 0.5).
    uber.properties.SetColor(kVignetteColor, {tint.r * amount, tint.g * amount, tint.b * amount, tint.a * amount});
}

void MWVignette::Describe(ClassBuilder<MWVignette>& type) {
    type.Field("color", &MWVignette::color, Saved | Scripted)
        .Field("intensity", &MWVignette::intensity, Saved | Scripted)
        .Field("texture", &MWVignette::texture, Saved | Scripted);
}

}  // namespace PostProcessing

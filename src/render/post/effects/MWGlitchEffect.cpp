/*
 * Feeds the glitch effect to the uber pass without drawing anything itself: each render moves the
 * effect's clock forward, packs the settings into two vectors on the uber sheet and switches on
 * the keyword there.
 */
#include "render/post/effects/MWGlitchEffect.h"

#include "engine/scene/Time.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

namespace PostProcessing {
namespace {

const ShaderName kGlitchKeyword = "_GLITCHEFFECT";
const ShaderName kGlitchParams = "_GlitchParams";
const ShaderName kGlitchParams2 = "_GlitchParams2";

}  // namespace

bool MWGlitchEffect::IsEnabledAndSupported(PostProcessRenderContext&) {
    // An intensity of 0 does not switch the effect off; only the flag and the graphics setting
    // count.
    return enabled.value && CustomGraphicsSettings::enablePPGlitchEffect;
}

void MWGlitchEffectRenderer::Render(PostProcessRenderContext& context) {
    // The clock moves only here, so it stands still in frames that do not render the effect.
    const float time = m_Time.Advance(Time::DeltaTime());
    const MWGlitchEffect& glitch = *settings;
    PropertySheet& uber = *context.uberSheet;
    uber.EnableKeyword(kGlitchKeyword);
    // A time of 4 at the default speed of 0.5 puts 2 in x.
    uber.properties.SetVector(kGlitchParams,
                              {time * glitch.Speed.value, glitch.Amount.value, glitch.GlitchEffectIntensity.value, 0});
    uber.properties.SetVector(kGlitchParams2, {glitch.BlockScaleX.value, glitch.BlockScaleY.value, 0, 0});
}

void MWGlitchEffect::Describe(ClassBuilder<MWGlitchEffect>& type) {
    type.Field("GlitchEffectIntensity", &MWGlitchEffect::GlitchEffectIntensity, Saved | Scripted)
        .Field("Speed", &MWGlitchEffect::Speed, Saved | Scripted)
        .Field("Amount", &MWGlitchEffect::Amount, Saved | Scripted)
        .Field("BlockScaleX", &MWGlitchEffect::BlockScaleX, Saved | Scripted)
        .Field("BlockScaleY", &MWGlitchEffect::BlockScaleY, Saved | Scripted);
}

}  // namespace PostProcessing

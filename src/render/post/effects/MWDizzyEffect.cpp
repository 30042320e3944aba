/*
 * Advances the effect's clock and packs the time, intensity and offset into one vector for the
 * uber sheet, whose dizzy keyword it turns on. No draw is recorded here.
 */
#include "render/post/effects/MWDizzyEffect.h"

#include "engine/scene/Time.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

namespace PostProcessing {
namespace {

const ShaderName kDizzyKeyword = "_DIZZYEFFECT";
const ShaderName kDizzyParams = "_DizzyParams";

}  // namespace

bool MWDizzyEffect::IsEnabledAndSupported(PostProcessRenderContext&) {
    return enabled.value && CustomGraphicsSettings::enablePPDizzyEffect;
}

void MWDizzyEffectRenderer::Render(PostProcessRenderContext& context) {
    // Fed with the frame's delta time, so the sway follows elapsed time and not the number of
    // frames. It stands still while the effect is not rendered.
    const float time = m_Time.Advance(Time::DeltaTime());
    const MWDizzyEffect& dizzy = *settings;
    PropertySheet& uber = *context.uberSheet;
    uber.EnableKeyword(kDizzyKeyword);
    // Speed scales the clock's value: at a time of 10, a speed of 0.5 sends 5.
    uber.properties.SetVector(kDizzyParams,
                              {time * dizzy.Speed.value, dizzy.DizzyEffectIntensity.value, dizzy.Offset.value, 0});
}

void MWDizzyEffect::Describe(ClassBuilder<MWDizzyEffect>& type) {
    type.Field("DizzyEffectIntensity", &MWDizzyEffect::DizzyEffectIntensity, Saved | Scripted)
        .Field("Speed", &MWDizzyEffect::Speed, Saved | Scripted)
        .Field("Offset", &MWDizzyEffect::Offset, Saved | Scripted);
}

}  // namespace PostProcessing

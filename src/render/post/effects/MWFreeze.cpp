/*
 * Prepares the freeze effect for the uber pass: it switches on the uber keyword, copies the
 * picture into a half-size temporary and publishes that copy and the intensity as globals. The
 * temporary is not released here, since the uber pass still has to read it.
 */
#include "render/post/effects/MWFreeze.h"

#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"

#include <algorithm>

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

namespace PostProcessing {
namespace {

const ShaderName kFreezeKeyword = "_FREEZE";

}  // namespace

bool MWFreeze::IsEnabledAndSupported(PostProcessRenderContext&) {
    return enabled.value && CustomGraphicsSettings::enablePPFreeze && m_freezeIntensity.value != 0;
}

void MWFreezeRenderer::Render(PostProcessRenderContext& context) {
    CommandBuffer& cmd = *context.command;
    cmd.BeginSample("MWFreeze");
    context.uberSheet->EnableKeyword(kFreezeKeyword);
    // Halving is whole-number division, so 1920 by 1080 gives 960 by 540, and a side of 1 would
    // give 0 without the floor of 1.
    cmd.GetTemporaryRT(m_Temp, std::max(1, context.width / 2), std::max(1, context.height / 2), 0,
                       FilterMode::Bilinear);
    // The uber pass reads the picture from here, blurred by the smaller size.
    cmd.Blit(context.source, m_Temp);
    context.freezeBufferNameID = m_Temp.Id();
    cmd.SetGlobalTexture(m_FreezeTexMW, m_Temp);
    cmd.SetGlobalFloat(m_FreezeIntensityUber, settings->m_freezeIntensity.value);
    cmd.EndSample();
}

void MWFreeze::Describe(ClassBuilder<MWFreeze>& type) {
    type.Field("m_freezeIntensity", &MWFreeze::m_freezeIntensity, Saved | Scripted);
}

}  // namespace PostProcessing

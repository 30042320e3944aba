/*
 * Switches on the black screen keyword of the shared uber sheet and hands its material an amount
 * and a colour. Nothing is drawn here; the values only take effect when the uber sheet is used for
 * a draw.
 */
#include "render/post/effects/MWBlackScreen.h"

#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"

using namespace engine;

namespace PostProcessing {
namespace {

const ShaderName kBlackScreenKeyword = "_BLACKSCREEN";
const ShaderName kBlackScreenPercent = "_BlackScreenPercent";
const ShaderName kBlackScreenColor = "_BlackScreenColor";

}  // namespace

void MWBlackScreenRenderer::Render(PostProcessRenderContext& context) {
    CommandBuffer& cmd = *context.command;
    cmd.BeginSample("MWBlackScreen");
    PropertySheet& uber = *context.uberSheet;
    uber.EnableKeyword(kBlackScreenKeyword);
    // Read from the settings on each call, so a change shows the next time the effect renders.
    uber.material->SetFloat(kBlackScreenPercent, settings->m_BlackScreenPercent.value);
    uber.material->SetColor(kBlackScreenColor, settings->m_BlackScreenColor.value);
    cmd.EndSample();
}

void MWBlackScreen::Describe(ClassBuilder<MWBlackScreen>& type) {
    type.Field("m_BlackScreenPercent", &MWBlackScreen::m_BlackScreenPercent, Saved | Scripted)
        .Field("m_BlackScreenColor", &MWBlackScreen::m_BlackScreenColor, Saved | Scripted);
}

}  // namespace PostProcessing

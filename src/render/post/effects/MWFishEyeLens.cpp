/*
 * Copies two lens settings onto the material of the effect's own shader sheet, leaving the uber
 * sheet alone and recording no draw.
 */
#include "render/post/effects/MWFishEyeLens.h"

#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"

using namespace engine;

namespace PostProcessing {

void MWFishEyeLensRenderer::Render(PostProcessRenderContext& context) {
    CommandBuffer& cmd = *context.command;
    cmd.BeginSample("MWFishEyeLens");
    PropertySheet& sheet = context.propertySheets->Get(k_ShaderName);
    // The bare m_Distortion names the shader property, while the settings member of the same name
    // holds the value; m_Lerp works alike.
    sheet.material->SetFloat(m_Distortion, settings->m_Distortion.value);
    sheet.material->SetFloat(m_Lerp, settings->m_Lerp.value);
    cmd.EndSample();
}

void MWFishEyeLens::Describe(ClassBuilder<MWFishEyeLens>& type) {
    type.Field("m_Distortion", &MWFishEyeLens::m_Distortion, Saved | Scripted)
        .Field("m_Lerp", &MWFishEyeLens::m_Lerp, Saved | Scripted);
}

}  // namespace PostProcessing

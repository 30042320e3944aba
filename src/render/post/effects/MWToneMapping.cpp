/*
 * Turns tone mapping on with a keyword and one number recorded on the command buffer, where the
 * vignette writes to the uber sheet instead.
 */
#include "render/post/effects/MWToneMapping.h"

#include "render/post/core/PostProcessRenderContext.h"

using namespace engine;

namespace PostProcessing {
namespace {

const ShaderName kToneMappingKeyword = "_TONEMAPPING";

}  // namespace

void MWToneMappingRenderer::Render(PostProcessRenderContext& context) {
    CommandBuffer& cmd = *context.command;
    cmd.BeginSample("MWToneMapping");
    // Nothing switches it off again.
    cmd.EnableShaderKeyword(kToneMappingKeyword);
    // The setting is sent as it stands; it is neither inverted nor clamped here.
    cmd.SetGlobalFloat(m_HDRAdaptedLum, settings->m_HDRAdaptedLumReverse.value);
    cmd.EndSample();
}

void MWToneMapping::Describe(ClassBuilder<MWToneMapping>& type) {
    type.Field("m_HDRAdaptedLumReverse", &MWToneMapping::m_HDRAdaptedLumReverse, Saved | Scripted);
}

}  // namespace PostProcessing

/*
 * Gives passes the shared means to choose their targets and clearing, and to draw and copy. The
 * configure methods only store values: the renderer reads them when it binds the pass's targets,
 * and `Blit` reads the clear values when it is called.
 */
#include "render/pipeline/ScriptableRenderPass.h"

#include "render/pipeline/ScriptableRenderer.h"

using namespace engine;

namespace Halvar::SRP {

// Sets both flags, so the renderer binds these attachments and not the camera's. They stay set in
// later frames, as nothing here resets them.
void ScriptableRenderPass::ConfigureTarget(RenderTarget colorAttachment, RenderTarget depthAttachment) {
    overrideCameraTarget = true;
    hasCameraTarget = true;
    m_ColorAttachment = colorAttachment;
    m_DepthAttachment = depthAttachment;
}

void ScriptableRenderPass::ConfigureClear(ClearFlag clearFlag, const Color& clearColor) {
    m_ClearFlag = clearFlag;
    m_ClearColor = clearColor;
}

DrawSettings ScriptableRenderPass::CreateDrawRendererSettings(SortFlags sortFlags, PerObjectData rendererConfiguration,
                                                              bool supportsDynamicBatching) const {
    return {.passTags = m_ShaderPassNames,
            .sorting = sortFlags,
            .perObjectData = rendererConfiguration,
            .instancing = true,
            .dynamicBatching = supportsDynamicBatching};
}

void ScriptableRenderPass::Blit(CommandBuffer& cmd, RenderTarget source, RenderTarget destination,
                                Handle<Material> material, int passIndex) const {
    // Binding through the renderer notes `destination` as the active target, so a following pass
    // with other targets binds its own again. The camera target as depth selects the binding
    // without a separate depth.
    ScriptableRenderer::SetRenderTarget(cmd, destination, RenderTarget::CameraTarget(), m_ClearFlag, m_ClearColor);
    cmd.Blit(source, destination, material, passIndex);
}

}  // namespace Halvar::SRP

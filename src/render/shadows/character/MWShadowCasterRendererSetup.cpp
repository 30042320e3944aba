/*
 * Queues the passes of a light camera, adding the shadow pass only when its own Setup reports
 * something to draw.
 */
#include "render/shadows/character/MWShadowCasterRendererSetup.h"

#include "render/pipeline/ScriptableRenderer.h"
#include "render/pipeline/ShaderSwitches.h"

using namespace engine;

namespace Halvar::SRP {

void MWShadowCasterRendererSetup::Init() {
    // Sets the flag while testing it, so the passes are made at the first enabled Setup. This
    // object keeps owning them; the renderer gets bare pointers.
    if (std::exchange(m_Initialized, true)) {
        return;
    }
    m_SetupForwardRenderingPass = std::make_unique<SetupForwardRenderingPass>();
    m_ShadowCasterPass = std::make_unique<MWShadowCasterPass>();
}

void MWShadowCasterRendererSetup::Setup(ScriptableRenderer& renderer, RenderingData& renderingData) {
    if (!enableUniqShadow) {
        return;
    }
    Init();
    // Drops what was queued before, so that only the passes added below remain.
    renderer.Clear();
    renderer.EnqueuePass(m_SetupForwardRenderingPass.get());
    if (m_ShadowCasterPass->Setup(RenderTextureSize, renderingData, renderingData.cullResults,
                                  renderingData.shadowData)) {
        renderer.EnqueuePass(m_ShadowCasterPass.get());
        // Stays untouched when there is no map, so receivers are not switched to one that was
        // never drawn.
        ShadowProctector::SetLocalShadowPassEnable(true);
    }
}

void MWShadowCasterRendererSetup::Describe(ClassBuilder<MWShadowCasterRendererSetup>& type) {
    type.Field("enableUniqShadow", &MWShadowCasterRendererSetup::enableUniqShadow, Saved)
        .Field("RenderTextureSize", &MWShadowCasterRendererSetup::RenderTextureSize, Saved);
}

}  // namespace Halvar::SRP

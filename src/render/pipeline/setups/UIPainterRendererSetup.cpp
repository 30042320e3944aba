/*
 * Queues forward setup and then a blit that is handed the painting, but only for a camera with a
 * target texture; for other cameras it queues nothing and leaves the blit pass unset.
 */
#include "render/pipeline/setups/UIPainterRendererSetup.h"

#include "render/pipeline/ScriptableRenderer.h"

using namespace engine;

namespace Halvar::SRP {

void UIPainterRendererSetup::Setup(ScriptableRenderer& renderer, RenderingData& renderingData) {
    if (renderingData.cameraData.camera->TargetTexture()) {
        renderer.EnqueuePass(&m_SetupForwardRenderingPass);
        m_UIPainterFinalBlitPass.Setup(rt);
        renderer.EnqueuePass(&m_UIPainterFinalBlitPass);
    }
}

void UIPainterRendererSetup::Describe(ClassBuilder<UIPainterRendererSetup>& type) {
    type.Field("rt", &UIPainterRendererSetup::rt, Saved);
}

}  // namespace Halvar::SRP

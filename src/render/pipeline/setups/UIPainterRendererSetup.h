#pragma once

#include "render/pipeline/HVRendererSetup.h"
#include "render/pipeline/passes/FinishingPasses.h"
#include "render/pipeline/passes/SetupForwardRenderingPass.h"

namespace Halvar::SRP {

/// Makes a camera with a target texture keep a painting up to date, and show it there. It draws no renderers.
class UIPainterRendererSetup : public HVRendererSetup {
    BRASK_CLASS(UIPainterRendererSetup, HVRendererSetup)

public:
    void Setup(ScriptableRenderer& renderer, RenderingData& renderingData) override;

    engine::Handle<engine::RenderTexture> rt;  ///< The painting.

private:
    SetupForwardRenderingPass m_SetupForwardRenderingPass;
    UIPainterFinalBlitPass m_UIPainterFinalBlitPass;
};

}  // namespace Halvar::SRP

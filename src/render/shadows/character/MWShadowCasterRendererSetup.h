#pragma once

#include "render/pipeline/HVRendererSetup.h"
#include "render/pipeline/passes/SetupForwardRenderingPass.h"
#include "render/shadows/character/MWShadowCasterPass.h"

#include <memory>

namespace Halvar::SRP {

/// The passes of a character's light camera: its own shadow map, and nothing else. It draws only while
/// `enableUniqShadow` is on, and then switches the character shadow on for the rest of the frame.
class MWShadowCasterRendererSetup : public HVRendererSetup {
    BRASK_CLASS(MWShadowCasterRendererSetup, HVRendererSetup)

public:
    /// Makes the passes, once.
    void Init();
    void Setup(ScriptableRenderer& renderer, RenderingData& renderingData) override;

    bool enableUniqShadow = false;
    int RenderTextureSize = 1024;  ///< The map's side, in texels.

private:
    std::unique_ptr<SetupForwardRenderingPass> m_SetupForwardRenderingPass;
    std::unique_ptr<MWShadowCasterPass> m_ShadowCasterPass;
    bool m_Initialized = false;
};

}  // namespace Halvar::SRP

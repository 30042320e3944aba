#pragma once

#include "render/pipeline/HVRendererSetup.h"
#include "render/pipeline/passes/ForwardPasses.h"
#include "render/pipeline/passes/SetupConstanstPass.h"
#include "render/pipeline/passes/SetupForwardRenderingPass.h"

namespace Halvar::SRP {

/// For the camera of a planar reflection: opaque things only, lit and without shadows, straight into its target.
class ReflectionRendererSetup : public IRendererSetup {
public:
    void Setup(ScriptableRenderer& renderer, RenderingData& renderingData) override;

private:
    SetupForwardRenderingPass m_SetupForwardRenderingPass;
    SetupConstanstPass m_SetupConstants;
    RenderOpaqueForwardPass m_RenderOpaqueForwardPass;
};

}  // namespace Halvar::SRP

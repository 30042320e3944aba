#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

namespace Halvar::SRP {

/// Softens skin with a separable blur after the transparent objects. Skin is what writes `k_SkinStencilBit`. Its
/// destination replaces the camera's colour for every later pass of the camera.
class SeparableSubsurfaceScatterPass : public ScriptableRenderPass {
public:
    static constexpr std::string_view PASS_TAG = "Separable Subsurface Scatter Pass";
    static constexpr int k_SkinStencilBit = 32;
    /// Of the screen's size, at which a high quality scene blurs.
    static constexpr double k_HighQualityScale = 0.7;
    static inline const engine::ShaderName k_SceneTex = "_SSSSSceneTex";

    SeparableSubsurfaceScatterPass();

    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
               RenderTargetHandle depthHandle, RenderTargetHandle destination);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

    RenderTargetHandle colorAttachmentHandle;
    RenderTargetHandle colorDstAttachmentHandle;
    RenderTargetHandle depthAttachmentHandle;

private:
    engine::ShaderName m_StencilRT = "_SSSSStencilTex";
    engine::ShaderName m_TempRT;
    engine::ShaderName m_Temp2RT;
};

}  // namespace Halvar::SRP

#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

namespace PostProcessing {
class PostProcessRenderContext;
}

namespace Halvar::SRP {

/// Brings a finished picture to the camera's target, and encodes it if that is the window.
class FinalBlitPass : public ScriptableRenderPass {
public:
    /// To the camera's target.
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
               bool isClearTarget);
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
               engine::RenderTarget target);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

private:
    static constexpr std::string_view k_FinalBlitTag = "Final Blit Pass";

    RenderTargetHandle colorAttachmentHandle;
    engine::RenderTarget destination;
    bool isClearRenderTarget = false;
};

/// Runs the camera's post effects.
class TransparentPostProcessPass : public ScriptableRenderPass {
public:
    void Setup(PostProcessing::PostProcessRenderContext* postProcessRenderContext,
               const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
               RenderTargetHandle depthHandle, engine::RenderTarget target, bool flipResult);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

private:
    RenderTargetHandle colorAttachmentHandle;
    RenderTargetHandle depthAttachmentHandle;
    PostProcessing::PostProcessRenderContext* postContext = nullptr;  ///< The renderer's.
    engine::RenderTarget destination;
    bool flip = false;
};

/// Lays a UI that was drawn into a texture over the game's picture.
class UIPostProcessPass : public ScriptableRenderPass {
public:
    /// `needclearTarget` has it clear the target first if no game camera has drawn there.
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
               engine::RenderTarget target, bool needclearTarget);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

private:
    RenderTargetHandle colorAttachmentHandle;
    engine::RenderTarget destination;
    bool m_needClearTarget = false;
};

/// Adds this frame's stroke to a painting, and shows the painting in the camera's target texture.
class UIPainterFinalBlitPass : public ScriptableRenderPass {
public:
    /// For one frame.
    void Setup(engine::Handle<engine::RenderTexture> rt) { m_RT = rt; }

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

private:
    static constexpr std::string_view PASS_TAG = "UI Painter Final Blit Pass";

    engine::ShaderName m_BlitTempRT = "BlitTempRT";
    engine::Handle<engine::RenderTexture> m_RT;
};

}  // namespace Halvar::SRP

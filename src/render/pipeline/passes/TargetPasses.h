#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

namespace Halvar::SRP {

/// Releases the temporary that the handle names, if it names one, and makes it name the camera target.
void ReleaseHandle(engine::CommandBuffer& cmd, RenderTargetHandle& handle);

/// `base` as a depth texture.
engine::RenderTextureDescriptor DepthDescriptor(engine::RenderTextureDescriptor base, int depthBits);

/// Takes a camera's colour and depth targets for the frame.
class CreateRenderTexturesPass : public ScriptableRenderPass {
public:
    static constexpr int MSAA_COUNT = 4;

    /// `fetchbuffer` adds the target of a `FetchRenderPass` to the colour target.
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
               RenderTargetHandle depthHandle, bool enableFSAA, bool fetchbuffer, bool onlydepth);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

    /// A lasting texture, which the caller destroys.
    static engine::Handle<engine::RenderTexture> createRT(int id, int width, int height);

private:
    static constexpr std::string_view PASS_NAME = "CreateRT";

    RenderTargetHandle colorAttachmentHandle;
    RenderTargetHandle depthAttachmentHandle;
    bool enableAA = false;
    bool bfetchbuffer = false;
    bool bonlydepth = false;
};

/// Takes a colour target for a picture that needs no depth: the UI's, or the post effects' result.
class CreateUIRenderTexturesPass : public ScriptableRenderPass {
public:
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle handle,
               engine::RenderTextureFormat rt, bool fetchbuffer);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

private:
    static constexpr std::string_view k_CreateUIRenderTextureTag = "Create UI Render Texture";

    RenderTargetHandle colorHandle;
    engine::RenderTextureFormat rtformat = engine::RenderTextureFormat::ARGB32;
    bool bfetchbuffer = false;
};

/// Clears whatever is bound.
class ClearRenderTargetPass : public ScriptableRenderPass {
public:
    void Setup(bool clearDepth, bool clearColor, const engine::Color& backgroundColor);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

private:
    static constexpr std::string_view k_Tag = "Clear Render Target";

    bool b_ClearDepth = false;
    bool b_ClearColor = false;
    engine::Color m_BackgroundColor;
};

}  // namespace Halvar::SRP

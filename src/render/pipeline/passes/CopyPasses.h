#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

namespace Halvar::SRP {

// A copy takes its destination when it runs and gives it up after the camera, so each use needs its own `Setup`.

/// Copies the opaque picture, scaled down as the camera asks.
class CopyColorPass : public ScriptableRenderPass {
public:
    void Setup(RenderTargetHandle sourceHandle, RenderTargetHandle destinationHandle);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

private:
    RenderTargetHandle source;
    RenderTargetHandle destination;
};

/// Copies the picture with its transparent things, for the effects that distort it.
class CopyTransparentColorPass : public ScriptableRenderPass {
public:
    void Setup(RenderTargetHandle sourceHandle, RenderTargetHandle destinationHandle);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

private:
    RenderTargetHandle source;
    RenderTargetHandle destination;
};

/// Copies one depth texture into another.
class CopyDepthPass : public ScriptableRenderPass {
public:
    /// Without `createRT` the destination is somebody else's.
    void Setup(RenderTargetHandle sourceHandle, RenderTargetHandle destinationHandle, bool flip, bool createRT);
    void CreateRT(engine::CommandBuffer& cmd, const RenderingData& renderingData) const;

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

private:
    static constexpr std::string_view k_DepthCopyTag = "Depth Copy";

    bool mFlip = false;
    bool mNeedCreatRT = false;
    RenderTargetHandle source;
    RenderTargetHandle destination;
};

/// Copies a depth texture into the camera target's depth, so that what is drawn there later is hidden correctly.
class SceneViewDepthCopyPass : public ScriptableRenderPass {
public:
    void Setup(RenderTargetHandle sourceHandle);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

private:
    static constexpr std::string_view k_CopyDepthToCameraTag = "Copy Depth to Camera";

    RenderTargetHandle source;
};

/// Resolves multisampled colour into a plain target. Shaders go on reading the multisampled depth.
class ResolveFSAAPass : public ScriptableRenderPass {
public:
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
               RenderTargetHandle fsaaColorHandle, RenderTargetHandle depthHandle, RenderTargetHandle fsaaDepthHandle);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

private:
    static constexpr std::string_view PASS_NAME = "ResolveFSAA";

    RenderTargetHandle colorAttachmentHandle;
    RenderTargetHandle depthAttachmentHandle;
    RenderTargetHandle fsaaColorAttachmentHandle;
    RenderTargetHandle fsaaDepthAttachmentHandle;
};

}  // namespace Halvar::SRP

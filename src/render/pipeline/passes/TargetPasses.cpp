/*
 * Takes the temporary textures that a camera draws into, gives them back at the end, and clears
 * the bound target. Setup stores the parameters, Execute records the commands that take the
 * textures, and FrameCleanup records the releases in the buffer it is given. A handle that names
 * the camera target stands for a texture that is not taken or released here. Releasing puts a
 * handle in that state, so Setup has to run again before the next Execute.
 */
#include "render/pipeline/passes/TargetPasses.h"

#include "render/pipeline/passes/FetchRenderPass.h"

#include <string>

using namespace engine;

namespace Halvar::SRP {
namespace {

/// With a stencil.
constexpr int kFullDepthBits = 24;

}  // namespace

// The reset makes a second call with the same handle do nothing, so its texture is not released
// twice.
void ReleaseHandle(CommandBuffer& cmd, RenderTargetHandle& handle) {
    if (!handle.IsCameraTarget()) {
        cmd.ReleaseTemporaryRT(handle.id);
        handle = RenderTargetHandle::CameraTarget;
    }
}

// Works on its own copy of `base`, so size and sample count carry over and the caller's descriptor
// stays as it was.
RenderTextureDescriptor DepthDescriptor(RenderTextureDescriptor base, int depthBits) {
    base.colorFormat = RenderTextureFormat::Depth;
    base.depthBufferBits = depthBits;
    return base;
}

void CreateRenderTexturesPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                                     RenderTargetHandle depthHandle, bool enableFSAA, bool fetchbuffer,
                                     bool onlydepth) {
    descriptor = baseDescriptor;
    colorAttachmentHandle = colorHandle;
    depthAttachmentHandle = depthHandle;
    enableAA = enableFSAA;
    bfetchbuffer = fetchbuffer;
    bonlydepth = onlydepth;
    overrideCameraTarget = false;
    hasCameraTarget = false;
}

void CreateRenderTexturesPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&, RenderingData&) {
    RenderTextureDescriptor target = descriptor;
    // Depth gets a texture of its own, so the colour texture has no depth bits. The sample count
    // is set before the depth descriptor is derived from `target`, which keeps the two equal: 4
    // each with enableAA, otherwise 1.
    target.depthBufferBits = 0;
    target.msaaSamples = enableAA ? MSAA_COUNT : 1;

    const PooledCommands cmd(context, PASS_NAME);
    if (!bonlydepth && !colorAttachmentHandle.IsCameraTarget()) {
        cmd->GetTemporaryRT(colorAttachmentHandle.id, target, FilterMode::Bilinear);
        if (bfetchbuffer) {
            cmd->GetTemporaryRT(FetchRenderPass::kSceneCopy, target, FilterMode::Bilinear);
        }
    }
    if (!depthAttachmentHandle.IsCameraTarget()) {
        cmd->GetTemporaryRT(depthAttachmentHandle.id, DepthDescriptor(target, kFullDepthBits), FilterMode::Point);
    }
    cmd.Flush();
}

void CreateRenderTexturesPass::FrameCleanup(CommandBuffer& cmd) {
    if (bfetchbuffer) {
        cmd.ReleaseTemporaryRT(FetchRenderPass::kSceneCopy);
    }
    ReleaseHandle(cmd, colorAttachmentHandle);
    ReleaseHandle(cmd, depthAttachmentHandle);
}

// Unlike the temporaries, this holds colour and depth in one texture. Its name is the id in
// decimal, so id 7 gives "7".
Handle<RenderTexture> CreateRenderTexturesPass::createRT(int id, int width, int height) {
    const Handle<RenderTexture> texture = CreateObject<RenderTexture>(
        width, height, kFullDepthBits, RenderTextureFormat::ARGB32, RenderTextureReadWrite::sRGB);
    texture->SetName(std::to_string(id));
    texture->Create();
    return texture;
}

void CreateUIRenderTexturesPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle handle,
                                       RenderTextureFormat rt, bool fetchbuffer) {
    descriptor = baseDescriptor;
    colorHandle = handle;
    rtformat = rt;
    bfetchbuffer = fetchbuffer;
    hasCameraTarget = false;
}

void CreateUIRenderTexturesPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&, RenderingData&) {
    // Starts from a fresh descriptor: only size, dimension and volume depth come from the base, so
    // its sample count, depth bits and colour format do not reach the UI target.
    const RenderTextureDescriptor target = {.width = descriptor.width,
                                            .height = descriptor.height,
                                            .colorFormat = rtformat,
                                            .sRGB = true,
                                            .dimension = descriptor.dimension,
                                            .volumeDepth = descriptor.volumeDepth};
    const PooledCommands cmd(context, k_CreateUIRenderTextureTag);
    if (!colorHandle.IsCameraTarget()) {
        cmd->GetTemporaryRT(colorHandle.id, target, FilterMode::Bilinear);
    }
    if (bfetchbuffer) {
        cmd->GetTemporaryRT(FetchRenderPass::kUICopy, target, FilterMode::Bilinear);
    }
    cmd.Flush();
}

void CreateUIRenderTexturesPass::FrameCleanup(CommandBuffer& cmd) {
    ReleaseHandle(cmd, colorHandle);
    if (bfetchbuffer) {
        cmd.ReleaseTemporaryRT(FetchRenderPass::kUICopy);
    }
}

void ClearRenderTargetPass::Setup(bool clearDepth, bool clearColor, const Color& backgroundColor) {
    b_ClearDepth = clearDepth;
    b_ClearColor = clearColor;
    m_BackgroundColor = backgroundColor;
}

void ClearRenderTargetPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&, RenderingData&) {
    const ProfilingSample sample(context, k_Tag);
    const PooledCommands cmd(context, k_Tag);
    // No target is chosen here, so the pass that binds the wanted one must be queued earlier.
    cmd->ClearRenderTarget(b_ClearDepth, b_ClearColor, m_BackgroundColor);
    cmd.Flush();
}

}  // namespace Halvar::SRP

/*
 * Gives later passes textures of a camera's colour and depth to read, by recording blits into a
 * command buffer. In each pass `Setup` only stores handles, `Execute` takes the temporary textures
 * and fills them, and `FrameCleanup`, where there is one, gives back what was taken. The helpers
 * at the top settle size, filter and depth format, so that the passes agree on them. The depth
 * copies get their source and flip through global shader values, which stay set after the pass
 * that wrote them.
 */
#include "render/pipeline/passes/CopyPasses.h"

#include "engine/graphics/Material.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/RenderTextureUtils.h"
#include "render/pipeline/passes/TargetPasses.h"

#include <algorithm>
#include <array>

using namespace engine;

namespace Halvar::SRP {
namespace {

/// By `Downsampling`.
using Scalers = std::array<float, 4>;
constexpr Scalers m_OpaqueScalerValues = {1, 0.5f, 0.25f, 0.25f};
// The first entry is 0.8 where the opaque table has 1, so a transparent copy is smaller than the
// camera's picture even at that setting.
constexpr Scalers m_TransparentScalerValues = {0.8f, 0.5f, 0.25f, 0.25f};

constexpr Vector4 DEPTH_UV_TRANSFORM_NO_FLIP = {1, 1, 0, 0};
// With xy as scale and zw as offset this turns v into 1 - v: 0.25 becomes -0.25 + 1 = 0.75, while
// u stays as it is.
constexpr Vector4 DEPTH_UV_TRANSFORM_FLIP = {1, -1, 0, 1};

const ShaderName SHADER_FLIP_ID = "_DepthUVTransform";
const ShaderName kDepthAttachment = "_CameraDepthAttachment";
const ShaderName kDepthTexture = "_CameraDepthTexture";
const ShaderName m_SampleOffsetShaderHandle = "_SampleOffset";

/// However small the camera, a copy has a pixel.
RenderTextureDescriptor CopyDescriptor(const CameraData& cameraData, float scale) {
    // The two scales multiply: a copy at 0.5 under a global scale of 0.8 is asked for at 0.4.
    RenderTextureDescriptor copy =
        ScriptableRenderer::CreateRTDesc(cameraData, scale * CustomGraphicsSettings::renderTextureScale);
    copy.width = std::max(copy.width, 1);
    copy.height = std::max(copy.height, 1);
    return copy;
}

// True for the values 0 to 3, which have an entry in the tables. A negative value becomes a huge
// `size_t` in the cast and fails as well. The empty `Scalers()` is built only for its size.
bool IsKnown(Downsampling downsampling) {
    return static_cast<size_t>(downsampling) < Scalers().size();
}

// A value without an entry gives full scale instead of reading past the end of the array.
float ScaleOf(Downsampling downsampling, const Scalers& scalers) {
    return IsKnown(downsampling) ? scalers[static_cast<size_t>(downsampling)] : 1;
}

// Without downsampling the texels are taken as they are; the shrinking modes need neighbours
// blended.
FilterMode FilterOf(Downsampling downsampling) {
    return downsampling == Downsampling::None ? FilterMode::Point : FilterMode::Bilinear;
}

// The descriptor is taken by value, so the caller's own width and height stay as they were.
RenderTextureDescriptor WithinSuggestedSize(RenderTextureDescriptor descriptor) {
    const Vector2Int size = RenderTextureUtils::GetRenderTextureSize(descriptor.width, descriptor.height);
    descriptor.width = size.x;
    descriptor.height = size.y;
    return descriptor;
}

// Takes the texture only and copies nothing into it. The filter is `Point` because blending two
// depths across an edge, say 0.2 and 0.8, would give 0.5, where there is no surface.
void TakeDepthCopy(CommandBuffer& cmd, RenderTargetHandle handle, const RenderTextureDescriptor& base) {
    const int bits = CustomGraphicsSettings::IsLowScene() ? HVPipeline::k_DepthBufferBitsForSceneQualityLow
                                                          : HVPipeline::k_DepthBufferBitsForSceneQualityNotLow;
    cmd.GetTemporaryRT(handle.id, WithinSuggestedSize(DepthDescriptor(base, bits)), FilterMode::Point);
}

// Both globals are written each time, even without a flip, since otherwise the flip of an earlier
// copy would still apply.
void SetDepthSource(CommandBuffer& cmd, RenderTargetHandle source, bool flip) {
    cmd.SetGlobalTexture(kDepthAttachment, source.Identifier());
    cmd.SetGlobalVector(SHADER_FLIP_ID, flip ? DEPTH_UV_TRANSFORM_FLIP : DEPTH_UV_TRANSFORM_NO_FLIP);
}

}  // namespace

void CopyColorPass::Setup(RenderTargetHandle sourceHandle, RenderTargetHandle destinationHandle) {
    source = sourceHandle;
    destination = destinationHandle;
}

void CopyColorPass::Execute(ScriptableRenderer& renderer, RenderContext& context, CullResults&,
                            RenderingData& renderingData) {
    const Downsampling downsampling = renderingData.cameraData.opaqueTextureDownsampling;
    const PooledCommands cmd(context, "Copy Color");
    // The texture is taken for an unknown mode too, at scale 1, so `destination` names a texture
    // whether or not the blit below runs.
    cmd->GetTemporaryRT(destination.id,
                        CopyDescriptor(renderingData.cameraData, ScaleOf(downsampling, m_OpaqueScalerValues)),
                        FilterOf(downsampling));
    // Stays null for the other modes, and the blit then gets no material. The check below also
    // covers a renderer that has no such material.
    const Handle<Material> boxFilter =
        downsampling == Downsampling::_4xBox ? renderer.GetMaterial(MaterialHandles::Sampling) : nullptr;
    if (boxFilter) {
        boxFilter->SetFloat(m_SampleOffsetShaderHandle, 2);
    }
    if (IsKnown(downsampling)) {
        Blit(*cmd, source.Identifier(), destination.Identifier(), boxFilter);
    }
    cmd.Flush();
}

void CopyColorPass::FrameCleanup(CommandBuffer& cmd) {
    ReleaseHandle(cmd, destination);
}

void CopyTransparentColorPass::Setup(RenderTargetHandle sourceHandle, RenderTargetHandle destinationHandle) {
    source = sourceHandle;
    destination = destinationHandle;
}

void CopyTransparentColorPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&,
                                       RenderingData& renderingData) {
    // The camera target is not a temporary texture to be taken by id, so there is nothing to copy
    // into.
    if (destination.IsCameraTarget()) {
        return;
    }
    const Downsampling downsampling = renderingData.cameraData.transparentTextureDownsampling;
    const RenderTextureDescriptor copy =
        CopyDescriptor(renderingData.cameraData, ScaleOf(downsampling, m_TransparentScalerValues));
    const PooledCommands cmd(context, "Copy Transparent Color");
    // Unlike the opaque copy, the size also goes through `GetRenderTextureSize`, and no mode uses
    // a material, `_4xBox` included.
    cmd->GetTemporaryRT(destination.id, WithinSuggestedSize(copy), FilterOf(downsampling));
    Blit(*cmd, source.Identifier(), destination.Identifier());
    cmd.Flush();
}

void CopyTransparentColorPass::FrameCleanup(CommandBuffer& cmd) {
    ReleaseHandle(cmd, destination);
}

void CopyDepthPass::Setup(RenderTargetHandle sourceHandle, RenderTargetHandle destinationHandle, bool flip,
                          bool createRT) {
    source = sourceHandle;
    destination = destinationHandle;
    mFlip = flip;
    // Decides both whether `Execute` takes the destination and whether `FrameCleanup` releases it.
    // The two must go by the same value, or a texture would leak or be released under its real
    // owner.
    mNeedCreatRT = createRT;
}

// Asks for scale 1, so only the global render texture scale shrinks the depth; the camera's
// downsampling modes have no part in it.
void CopyDepthPass::CreateRT(CommandBuffer& cmd, const RenderingData& renderingData) const {
    TakeDepthCopy(cmd, destination, CopyDescriptor(renderingData.cameraData, 1));
}

void CopyDepthPass::Execute(ScriptableRenderer& renderer, RenderContext& context, CullResults&,
                            RenderingData& renderingData) {
    const PooledCommands cmd(context, k_DepthCopyTag);
    if (mNeedCreatRT) {
        CreateRT(*cmd, renderingData);
    }
    // Recorded ahead of the blit because commands run in order: set later, the blit would see the
    // source and flip of an earlier copy.
    SetDepthSource(*cmd, source, mFlip);
    Blit(*cmd, source.Identifier(), destination.Identifier(), renderer.GetMaterial(MaterialHandles::DepthCopy));
    cmd.Flush();
}

void CopyDepthPass::FrameCleanup(CommandBuffer& cmd) {
    if (mNeedCreatRT) {
        ReleaseHandle(cmd, destination);
    }
    // Forgets the destination even when it was not ours, so that a handle from this camera is not
    // used for the next one.
    destination = RenderTargetHandle::CameraTarget;
}

void SceneViewDepthCopyPass::Setup(RenderTargetHandle sourceHandle) {
    source = sourceHandle;
    hasCameraTarget = false;
}

void SceneViewDepthCopyPass::Execute(ScriptableRenderer& renderer, RenderContext& context, CullResults&,
                                     RenderingData&) {
    const PooledCommands cmd(context, k_CopyDepthToCameraTag);
    CoreUtils::SetRenderTarget(*cmd, RenderTarget::CameraTarget());
    // Never flipped here, whereas `CopyDepthPass` leaves that choice to its caller.
    SetDepthSource(*cmd, source, false);
    cmd->Blit(source.Identifier(), RenderTarget::CameraTarget(), renderer.GetMaterial(MaterialHandles::DepthCopy));
    cmd.Flush();
}

// The four handles share one type, so a swapped pair still compiles: each plain target comes
// directly before its multisampled counterpart.
void ResolveFSAAPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                            RenderTargetHandle fsaaColorHandle, RenderTargetHandle depthHandle,
                            RenderTargetHandle fsaaDepthHandle) {
    descriptor = baseDescriptor;
    colorAttachmentHandle = colorHandle;
    fsaaColorAttachmentHandle = fsaaColorHandle;
    depthAttachmentHandle = depthHandle;
    fsaaDepthAttachmentHandle = fsaaDepthHandle;
    hasCameraTarget = true;
    overrideCameraTarget = true;
}

void ResolveFSAAPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&, RenderingData&) {
    // Changed on a copy, so `descriptor` keeps the sample count it was given. With one sample per
    // pixel in the target, the blit has to resolve the multisampled colour.
    RenderTextureDescriptor resolved = descriptor;
    resolved.depthBufferBits = 0;
    resolved.msaaSamples = 1;

    const PooledCommands cmd(context, PASS_NAME);
    if (!colorAttachmentHandle.IsCameraTarget()) {
        cmd->GetTemporaryRT(colorAttachmentHandle.id, resolved, FilterMode::Bilinear);
        cmd->Blit(fsaaColorAttachmentHandle.Identifier(), colorAttachmentHandle.Identifier());
    }
    if (!depthAttachmentHandle.IsCameraTarget()) {
        // The depth handle gets a single-sampled texture, but nothing is copied into it; the
        // global depth texture is pointed at the multisampled depth instead.
        TakeDepthCopy(*cmd, depthAttachmentHandle, resolved);
        cmd->SetGlobalTexture(kDepthTexture, fsaaDepthAttachmentHandle.Identifier());
        // That depth is read directly, so a flip left behind by an earlier `CopyDepthPass` has to
        // be undone.
        cmd->SetGlobalVector(SHADER_FLIP_ID, DEPTH_UV_TRANSFORM_NO_FLIP);
    }
    cmd.Flush();
}

void ResolveFSAAPass::FrameCleanup(CommandBuffer& cmd) {
    // Only the two targets are given up. The multisampled textures are sources that this pass did
    // not take.
    ReleaseHandle(cmd, colorAttachmentHandle);
    ReleaseHandle(cmd, depthAttachmentHandle);
}

}  // namespace Halvar::SRP

/*
 * Picks the skin out of the camera's colour by stencil, then blurs it in two steps into a new
 * target. `Setup` must supply the descriptor and handles before `Execute` uses them, and
 * `FrameCleanup` gives the textures back and resets the handles. Two scratch textures carry the
 * image from step to step, at a size that depends on the quality setting.
 */
#include "render/post/skin/SeparableSubsurfaceScatterPass.h"

#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/ScriptableRenderer.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

const ShaderName kMainTex = "_MainTex";

// The values are passed to `Blit` as shader pass indices, so their order must match the passes of
// the material's shader.
enum Pass { PrepareSkin, BlurFirstDirection, BlurSecondDirection };

// The old colour is not loaded, so a caller has to clear the target or cover it whole.
void BindTarget(CommandBuffer& cmd, RenderTarget color, RenderTarget depth = RenderTarget::CameraTarget()) {
    cmd.SetRenderTarget(color, LoadAction::DontCare, StoreAction::Store, depth, LoadAction::DontCare,
                        StoreAction::Store);
}

}  // namespace

SeparableSubsurfaceScatterPass::SeparableSubsurfaceScatterPass()
    : m_TempRT("_TempSSSSTex"), m_Temp2RT("_Temp2SSSSTex") {}

void SeparableSubsurfaceScatterPass::Setup(const RenderTextureDescriptor& baseDescriptor,
                                           RenderTargetHandle colorHandle, RenderTargetHandle depthHandle,
                                           RenderTargetHandle destination) {
    descriptor = baseDescriptor;
    colorAttachmentHandle = colorHandle;
    depthAttachmentHandle = depthHandle;
    colorDstAttachmentHandle = destination;
    hasCameraTarget = false;
}

void SeparableSubsurfaceScatterPass::Execute(ScriptableRenderer& renderer, RenderContext& context, CullResults&,
                                             RenderingData&) {
    const Handle<Material> material = renderer.GetMaterial(MaterialHandles::SeparableSubsurfaceScatter);
    if (!material) {
        return;
    }
    RenderTextureDescriptor full = descriptor;
    // The scratch textures have no depth of their own; the camera's is bound beside them where the
    // stencil is needed.
    full.colorFormat = RenderTextureFormat::ARGB2101010;
    full.depthBufferBits = 0;
    full.msaaSamples = 1;
    const RenderTarget source = colorAttachmentHandle.Identifier();
    const RenderTarget depth = depthAttachmentHandle.Identifier();

    const PooledCommands cmd(context, PASS_TAG);
    // Keeps the unblurred scene within the shaders' reach, since `kMainTex` changes from step to
    // step.
    cmd->SetGlobalTexture(k_SceneTex, source);
    if (CustomGraphicsSettings::sceneQuality == eGradeSettingLevel::High && CustomGraphicsSettings::enableSSSS) {
        cmd->GetTemporaryRT(m_StencilRT, full, FilterMode::Bilinear);
        RenderTextureDescriptor reduced = full;
        // The cast rounds down, and the lower bound keeps a tiny target from reaching size 0: 1366
        // x 768 blurs at 956 x 537, and a width of 1 stays 1.
        reduced.width = std::max(1, static_cast<int>(static_cast<double>(full.width) * k_HighQualityScale));
        reduced.height = std::max(1, static_cast<int>(static_cast<double>(full.height) * k_HighQualityScale));
        cmd->GetTemporaryRT(m_TempRT, reduced, FilterMode::Bilinear);
        cmd->GetTemporaryRT(m_Temp2RT, reduced, FilterMode::Bilinear);
        cmd->SetGlobalTexture(kMainTex, source);
        BindTarget(*cmd, m_StencilRT, depth);
        cmd->ClearRenderTarget(false, true, Color::Clear());
        // The depth stays bound, so that the pass finds the skin by its stencil.
        cmd->Blit(RenderTarget::CameraTarget(), RenderTarget::CurrentActive(), material, PrepareSkin);
        // A plain copy that shrinks the skin. It was picked at full size, together with the
        // camera's depth, and just the blur runs on fewer pixels.
        cmd->Blit(m_StencilRT, m_TempRT);
    } else {
        // Here the blur runs at full size, so the skin goes straight into `m_TempRT` and needs no
        // copy.
        cmd->GetTemporaryRT(m_TempRT, full, FilterMode::Bilinear);
        cmd->GetTemporaryRT(m_Temp2RT, full, FilterMode::Bilinear);
        cmd->SetGlobalTexture(kMainTex, source);
        BindTarget(*cmd, m_TempRT, depth);
        cmd->ClearRenderTarget(false, true, Color::Clear());
        cmd->Blit(RenderTarget::CameraTarget(), RenderTarget::CurrentActive(), material, PrepareSkin);
    }

    // From here both branches are alike: `m_TempRT` holds the skin. The blur goes on to
    // `m_Temp2RT` and then to the destination, so no step reads the texture it writes.
    cmd->SetGlobalTexture(kMainTex, m_TempRT);
    BindTarget(*cmd, m_Temp2RT);
    cmd->Blit(m_TempRT, RenderTarget::CurrentActive(), material, BlurFirstDirection);
    // Always full size, so the second blur also scales a reduced image back up.
    cmd->GetTemporaryRT(colorDstAttachmentHandle.Identifier().Name(), full, FilterMode::Bilinear);
    cmd->SetGlobalTexture(kMainTex, m_Temp2RT);
    BindTarget(*cmd, colorDstAttachmentHandle.Identifier());
    cmd->Blit(m_Temp2RT, RenderTarget::CurrentActive(), material, BlurSecondDirection);
    cmd.Flush();
}

void SeparableSubsurfaceScatterPass::FrameCleanup(CommandBuffer& cmd) {
    // This pass gives back the colour and depth it was handed as well as the destination it made.
    // Resetting a handle keeps a second cleanup from releasing it again.
    for (RenderTargetHandle* handle : {&colorAttachmentHandle, &colorDstAttachmentHandle, &depthAttachmentHandle}) {
        if (!handle->IsCameraTarget()) {
            cmd.ReleaseTemporaryRT(handle->Identifier().Name());
            *handle = RenderTargetHandle::CameraTarget;
        }
    }
    cmd.ReleaseTemporaryRT(m_TempRT);
    cmd.ReleaseTemporaryRT(m_Temp2RT);
    cmd.ReleaseTemporaryRT(m_StencilRT);
}

}  // namespace Halvar::SRP

/*
 * Copies a camera's picture into a named temporary texture, on request and for one camera.
 * `PendingFetch` holds the pass from `Arm` until `TakeFor` meets a camera with the right tag; the
 * pass then needs its `Setup` before `Execute` copies the source.
 */
#include "render/pipeline/passes/FetchRenderPass.h"

#include "render/pipeline/ScriptableRenderer.h"

using namespace engine;

namespace Halvar::SRP {

void FetchRenderPass::Setup(ScriptableRenderer& sr, RenderTargetHandle sourceHandle, int mode) {
    renderer = &sr;
    source = sourceHandle;
    mPassMode = mode;
}

void FetchRenderPass::Setup(ScriptableRenderer& sr, RenderTargetHandle sourceHandle, RenderTargetHandle depth_,
                            int mode) {
    // The shorter overload leaves `depth` alone, so a handle from an earlier call stays in place
    // there.
    Setup(sr, sourceHandle, mode);
    depth = depth_;
}

void FetchRenderPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&, RenderingData& renderingData) {
    const ShaderName copy = mPassMode == kSceneMode ? kSceneCopy : kUICopy;
    const PooledCommands cmd(context, k_FetchRendererTag);
    // The copy is taken along with a camera's own colour target, and this camera has none.
    if (source.IsCameraTarget()) {
        cmd->GetTemporaryRT(copy, ScriptableRenderer::CreateRTDesc(renderingData.cameraData), FilterMode::Bilinear);
    }
    CoreUtils::SetRenderTarget(*cmd, copy, LoadAction::Load, StoreAction::Store, ClearFlag::All, Color::Clear());
    cmd->Blit(source.Identifier(), copy);
    cmd.Flush();
}

void FetchRenderPass::BuiltinBlit(CommandBuffer& cmd, RenderTarget from, RenderTarget dest, Handle<Material> mat,
                                  int pass) {
    // `DontCare` gives up what `dest` held, so the blit has to cover all of it.
    cmd.SetRenderTarget(dest, LoadAction::DontCare, StoreAction::Store);
    cmd.Blit(from, RenderTarget::CurrentActive(), mat, pass);
}

void PendingFetch::Arm(std::shared_ptr<FetchRenderPass> pass, std::string fetchCamTag) {
    if (!IsArmed()) {
        m_FetchRenderPass = std::move(pass);
        mfetchCamTag = std::move(fetchCamTag);
    }
}

FetchRenderPass* PendingFetch::TakeFor(const Camera& camera) {
    if (!IsArmed() || mfetchCamTag.empty() || !camera.GetGameObject()->CompareTag(mfetchCamTag)) {
        return nullptr;
    }
    // The move disarms the fetch, so a second camera with the same tag gets null. `m_taken` keeps
    // the pass alive behind the raw pointer and lets go of the one before.
    m_taken = std::move(m_FetchRenderPass);
    return m_taken.get();
}

}  // namespace Halvar::SRP

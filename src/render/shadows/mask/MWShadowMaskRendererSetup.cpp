/*
 * Renders a shadow mask for the bake camera and, while a bake runs, adds up one sample per frame
 * into a mask that outlives the frame. Setup queues the passes in the order they depend on each
 * other: forward setup, the mask itself, then the merge that reads it. The setup object owns the
 * passes and counts the samples; the merge pass owns the accumulated texture. A bake begins when
 * its flag is set and ends by itself after SamplerCount frames.
 */
#include "render/shadows/mask/MWShadowMaskRendererSetup.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "render/pipeline/HVPipelineAsset.h"
#include "render/pipeline/ScriptableRenderer.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

const ShaderName kMultiParam = "_MultiParam";
const ShaderName kShadowMaskFinal = "ShadowMaskFinal";
constexpr float kBakeShadowDistance = 1000;

// Null when no pipeline asset is set; the shadow distance is then left alone.
HVPipelineAsset* ActiveAsset() {
    const Handle<RenderPipelineAsset> asset = GraphicsSettings::PipelineAsset();
    return asset ? asset->As<HVPipelineAsset>() : nullptr;
}

/// White reads as fully lit, for shaders that sample a mask that is not there.
void PublishNoMask() {
    Shader::Globals().SetTexture(kShadowMaskFinal, &Texture2D::WhiteTexture());
}

}  // namespace

// Needed every frame before the pass runs, because FrameCleanup resets the colour handle.
void MWShadowMaskPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                             ClearFlag clearFlag, Handle<Material> replacer) {
    colorAttachmentHandle = colorHandle;
    shadowReplacer = replacer;
    descriptor = baseDescriptor;
    ConfigureTarget(colorHandle.Identifier());
    ConfigureClear(clearFlag, Color::Black());
}

void MWShadowMaskPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor&) {
    // Only a temporary target is allocated here, and FrameCleanup releases it under the same
    // condition, so the two checks must stay alike.
    if (!colorAttachmentHandle.IsCameraTarget()) {
        cmd.GetTemporaryRT(colorAttachmentHandle.id, descriptor, FilterMode::Bilinear);
    }
}

void MWShadowMaskPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults, RenderingData&) {
    DrawSettings settings = CreateDrawRendererSettings(SortFlags::CommonOpaque, PerObjectData::None, false);
    // Without a replacer the objects are drawn with their own materials.
    if (shadowReplacer) {
        settings.overrideMaterial = shadowReplacer;
        settings.overridePass = 0;
    }
    DrawSampled(context, k_RenderOpaquesShadowTag, cullResults, settings, opaqueFilterSettings);
}

void MWShadowMaskPass::FrameCleanup(CommandBuffer& cmd) {
    if (!colorAttachmentHandle.IsCameraTarget()) {
        cmd.ReleaseTemporaryRT(colorAttachmentHandle.id);
        colorAttachmentHandle = RenderTargetHandle::CameraTarget;
    }
}

void MWShadowMaskMergePass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle sourceHandle,
                                  RenderTargetHandle destinationHandle, Handle<Material> replacer, bool fillG,
                                  bool last, float param, bool first) {
    showmergedescriptor = baseDescriptor;
    source = sourceHandle;
    destination = destinationHandle;
    shaderReplacer = replacer;
    needFillG = fillG;
    isLast = last;
    multiParam = param;
    isFirst = first;
    if (first) {
        // Hands the previous bake's texture back before its handle is overwritten. Shaders see the
        // white mask from here until Execute publishes the new one. Later samples skip this block
        // and keep adding to the same texture.
        ReleaseShadowRT();
        m_DirectionalShadowmapTexture = RenderTexture::GetTemporary(baseDescriptor);
        m_isEmpty = true;
    }
}

void MWShadowMaskMergePass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&, RenderingData&) {
    // There is no texture when a clear was requested in the same frame, since the release comes
    // after this pass's Setup.
    if (!m_DirectionalShadowmapTexture) {
        return;
    }
    const PooledCommands cmd(context, k_RenderOpaquesShadowTag);
    cmd->BeginSample(k_RenderOpaquesShadowTag);
    CoreUtils::SetKeyword(*cmd, NeedFillG, needFillG);
    CoreUtils::SetKeyword(*cmd, IsBottom, isLast);
    cmd->SetGlobalFloat(kMultiParam, multiParam);
    // A pooled texture holds whatever it last held; the samples must add up from nothing.
    if (std::exchange(m_isEmpty, false)) {
        cmd->SetRenderTarget(m_DirectionalShadowmapTexture);
        cmd->ClearRenderTarget(true, true, {0, 0, 0, 0});
    }
    // The source is the temporary mask drawn earlier in the same frame, so this pass has to be
    // queued behind the one that draws it.
    Blit(*cmd, source.Identifier(), m_DirectionalShadowmapTexture, shaderReplacer, 0);
    // Published after each sample, so shaders can already read a partial mask while the bake is
    // running.
    cmd->SetGlobalTexture(destination.id, m_DirectionalShadowmapTexture);
    cmd->EndSample();
    cmd.Flush();
}

// Emptying the handle makes repeated calls harmless, including the one from the destructor. The
// global is replaced as well, because it would otherwise still name a texture that has gone back
// to the pool.
void MWShadowMaskMergePass::ReleaseShadowRT() {
    if (m_DirectionalShadowmapTexture) {
        RenderTexture::ReleaseTemporary(std::exchange(m_DirectionalShadowmapTexture, nullptr));
        PublishNoMask();
    }
}

void MWShadowMaskRendererSetup::Init() {
    // Setup calls this every frame, but only the first call does the work.
    if (std::exchange(m_Initialized, true)) {
        return;
    }
    m_SetupForwardRenderingPass = std::make_unique<SetupForwardRenderingPass>();
    m_ShadowCasterPass = std::make_unique<MWShadowMaskPass>();
    m_ShadowMaskMergePass = std::make_unique<MWShadowMaskMergePass>();
    m_ShadowCaster.Init("_ShadowMaskerMap");
    m_ShadowMaskFinal.Init(kShadowMaskFinal);
    // A mask that is already published is left in place.
    if (!Shader::Globals().GetTexture(kShadowMaskFinal)) {
        PublishNoMask();
    }
}

Handle<RenderTexture> MWShadowMaskRendererSetup::AccumulatedMask() const {
    return m_ShadowMaskMergePass ? m_ShadowMaskMergePass->AccumulatedMask() : nullptr;
}

void MWShadowMaskRendererSetup::Setup(ScriptableRenderer& renderer, RenderingData& renderingData) {
    Init();
    renderer.Clear();
    // The renderer gets plain pointers; the passes stay owned here and must live until the frame
    // has been rendered.
    renderer.EnqueuePass(m_SetupForwardRenderingPass.get());

    RenderTextureDescriptor mask = ScriptableRenderer::CreateRTDesc(renderingData.cameraData);
    mask.dimension = TextureDimension::Tex2D;
    mask.width = mask.height = RenderTextureSize;
    mask.colorFormat = TextureFormat;
    mask.depthBufferBits = RenderTextureDepth;
    mask.sRGB = false;
    m_ShadowCasterPass->Setup(mask, m_ShadowCaster,
                              ScriptableRenderer::GetCameraClearFlag(*renderingData.cameraData.camera), ShadowReplacer);
    renderer.EnqueuePass(m_ShadowCasterPass.get());

    // With a count of 0 the request stays set, and the bake starts once a count is given.
    if (m_BakeShadowMask && SamplerCount != 0) {
        const int n = SamplerCount;
        const int i = m_CurSamplerIndex;
        // The samples fall into two halves, and the last of each is flagged. For n = 8, h is 4:
        // samples 0 to 3 run without fillG and 4 to 7 with it, and 3 and 7 are last. For n = 5, h
        // is 2, and 1 and 4 are last. A single sample is first, last and filling G at once.
        const int h = n / 2;
        ChangeShadowDistance();
        RenderTextureDescriptor merged = mask;
        // The accumulated mask has four channels, whatever TextureFormat the single samples use.
        merged.colorFormat = RenderTextureFormat::ARGB32;
        m_ShadowMaskMergePass->Setup(merged, m_ShadowCaster, m_ShadowMaskFinal, ShadowMerge, i >= h,
                                     i == h - 1 || i == n - 1, SamplerParam, i == 0);
        renderer.EnqueuePass(m_ShadowMaskMergePass.get());
        // Comparing with >= also ends the bake if SamplerCount is lowered while it runs. The index
        // returns to 0 so that the next bake saves the shadow distance afresh.
        if (++m_CurSamplerIndex >= n) {
            m_BakeShadowMask = false;
            m_CurSamplerIndex = 0;
            RecoverShadowDistance();
        }
    }
    if (std::exchange(m_ClearShadowMask, false)) {
        m_ShadowMaskMergePass->ReleaseShadowRT();
    }
}

void MWShadowMaskRendererSetup::ChangeShadowDistance() {
    if (HVPipelineAsset* asset = ActiveAsset()) {
        // Saved on the first sample only. With a distance of 50, sample 0 stores 50 and sets 1000;
        // saving again on sample 1 would store 1000 and lose the 50.
        if (m_CurSamplerIndex == 0) {
            m_OldShadowDistance = asset->shadowDistance;
        }
        asset->shadowDistance = kBakeShadowDistance;
        GraphicsSettings::SetPipelineAsset(asset);
    }
}

// Call only after ChangeShadowDistance has run for sample 0; before that the remembered distance
// is 0.
void MWShadowMaskRendererSetup::RecoverShadowDistance() {
    if (HVPipelineAsset* asset = ActiveAsset()) {
        asset->shadowDistance = m_OldShadowDistance;
        GraphicsSettings::SetPipelineAsset(asset);
    }
}

void MWShadowMaskRendererSetup::Describe(ClassBuilder<MWShadowMaskRendererSetup>& type) {
    using Self = MWShadowMaskRendererSetup;
    type.Field("RenderTextureSize", &Self::RenderTextureSize, Saved)
        .Field("RenderTextureDepth", &Self::RenderTextureDepth, Saved)
        .Field("TextureFormat", &Self::TextureFormat, Saved)
        .Field("ShadowColor", &Self::ShadowColor, Saved)
        .Field("ShadowReplacer", &Self::ShadowReplacer, Saved)
        .Field("ShadowMerge", &Self::ShadowMerge, Saved)
        .Field("SamplerCount", &Self::SamplerCount, Saved)
        .Field("SamplerParam", &Self::SamplerParam, Saved)
        .Property("BakeShadowMask", &Self::BakeShadowMask, &Self::SetBakeShadowMask, Saved)
        .Property("ClearShadowMask", &Self::ClearShadowMask, &Self::SetClearShadowMask, Saved);
}

}  // namespace Halvar::SRP

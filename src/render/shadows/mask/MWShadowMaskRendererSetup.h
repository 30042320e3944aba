#pragma once

#include "render/pipeline/HVRendererSetup.h"
#include "render/pipeline/passes/HVForwardPass.h"
#include "render/pipeline/passes/SetupForwardRenderingPass.h"

#include <memory>
#include <string_view>

namespace Halvar::SRP {

/// Draws what the bake camera sees with a replacement material into "_ShadowMaskerMap", for this frame only.
class MWShadowMaskPass : public HVForwardPass {
public:
    static constexpr std::string_view k_RenderOpaquesShadowTag = "Render Opaques Shadow Mask";

    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
               ClearFlag clearFlag, engine::Handle<engine::Material> replacer);
    void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

    RenderTargetHandle colorAttachmentHandle;
    engine::FilterSettings opaqueFilterSettings = engine::FilterSettings::Opaque();
    engine::Handle<engine::Material> shadowReplacer;
};

/// Adds one sample of the mask to the accumulated mask, which lasts across frames and is published as
/// "ShadowMaskFinal". The merge material decides how samples combine.
class MWShadowMaskMergePass : public HVForwardPass {
public:
    static constexpr std::string_view NeedFillG = "NEEDFILLG";
    static constexpr std::string_view IsBottom = "ISBUTTOM";
    static constexpr std::string_view k_RenderOpaquesShadowTag = "Merge Shadow Masks";

    ~MWShadowMaskMergePass() override { ReleaseShadowRT(); }

    /// The first sample starts a new, empty accumulated mask.
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle sourceHandle,
               RenderTargetHandle destinationHandle, engine::Handle<engine::Material> replacer, bool fillG, bool last,
               float param, bool first);
    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    /// Also tells shaders that there is no mask.
    void ReleaseShadowRT();

    engine::Handle<engine::RenderTexture> AccumulatedMask() const { return m_DirectionalShadowmapTexture; }

    engine::RenderTextureDescriptor showmergedescriptor;
    RenderTargetHandle source;
    RenderTargetHandle destination;
    engine::Handle<engine::Material> shaderReplacer;
    bool needFillG = false;
    bool isLast = false;
    bool isFirst = false;
    float multiParam = 0;

private:
    engine::Handle<engine::RenderTexture> m_DirectionalShadowmapTexture;
    bool m_isEmpty = false;  ///< Just made, and not yet cleared.
};

/// The passes of a shadow-mask bake camera. Each frame it draws the mask; while a bake runs it merges one sample a
/// frame into the accumulated mask, with the pipeline asset's shadow distance raised to 1000.
class MWShadowMaskRendererSetup : public HVRendererSetup {
    BRASK_CLASS(MWShadowMaskRendererSetup, HVRendererSetup)

public:
    bool BakeShadowMask() const { return m_BakeShadowMask; }
    void SetBakeShadowMask(bool bake) { m_BakeShadowMask = bake; }
    bool ClearShadowMask() const { return m_ClearShadowMask; }
    void SetClearShadowMask(bool clear) { m_ClearShadowMask = clear; }

    void Init();
    void Setup(ScriptableRenderer& renderer, RenderingData& renderingData) override;
    void ChangeShadowDistance();
    void RecoverShadowDistance();

    engine::Handle<engine::RenderTexture> AccumulatedMask() const;

    int RenderTextureSize = 1024;
    int RenderTextureDepth = 16;
    engine::RenderTextureFormat TextureFormat = engine::RenderTextureFormat::R8;
    engine::Color ShadowColor = {0, 0, 0, 0};
    engine::Handle<engine::Material> ShadowReplacer;
    engine::Handle<engine::Material> ShadowMerge;
    int SamplerCount = 0;  ///< Frames of a bake; 0 bakes nothing.
    float SamplerParam = 0;

private:
    bool m_BakeShadowMask = false;
    bool m_ClearShadowMask = false;
    int m_CurSamplerIndex = 0;
    float m_OldShadowDistance = 0;
    std::unique_ptr<SetupForwardRenderingPass> m_SetupForwardRenderingPass;
    std::unique_ptr<MWShadowMaskPass> m_ShadowCasterPass;
    std::unique_ptr<MWShadowMaskMergePass> m_ShadowMaskMergePass;
    RenderTargetHandle m_ShadowCaster;
    RenderTargetHandle m_ShadowMaskFinal;
    bool m_Initialized = false;
};

}  // namespace Halvar::SRP

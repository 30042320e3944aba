#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

#include <array>
#include <memory>
#include <vector>

namespace PostProcessing {
class PostProcessRenderContext;
}

namespace Halvar::SRP {

class HVPipelineAsset;

enum class MaterialHandles {
    Error,
    DepthCopy,
    Sampling,
    Blit,
    ScreenSpaceShadow,
    GammaToLinear,
    DepthSimpleReplace,
    UIPainterFinalBlit,
    UI3D,
    SeparableSubsurfaceScatter,
    ExtraShadowMap,
    Count,
};

/// Runs the passes that a setup has queued for one camera, and binds their targets. A pipeline has one, for all its
/// cameras. It borrows the passes until `Execute` returns, and owns the pipeline's materials.
class ScriptableRenderer {
public:
    static constexpr int k_MaxVisibleAdditioanlLights = 4;
    static constexpr int k_MaxPerObjectAdditionalLights = 2;

    explicit ScriptableRenderer(const HVPipelineAsset& pipelineAsset);
    ~ScriptableRenderer();

    static constexpr int maxVisibleAdditionalLights() { return k_MaxVisibleAdditioanlLights; }
    static constexpr int maxPerObjectAdditionalLights() { return k_MaxPerObjectAdditionalLights; }

    /// Empties the queue and forgets the targets.
    void Clear();
    /// Null is ignored. A running pass may call it too.
    void EnqueuePass(ScriptableRenderPass* pass);
    void removePass(ScriptableRenderPass* pass);
    /// Runs the queue, and cleans up after it even when a pass throws.
    void Execute(engine::RenderContext& context, engine::CullResults& cullResults, RenderingData& renderingData);
    void ExecuteRenderPass(ScriptableRenderPass& pass, engine::RenderContext& context, engine::CullResults& cullResults,
                           RenderingData& renderingData);
    void DisposePasses(engine::RenderContext& context);

    /// Where passes draw that have no targets of their own.
    void ConfigureCameraTarget(engine::RenderTarget colorTarget, engine::RenderTarget depthTarget);
    /// Null where the asset lacks the shader.
    engine::Handle<engine::Material> GetMaterial(MaterialHandles handle) const;
    /// Numbers the point and spot lights as the constants pass lays them out.
    void SetupPerObjectLightIndices(engine::CullResults& cullResults, const LightData& lightData) const;

    /// The camera's size and colour format, without depth. A side may come out below 1.
    static engine::RenderTextureDescriptor CreateRTDesc(const CameraData& cameraData, float scaler = 1);
    static bool RequiresIntermediateColorTexture(const CameraData& cameraData,
                                                 const engine::RenderTextureDescriptor& descriptor);
    static bool CanCopyDepth(const CameraData& cameraData);
    static ClearFlag GetCameraClearFlag(const engine::Camera& camera);
    static engine::PerObjectData GetRendererConfiguration(int localLightsCount);

    /// Binds and clears, and notes the targets as the active ones.
    static void SetRenderTarget(engine::CommandBuffer& cmd, engine::RenderTarget colorAttachment,
                                engine::RenderTarget depthAttachment, ClearFlag clearFlag,
                                const engine::Color& clearColor);
    // These only bind and clear.
    static void SetRenderTarget(engine::CommandBuffer& cmd, engine::RenderTarget colorAttachment,
                                engine::LoadAction colorLoadAction, engine::StoreAction colorStoreAction,
                                engine::RenderTarget depthAttachment, engine::LoadAction depthLoadAction,
                                engine::StoreAction depthStoreAction, ClearFlag clearFlag,
                                const engine::Color& clearColor, engine::TextureDimension dimension);
    static void SetRenderTarget(engine::CommandBuffer& cmd, engine::RenderTarget colorAttachment,
                                engine::LoadAction colorLoadAction, engine::StoreAction colorStoreAction,
                                ClearFlag clearFlag, const engine::Color& clearColor,
                                engine::TextureDimension dimension);

    /// Shared by all cameras.
    std::shared_ptr<PostProcessing::PostProcessRenderContext> postProcessRenderContext;
    /// For a device that cannot take light indices as uniforms. The pipeline makes none.
    std::shared_ptr<engine::GraphicsBuffer> perObjectLightIndices;

private:
    void BindTargetsOf(const ScriptableRenderPass& pass, engine::CommandBuffer& cmd, const engine::Camera& camera);

    static inline engine::RenderTarget m_ActiveColorAttachment = engine::RenderTarget::CameraTarget();
    static inline engine::RenderTarget m_ActiveDepthAttachment = engine::RenderTarget::CameraTarget();

    engine::RenderTarget m_CameraColorTarget = engine::RenderTarget::CameraTarget();
    engine::RenderTarget m_CameraDepthTarget = engine::RenderTarget::CameraTarget();
    bool m_FirstCameraRenderPassExecuted = false;
    std::vector<ScriptableRenderPass*> m_ActiveRenderPassQueue;
    std::array<engine::Handle<engine::Material>, static_cast<size_t>(MaterialHandles::Count)> m_Materials;
};

}  // namespace Halvar::SRP

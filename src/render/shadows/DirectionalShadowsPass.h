#pragma once

#include "render/pipeline/ScriptableRenderPass.h"
#include "render/shadows/HVShadowUtils.h"

#include <array>

namespace Halvar::SRP {

/// Draws the main light's cascades as the tiles of one map, and publishes what shaders/game/include/Shadows.glsl reads.
class DirectionalShadowsPass : public ScriptableRenderPass {
public:
    static constexpr int k_MaxCascades = 4;

    DirectionalShadowsPass();

    /// Fits the cascades to the camera. False when there is nothing to draw; the pass must then not be queued.
    bool Setup(RenderTargetHandle destinationHandle, const RenderingData& renderingData);
    void Clear();

    void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

private:
    static constexpr int k_ShadowmapBufferBits = 16;
    static constexpr std::string_view k_RenderDirectionalShadowmapTag = "Render Directional Shadowmap";

    bool FitCascades(const RenderingData& renderingData, const engine::Light& light);
    void RenderDirectionalCascadeShadowmap(engine::RenderContext& context, const engine::CullResults& cullResults,
                                           const LightData& lightData, ShadowData& shadowData);
    void SetupDirectionalShadowReceiverConstants(engine::CommandBuffer& cmd, const ShadowData& shadowData,
                                                 const engine::Light& light);
    void SetupCascadeConstants(engine::CommandBuffer& cmd, const ShadowData& shadowData);

    int m_ShadowmapWidth = 0;
    int m_ShadowmapHeight = 0;
    int m_ShadowCasterCascadesCount = 0;
    engine::Handle<engine::RenderTexture> m_DirectionalShadowmapTexture;  ///< From `Configure` to `FrameCleanup`.
    engine::RenderTextureFormat m_ShadowmapFormat;
    /// The last is for what lies in no cascade.
    std::array<engine::Matrix4x4, k_MaxCascades + 1> m_DirectionalShadowMatrices;
    std::array<ShadowSliceData, k_MaxCascades> m_CascadeSlices;
    std::array<engine::Vector4, k_MaxCascades> m_CascadeSplitDistances;  ///< Spheres: centre and radius.
    RenderTargetHandle destination;
};

}  // namespace Halvar::SRP

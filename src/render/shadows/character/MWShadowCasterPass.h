#pragma once

#include "render/pipeline/ScriptableRenderPass.h"
#include "render/shadows/HVShadowUtils.h"

#include <string_view>

namespace Halvar::SRP {

/// Draws the main light's casters that a character's light camera sees into a square map of their own, and publishes
/// it as "_ShadowCasterMap" with "_WorldToShadowUnique". The map lives until the end of the frame.
class MWShadowCasterPass : public ScriptableRenderPass {
public:
    static constexpr int k_ShadowmapBufferBits = 16;
    static constexpr std::string_view k_RenderDirectionalShadowmapTag = "Render Custom Caster Shadow";

    MWShadowCasterPass();
    ~MWShadowCasterPass() override;

    /// False when there is nothing to draw: a map of no size, no main light, one without shadows, or no casters in
    /// view.
    bool Setup(int shadowResolution, const RenderingData& renderingData, const engine::CullResults& cullResults,
               const ShadowData& shadowData);
    void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    /// Releases the map.
    void Clear();
    void OnEndFrameRendering() { Clear(); }

    const engine::Matrix4x4& DirectionalShadowMatrice() const { return m_DirectionalShadowMatrice; }

private:
    void SetupDirectionalShadowReceiverConstants(engine::CommandBuffer& cmd, const ShadowData& shadowData,
                                                 const engine::Light& shadowLight);

    engine::Matrix4x4 m_DirectionalShadowMatrice = engine::Matrix4x4::Identity();
    ShadowSliceData m_CascadeSlice;
    engine::RenderTextureFormat m_ShadowmapFormat;
    engine::Handle<engine::RenderTexture> m_shadowMap;  ///< From `Configure` to the end of the frame.
    engine::Lifetime m_lifetime;
    engine::Action<> m_onEndFrameRendering;
};

}  // namespace Halvar::SRP

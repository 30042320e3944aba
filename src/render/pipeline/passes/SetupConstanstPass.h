#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

#include <memory>
#include <span>
#include <vector>

namespace Halvar::SRP {

/// One light, as shaders/game/include/Lighting.glsl reads it. The default gives no light.
struct LightConstants {
    static constexpr engine::Vector4 k_DefaultLightPosition = {0, 0, 1, 0};
    static constexpr engine::Vector4 k_DefaultLightColor = {0, 0, 0, 1};
    static constexpr engine::Vector4 k_DefaultLightAttenuation = {1, 0, 0, 1};
    static constexpr engine::Vector4 k_DefaultLightSpotDirection = {0, 0, 1, 0};

    /// The direction to a directional light, and 1; or the position of any other, and the slope of its fade.
    engine::Vector4 position = k_DefaultLightPosition;
    engine::Vector4 color = k_DefaultLightColor;
    /// z and w turn the cosine to a spot light's axis into its brightness.
    engine::Vector4 attenuation = k_DefaultLightAttenuation;
    engine::Vector4 spotDirection = k_DefaultLightSpotDirection;

    /// The w of a local light's position: it fades the light out over the last fifth of its range. A range of 0
    /// gives negative infinity, never a division by zero.
    static float FadeWeight(float range);
    /// The inner cone, in radians, of a spot light whose outer cone is `spotAngle` degrees and that names no inner one.
    static float DefaultInnerCone(float spotAngle);
    /// The z and w of `attenuation` for a spot light's outer cone in degrees and inner cone in radians.
    static engine::Vector2 SpotAttenuation(float spotAngle, float innerCone);
};

/// Publishes the camera's lights, and switches the lighting and shadow keywords. It comes after the shadow passes.
class SetupConstanstPass : public ScriptableRenderPass {
public:
    void Setup(int maxVisibleAdditionalLights, std::shared_ptr<engine::GraphicsBuffer> lightIndices);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

    /// A negative index gives the defaults.
    static LightConstants InitializeLightConstants(std::span<const engine::VisibleLight> lights, int lightIndex);

private:
    void SetupShaderLightConstants(engine::CommandBuffer& cmd, const LightData& lightData);
    static void SetupMainLightConstants(engine::CommandBuffer& cmd, const LightData& lightData);
    void SetupAdditionalLightConstants(engine::CommandBuffer& cmd, const LightData& lightData);
    void FillSlots(std::span<const engine::VisibleLight> lights);
    void SetSlot(size_t slot, const LightConstants& light);
    static void SetShaderKeywords(engine::CommandBuffer& cmd, const CameraData& cameraData, const LightData& lightData,
                                  const ShadowData& shadowData);

    std::vector<engine::Vector4> m_AdditionalLightPositions;
    std::vector<engine::Vector4> m_AdditionalLightColors;
    std::vector<engine::Vector4> m_AdditionalLightSpotDirections;
    std::vector<engine::Vector4> m_AdditionalLightAttenuations;
    std::shared_ptr<engine::GraphicsBuffer> perObjectLightIndices;
};

}  // namespace Halvar::SRP

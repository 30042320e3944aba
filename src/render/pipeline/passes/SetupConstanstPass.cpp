/*
 * Publishes a camera's lighting to the shaders as global vectors, arrays and keywords. Setup fixes
 * how many additional lights fit, and Execute then clears the slots, writes the main light, packs
 * the other lights into the slots, uploads them and sets the keywords. The four slot arrays keep
 * the same length and one index means the same light in each. The main light is also stored in
 * HVPipeline's static members for use outside the pass.
 */
#include "render/pipeline/passes/SetupConstanstPass.h"

#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/ShaderSwitches.h"

#include <algorithm>
#include <limits>

using namespace engine;

namespace Halvar::SRP {
namespace {

struct LightConstantBuffer {
    static inline const ShaderName _MainLightPosition = "_MainLightPosition";
    static inline const ShaderName _MainLightColor = "_MainLightColor";
    static inline const ShaderName _AdditionalLightsCount = "_AdditionalLightsCount";
    static inline const ShaderName _AdditionalLightsPosition = "_AdditionalLightsPosition";
    static inline const ShaderName _AdditionalLightsColor = "_AdditionalLightsColor";
    static inline const ShaderName _AdditionalLightsAttenuation = "_AdditionalLightsAttenuation";
    static inline const ShaderName _AdditionalLightsSpotDir = "_AdditionalLightsSpotDir";
    static inline const ShaderName _AdditionalLightsBuffer = "_AdditionalLightsBuffer";
};

/// A light fades out over the last fifth of its range: this is 1 / (0.8 * 0.8 - 1).
constexpr float kFadeSlope = -2.778f;
// Ratio of the tangents of the half angles, 0.71875, used when a light gives no inner cone of its
// own.
constexpr float kInnerConeTangent = 46.0f / 64;
// Smallest difference allowed between the two cosines. It limits the scale to about 1000 and
// prevents a division by zero when both cones are equal.
constexpr float kNarrowestPenumbra = 0.001f;

}  // namespace

// Gives a factor for the squared distance. For range 10 it is -0.02778: at distance 8 the product
// is -1.778 and at distance 10 it is -2.778, so adding 2.778 gives a fade from 1 down to 0.
float LightConstants::FadeWeight(float range) {
    return kFadeSlope / std::max(std::numeric_limits<float>::denorm_min(), range * range);
}

// Takes the full outer angle in degrees but returns the full inner angle in radians. For 90
// degrees, the tangent of 45 degrees is 1, the arc tangent of 0.71875 is about 0.623, and the
// result is about 1.246.
float LightConstants::DefaultInnerCone(float spotAngle) {
    return 2 * std::atan(std::tan(spotAngle * Mathf::kDeg2Rad / 2) * kInnerConeTangent);
}

Vector2 LightConstants::SpotAttenuation(float spotAngle, float innerCone) {
    const float cosOuter = std::cos(spotAngle * Mathf::kDeg2Rad / 2);
    const float scale = 1 / std::max(kNarrowestPenumbra, std::cos(innerCone / 2) - cosOuter);
    return {scale, -cosOuter * scale};
}

void SetupConstanstPass::Setup(int maxVisibleAdditionalLights, std::shared_ptr<GraphicsBuffer> lightIndices) {
    // The pass shares ownership, so the index buffer stays alive at least until the next Setup
    // replaces it.
    perObjectLightIndices = std::move(lightIndices);
    hasCameraTarget = false;
    for (std::vector<Vector4>* slots : {&m_AdditionalLightPositions, &m_AdditionalLightColors,
                                        &m_AdditionalLightSpotDirections, &m_AdditionalLightAttenuations}) {
        // A negative count becomes 0; converted to an unsigned size it would ask for an enormous
        // array. Old values may remain after resizing, which is why the slots are cleared at each
        // Execute.
        slots->resize(std::max(maxVisibleAdditionalLights, 0));
    }
}

void SetupConstanstPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&,
                                 RenderingData& renderingData) {
    const PooledCommands cmd(context, "SetupShaderConstants");
    SetupShaderLightConstants(*cmd, renderingData.lightData);
    SetShaderKeywords(*cmd, renderingData.cameraData, renderingData.lightData, renderingData.shadowData);
    cmd.Flush();
}

LightConstants SetupConstanstPass::InitializeLightConstants(std::span<const VisibleLight> lights, int lightIndex) {
    // A negative index means that there is no such light and gives default constants. The upper
    // bound is not checked, so other indices must lie within the span.
    if (lightIndex < 0) {
        return {};
    }
    const VisibleLight& visible = lights[lightIndex];
    // The third column is the light's forward axis. Negated, it points from a lit surface back
    // towards a directional light.
    const Vector3 backward = -visible.localToWorld.GetColumn(2).XYZ();
    LightConstants light = {.position = Vector4(backward, 1), .color = visible.finalColor.ToVector4()};
    if (visible.lightType != LightType::Directional) {
        // For lights with a place in the scene, w carries the distance fade instead of the 1 that
        // marks a direction above.
        light.position = Vector4(visible.localToWorld.Position(), LightConstants::FadeWeight(visible.range));
    }
    if (visible.lightType == LightType::Spot) {
        // Either source has to give the full inner angle in radians, because SpotAttenuation
        // halves it and takes the cosine directly.
        const float innerCone =
            visible.light ? visible.light->InnerConeAngle() : LightConstants::DefaultInnerCone(visible.spotAngle);
        const Vector2 falloff = LightConstants::SpotAttenuation(visible.spotAngle, innerCone);
        light.spotDirection = Vector4(backward, 0);
        // The spot terms go into z and w; x and y keep their defaults.
        light.attenuation.z = falloff.x;
        light.attenuation.w = falloff.y;
    }
    return light;
}

void SetupConstanstPass::SetupShaderLightConstants(CommandBuffer& cmd, const LightData& lightData) {
    // Without this, slots that this camera does not fill would still hold lights from an earlier
    // Execute.
    for (size_t slot = 0; slot < m_AdditionalLightColors.size(); ++slot) {
        SetSlot(slot, {});
    }
    SetupMainLightConstants(cmd, lightData);
    SetupAdditionalLightConstants(cmd, lightData);
}

void SetupConstanstPass::SetupMainLightConstants(CommandBuffer& cmd, const LightData& lightData) {
    const LightConstants light = InitializeLightConstants(lightData.visibleLights, lightData.mainLightIndex);
    // Static, so it holds the value of the camera whose pass ran last.
    HVPipeline::mainLightPos = light.position;
    if (lightData.mainLightIndex >= 0) {
        HVPipeline::mainLight = lightData.visibleLights[lightData.mainLightIndex].light;
    }
    cmd.SetGlobalVector(LightConstantBuffer::_MainLightPosition, light.position);
    cmd.SetGlobalVector(LightConstantBuffer::_MainLightColor, light.color);
}

void SetupConstanstPass::SetupAdditionalLightConstants(CommandBuffer& cmd, const LightData& lightData) {
    Vector4 count;
    if (lightData.additionalLightsCount > 0) {
        FillSlots(lightData.visibleLights);
        // This is the limit per object, not the number of filled slots.
        count.x = static_cast<float>(lightData.maxPerObjectAdditionalLightsCount);
        if (perObjectLightIndices) {
            cmd.SetGlobalBuffer(LightConstantBuffer::_AdditionalLightsBuffer, perObjectLightIndices);
        }
    }
    cmd.SetGlobalVector(LightConstantBuffer::_AdditionalLightsCount, count);
    // The arrays are uploaded even without additional lights; the slots were cleared beforehand,
    // so the shaders receive default values instead of old lights.
    cmd.SetGlobalVectorArray(LightConstantBuffer::_AdditionalLightsPosition, m_AdditionalLightPositions);
    cmd.SetGlobalVectorArray(LightConstantBuffer::_AdditionalLightsColor, m_AdditionalLightColors);
    cmd.SetGlobalVectorArray(LightConstantBuffer::_AdditionalLightsAttenuation, m_AdditionalLightAttenuations);
    cmd.SetGlobalVectorArray(LightConstantBuffer::_AdditionalLightsSpotDir, m_AdditionalLightSpotDirections);
}

// Packs the lights that are not directional without gaps. For directional, point, directional,
// spot, slot 0 gets index 1 and slot 1 gets index 3, so slot numbers differ from visible indices.
// Once the slots are full, the remaining lights are left out.
void SetupConstanstPass::FillSlots(std::span<const VisibleLight> lights) {
    size_t slot = 0;
    for (int index = 0; index < std::ssize(lights) && slot < m_AdditionalLightColors.size(); ++index) {
        if (lights[index].lightType != LightType::Directional) {
            SetSlot(slot++, InitializeLightConstants(lights, index));
        }
    }
}

void SetupConstanstPass::SetSlot(size_t slot, const LightConstants& light) {
    m_AdditionalLightPositions[slot] = light.position;
    m_AdditionalLightColors[slot] = light.color;
    m_AdditionalLightAttenuations[slot] = light.attenuation;
    m_AdditionalLightSpotDirections[slot] = light.spotDirection;
}

// Keywords are global and outlast the camera, so each one is set on or off explicitly. The vertex
// and pixel variants exclude each other, and without additional lights both are off.
void SetupConstanstPass::SetShaderKeywords(CommandBuffer& cmd, const CameraData& cameraData, const LightData& lightData,
                                           const ShadowData& shadowData) {
    static const ShaderName kSoftParticles = "SOFTPARTICLES_ON";
    const bool hasAdditionalLights = lightData.additionalLightsCount > 0;
    const bool isPerVertex = lightData.shadeAdditionalLightsPerVertex;
    const LightShadows directional = shadowData.renderedDirectionalShadowQuality;
    const LightShadows local = shadowData.renderedLocalShadowQuality;
    const bool isSoft = directional == LightShadows::Soft || local == LightShadows::Soft;

    CoreUtils::SetKeyword(cmd, TRKeywordStrings::AdditionalLightsVertex, hasAdditionalLights && isPerVertex);
    CoreUtils::SetKeyword(cmd, TRKeywordStrings::AdditionalLightsPixel, hasAdditionalLights && !isPerVertex);
    CoreUtils::SetKeyword(cmd, TRKeywordStrings::DirectionalShadows, directional != LightShadows::None);
    CoreUtils::SetKeyword(cmd, TRKeywordStrings::LocalShadows, local != LightShadows::None);
    // Soft filtering needs a shadow rendered as soft as well as support for it. A soft directional
    // shadow without that support still turns on DirectionalShadows, but not this keyword.
    CoreUtils::SetKeyword(cmd, TRKeywordStrings::SoftShadows, isSoft && shadowData.supportSoftShadows);
    CoreUtils::SetKeyword(cmd, TRKeywordStrings::CascadeShadows, shadowData.directionalLightCascadeCount > 1);
    CoreUtils::SetKeyword(cmd, kSoftParticles, cameraData.requiresSoftParticles);
}

}  // namespace Halvar::SRP

#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2Int.h"
#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// Fog that thickens toward the ground, drawn from the depth into a small texture that the uber pass lays over.
class MWHeightFog : public PostProcessEffectSettings {
    BRASK_CLASS(MWHeightFog, PostProcessEffectSettings)

public:
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    FloatParameter m_FogHeight{100.0f};
    FloatParameter m_FogDensity{0.02f};
    FloatParameter m_FogHeightFallOff{0.2f};
    FloatParameter m_FogMaxOpacity{1.0f};
    FloatParameter m_FogStartDistance{0.0f};
    FloatParameter m_FogCutoffDistance{0.0f};
    ColorParameter m_FogColor{engine::Color::White()};
    BoolParameter m_FogMaskEnable{false};
    // What the vertex fog of a low post quality takes in place of the fog's own colour and distances.
    BoolParameter m_OverrideVertexFog{false};
    ColorParameter m_VertexFogColor{engine::Color::White()};
    FloatParameter m_VertexFogStartDistance{0.0f};
    FloatParameter m_VertexFogCutoffDistance{0.0f};
    // The ends of a fade to or from fog.
    Vector2Parameter m_FogHeight_FromTo{{0, 0}};
    Vector2Parameter m_FogDensity_FromTo{{0, 0}};
    Vector2Parameter m_FogHeightFallOff_FromTo{{0, 0}};
    Vector2Parameter m_FogMaxOpacity_FromTo{{0, 0}};
    Vector2Parameter m_FogStartDistance_FromTo{{0, 0}};
    Vector2Parameter m_FogCutoffDistance_FromTo{{0, 0}};
    // Carried for cut-scenes.
    float m_FogHeightValue = 0;
    float m_FogDensityValue = 0;
    float m_FogHeightFallOffValue = 0;
    float m_FogMaxOpacityValue = 0;
    float m_FogStartDistanceValue = 0;
    float m_FogCutoffDistanceValue = 0;
    ColorParameter m_FogColorFrom{engine::Color::White()};
    ColorParameter m_FogColorTo{engine::Color::White()};
};

class MWHeightFogRenderer : public PostProcessEffectRenderer<MWHeightFog> {
public:
    /// The fog texture is no larger than this, in proportion.
    static constexpr int k_FogReferenceWidth = 1500;
    static constexpr int k_FogReferenceHeight = 900;

    void Init() override;
    engine::DepthTextureMode GetCameraFlags() const override { return engine::DepthTextureMode::Depth; }
    void Render(PostProcessRenderContext& context) override;

    /// From the camera to its far plane at the viewport's corners, in the world: bottom left, bottom right, top left
    /// and top right, as the rows.
    static engine::Matrix4x4 FrustumRays(const engine::Camera& camera);
    /// The size of the fog texture for a picture of that size.
    static engine::Vector2Int FogTextureSize(int width, int height);

    const engine::Vector4& fogParams2() const { return m_fogParams2; }
    const engine::Vector4& fogParams3() const { return m_fogParams3; }

private:
    engine::Matrix4x4 m_FrustumRay;
    engine::Vector4 m_fogParams2;
    engine::Vector4 m_fogParams3;

    engine::ShaderName m_TempFog;
    engine::ShaderName m_FogTex;
    engine::ShaderName m_FogColor;
    engine::ShaderName m_FrustumRayId;
    engine::ShaderName m_FogParams2Id;
    engine::ShaderName m_FogParams3Id;
};

}  // namespace PostProcessing

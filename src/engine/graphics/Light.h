#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <span>

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

/// Shines along its transform's z axis, or all around. Culling finds the lights in view, and the pipeline shades.
class Light : public Component {
    BRASK_CLASS(Light, Component)

public:
    /// The enabled ones, in the order they were enabled. The view ends when one is enabled or disabled.
    static std::span<const Handle<Light>> AllLights();

    LightType GetType() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    /// In sRGB.
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    /// Linear, with the intensity in it.
    Color FinalColor() const;
    float Range() const { return m_range; }
    void SetRange(float range) { m_range = range; }
    /// The whole cone, in degrees.
    float SpotAngle() const { return m_spotAngle; }
    void SetSpotAngle(float degrees) { m_spotAngle = degrees; }
    /// The whole cone of full brightness, in radians.
    float InnerConeAngle() const;
    /// How much of the world one repeat of a directional light's cookie covers.
    float CookieSize() const { return m_cookieSize; }
    void SetCookieSize(float size) { m_cookieSize = size; }
    /// The layers that it lights, and that cast its shadows.
    int CullingMask() const { return m_cullingMask; }
    void SetCullingMask(int layers) { m_cullingMask = layers; }

    LightShadows Shadows() const { return m_shadows; }
    void SetShadows(LightShadows shadows) { m_shadows = shadows; }
    float ShadowStrength() const { return m_shadowStrength; }
    void SetShadowStrength(float strength) { m_shadowStrength = strength; }
    float ShadowBias() const { return m_shadowBias; }
    void SetShadowBias(float bias) { m_shadowBias = bias; }
    float ShadowNormalBias() const { return m_shadowNormalBias; }
    void SetShadowNormalBias(float bias) { m_shadowNormalBias = bias; }
    float ShadowNearPlane() const { return m_shadowNearPlane; }
    void SetShadowNearPlane(float distance) { m_shadowNearPlane = distance; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType m_type = LightType::Point;
    Color m_color = Color::White();
    float m_intensity = 1;
    float m_range = 10;
    float m_spotAngle = 30;
    float m_cookieSize = 10;
    int m_cullingMask = -1;
    LightShadows m_shadows = LightShadows::None;
    float m_shadowStrength = 1;
    float m_shadowBias = 0.05f;
    float m_shadowNormalBias = 0.4f;
    float m_shadowNearPlane = 0.2f;
};

}  // namespace engine

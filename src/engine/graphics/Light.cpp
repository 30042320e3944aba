/*
 * Keeps the list of enabled lights, which `OnEnable` and `OnDisable` maintain, and derives shading
 * values from the saved fields. Those values are computed on each call, so the setters have
 * nothing to refresh.
 */
#include "engine/graphics/Light.h"

#include "engine/graphics/pipeline/RenderPipeline.h"

namespace engine {
namespace {

/// The share of a spot's radius that is fully bright.
constexpr float kInnerRadius = 46.0f / 64;

std::vector<Handle<Light>> s_lights;

}  // namespace

std::span<const Handle<Light>> Light::AllLights() {
    return s_lights;
}

void Light::OnEnable() {
    s_lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(s_lights, this);
}

// The setting decides whether the intensity scales the colour after or before conversion to
// linear. An sRGB grey of 0.5 at intensity 2 gives about 0.43 one way and 1 the other.
Color Light::FinalColor() const {
    return GraphicsSettings::lightsUseLinearIntensity ? m_color.Linear() * m_intensity
                                                      : (m_color * m_intensity).Linear();
}

// Scales the radius, not the angle: the tangent of half the cone is its radius at distance 1. A
// spot of 90 degrees has radius 1, shrunk to 0.71875, which gives about 71.4 degrees, returned as
// 1.25 radians.
float Light::InnerConeAngle() const {
    return 2 * Mathf::Atan(Mathf::Tan(m_spotAngle / 2 * Mathf::kDeg2Rad) * kInnerRadius);
}

void Light::Describe(ClassBuilder<Light>& type) {
    BRASK_ENUM(LightType, Spot, Directional, Point);
    BRASK_ENUM(LightShadows, None, Hard, Soft);
    type.Field("type", &Light::m_type, Saved | Scripted)
        .Field("color", &Light::m_color, Saved | Scripted)
        .Field("intensity", &Light::m_intensity, Saved | Scripted)
        .Field("range", &Light::m_range, Saved | Scripted)
        .Field("spotAngle", &Light::m_spotAngle, Saved | Scripted)
        .Field("cookieSize", &Light::m_cookieSize, Saved | Scripted)
        .Field("cullingMask", &Light::m_cullingMask, Saved | Scripted)
        .Field("shadows", &Light::m_shadows, Saved | Scripted)
        .Field("shadowStrength", &Light::m_shadowStrength, Saved | Scripted)
        .Field("shadowBias", &Light::m_shadowBias, Saved | Scripted)
        .Field("shadowNormalBias", &Light::m_shadowNormalBias, Saved | Scripted)
        .Field("shadowNearPlane", &Light::m_shadowNearPlane, Saved | Scripted);
}

}  // namespace engine

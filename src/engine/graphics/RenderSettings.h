#pragma once

#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/lighting/SphericalHarmonics.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

enum class FogMode { Linear = 1, Exponential, ExponentialSquared };
/// `Flat` uses the sky colour alone.
enum class AmbientMode { Trilight = 1, Flat = 3 };

/// The textures of one baked part of a scene. The direction texture, where there is one, holds in rgb the dominant
/// direction of the baked light (0.5 + 0.5 × the unit vector) and in alpha how much of it comes from that direction.
struct LightmapData {
    BRASK_RECORD(LightmapData)

    Handle<Texture> lightmapColor;
    Handle<Texture> lightmapDir;
    Handle<Texture> shadowMask;
};

/// A scene's lighting, as a component on any of its objects. Those of the active scene count. Colours are sRGB.
class RenderSettings : public Component {
    BRASK_CLASS(RenderSettings, Component)

public:
    /// For a scene without any: defaults, which may be changed and last while it is the active one.
    static RenderSettings& Active();

    SphericalHarmonics AmbientProbe() const;
    /// Hands the ambient light, the reflection and the fog to the shaders.
    void SetShaderGlobals() const;

    Handle<Light> sun;
    Handle<Material> skybox;

    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientSkyColor = {0.212f, 0.227f, 0.259f};
    Color ambientEquatorColor = {0.114f, 0.125f, 0.133f};
    Color ambientGroundColor = {0.047f, 0.043f, 0.035f};
    float ambientIntensity = 1;
    Handle<Texture> customReflection;  ///< A cube map.
    float reflectionIntensity = 1;
    Color subtractiveShadowColor = {0.42f, 0.478f, 0.627f};

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor = Color::Gray();
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;

    std::vector<LightmapData> lightmaps;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

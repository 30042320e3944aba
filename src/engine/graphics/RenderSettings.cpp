/*
 * Finds the render settings that apply to the active scene and hands their ambient light,
 * reflection and fog to the shaders as global properties. Enabled components join a shared list
 * and leave it when disabled; Active() searches that list and otherwise falls back on a defaults
 * component, kept for one scene at a time. AmbientProbe() turns the ambient colours into the
 * coefficients that SetShaderGlobals() passes on.
 */
#include "engine/graphics/RenderSettings.h"

#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// In the order of enabling. It may hold components of several scenes at once, so a search has to
// compare scenes.
std::vector<Handle<RenderSettings>> s_enabled;

RenderSettings& DefaultsFor(const std::shared_ptr<Scene>& scene) {
    static Handle<RenderSettings> defaults;
    static std::weak_ptr<Scene> owner;
    // Defaults made for another scene, or for one that is gone, are destroyed here; the next test
    // relies on that emptying the handle. Changes to scene A's defaults are thus lost once this
    // runs for scene B, even if A becomes active again. The weak pointer keeps the defaults from
    // holding their scene alive.
    if (defaults && owner.lock() != scene) {
        DestroyImmediate(defaults->GetGameObject());
    }
    if (!defaults) {
        defaults = GameObject::CreateDetached("Default render settings")->AddComponent<RenderSettings>();
        owner = scene;
    }
    return *defaults;
}

Handle<RenderSettings> ActiveHandle() {
    return &RenderSettings::Active();
}

}  // namespace

RenderSettings& RenderSettings::Active() {
    const std::shared_ptr<Scene> scene = SceneManager::GetActiveScene();
    // Where a scene has several enabled components, the one enabled first wins; disabling and
    // enabling it again moves it to the back.
    for (const Handle<RenderSettings> settings : s_enabled) {
        if (settings->GetGameObject()->GetScene() == scene) {
            return *settings;
        }
    }
    return DefaultsFor(scene);
}

void RenderSettings::OnEnable() {
    s_enabled.push_back(this);
}

void RenderSettings::OnDisable() {
    std::erase(s_enabled, this);
}

SphericalHarmonics RenderSettings::AmbientProbe() const {
    // In flat mode the argument is ignored, so all three bands get the sky colour. The intensity
    // scales the linear value, as scaling the sRGB one would not change the light in proportion.
    const auto light = [this](const Color& color) {
        return (ambientMode == AmbientMode::Flat ? ambientSkyColor : color).Linear() * ambientIntensity;
    };
    return SphericalHarmonics::FromGradient(light(ambientSkyColor), light(ambientEquatorColor),
                                            light(ambientGroundColor));
}

void RenderSettings::SetShaderGlobals() const {
    static const ShaderName kAmbientProbe = "_AmbientProbe";
    static const ShaderName kReflectionMap = "_ReflectionMap";
    static const ShaderName kReflectionIntensity = "_ReflectionIntensity";
    static const ShaderName kFogColor = "_SceneFogColor";
    static const ShaderName kFogParams = "_SceneFogParams";
    MaterialPropertyBlock& globals = Shader::Globals();
    globals.SetColorArray(kAmbientProbe, AmbientProbe().coefficients);
    globals.SetTexture(kReflectionMap, customReflection);
    // Without a reflection texture the intensity goes out as 0, whatever the field says.
    globals.SetFloat(kReflectionIntensity, customReflection ? reflectionIntensity : 0);
    globals.SetColor(kFogColor, fogColor.Linear());
    // The first component carries both the switch and the mode: `FogMode` starts at 1, which
    // leaves 0 free for no fog. The default settings give (0, 0.01, 0, 300), and turning `fog` on
    // makes the first number 3.
    globals.SetVector(kFogParams,
                      {fog ? static_cast<float>(fogMode) : 0, fogDensity, fogStartDistance, fogEndDistance});
}

void LightmapData::Describe(ClassBuilder<LightmapData>& type) {
    type.Constructor<>()
        .Field("lightmapColor", &LightmapData::lightmapColor, Saved | Scripted)
        .Field("lightmapDir", &LightmapData::lightmapDir, Saved | Scripted)
        .Field("shadowMask", &LightmapData::shadowMask, Saved | Scripted);
}

void RenderSettings::Describe(ClassBuilder<RenderSettings>& type) {
    BRASK_ENUM(FogMode, Linear, Exponential, ExponentialSquared);
    BRASK_ENUM(AmbientMode, Trilight, Flat);
    // Worked out anew at each read, so it is offered to scripts but not saved.
    type.Property("active", &ActiveHandle, Scripted)
        .Field("sun", &RenderSettings::sun, Saved | Scripted)
        .Field("skybox", &RenderSettings::skybox, Saved | Scripted)
        .Field("ambientMode", &RenderSettings::ambientMode, Saved | Scripted)
        .Field("ambientSkyColor", &RenderSettings::ambientSkyColor, Saved | Scripted)
        .Field("ambientEquatorColor", &RenderSettings::ambientEquatorColor, Saved | Scripted)
        .Field("ambientGroundColor", &RenderSettings::ambientGroundColor, Saved | Scripted)
        .Field("ambientIntensity", &RenderSettings::ambientIntensity, Saved | Scripted)
        .Field("customReflection", &RenderSettings::customReflection, Saved | Scripted)
        .Field("reflectionIntensity", &RenderSettings::reflectionIntensity, Saved | Scripted)
        .Field("subtractiveShadowColor", &RenderSettings::subtractiveShadowColor, Saved | Scripted)
        .Field("fog", &RenderSettings::fog, Saved | Scripted)
        .Field("fogMode", &RenderSettings::fogMode, Saved | Scripted)
        .Field("fogColor", &RenderSettings::fogColor, Saved | Scripted)
        .Field("fogDensity", &RenderSettings::fogDensity, Saved | Scripted)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance, Saved | Scripted)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance, Saved | Scripted)
        .Field("lightmaps", &RenderSettings::lightmaps, Saved | Scripted);
}

}  // namespace engine

/*
 * Moves one stored day-night look between the component's fields and the running scene, in both
 * directions. ApplyInfo pushes the fields out to the shader globals, the main light, the
 * post-effect profile and the skybox material; CloneInfo pulls them back from the first three, but
 * not from the material. Awake settles which light is meant before it applies. A new value
 * therefore needs a line in both directions and in Describe, or it is lost on one of the ways.
 */
#include "render/lighting/daynight/DayNightPropertyClone.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/effects/MWHeightFog.h"
#include "render/post/effects/MWLightShaft.h"

#include <array>

using namespace engine;

namespace TA::DayNight {

namespace {

// Shader property names, each built once and shared by the writing and the reading code, so that
// CloneInfo looks a value up under the very name ApplyInfo stored it. The sky names serve twice,
// for the globals and for the skybox material.
struct Names {
    static inline const ShaderName _SkyColor = "_SkyColor";
    static inline const ShaderName _SunColor = "_SunColor";
    static inline const ShaderName _SkyTopColor = "_SkyTopColor";
    static inline const ShaderName _SkyBottomColor = "_SkyBottomColor";
    static inline const ShaderName _CloudInsideCol = "_CloudInsideCol";
    static inline const ShaderName _CloudEdgeCol = "_CloudEdgeCol";
    static inline const ShaderName _ShadowMaskContribution = "_ShadowMaskContribution";
    static inline const ShaderName _DayContribution = "_DayContribution";
    static inline const ShaderName _StartShadowIndex = "_StartShadowIndex";
    static inline const ShaderName _EndShadowIndex = "_EndShadowIndex";
    static inline const ShaderName _ShadowOffset = "_ShadowOffset";
    static inline const ShaderName _OneMinusDayNightIBLFactor = "_OneMinusDayNightIBLFactor";
    static inline const ShaderName _OneMinusDayNightEmissionFactor = "_OneMinusDayNightEmissionFactor";
    static inline const ShaderName _DayNightExtraPlayerShadowFactor = "_DayNightExtraPlayerShadowFactor";
    static inline const ShaderName _DayNightExtraBacklightFactor = "_DayNightExtraBacklightFactor";
    static inline const ShaderName _CustomLightDir = "_CustomLightDir";
};

// ApplyToSkybox compares the skybox shader's name with this exact text; any other name, even a
// variant of it, leaves the material alone.
constexpr std::string_view kDynamicSky = "TA/DynamicSkybox_Independent";

}  // namespace

// A light assigned beforehand wins; only an empty handle falls back to the Light on this object.
// If there is none either, the handle stays empty and the light's colour and rotation are skipped,
// while the rest is still applied.
void DayNightPropertyClone::Awake() {
    if (!mainLight) {
        mainLight = GetComponent<Light>();
    }
    ApplyInfo();
}

// Overwrites the globals whatever they held before, with no copy kept to restore. The colours go
// out exactly as the fields hold them, which lets CloneInfo read them back without a conversion.
void DayNightPropertyClone::ApplyInfo() {
    MaterialPropertyBlock& globals = Shader::Globals();
    globals.SetColor(Names::_SkyColor, skyColor);
    globals.SetColor(Names::_SunColor, sunColor);
    globals.SetColor(Names::_SkyTopColor, skyTopColor);
    globals.SetColor(Names::_SkyBottomColor, skyBottomColor);
    globals.SetColor(Names::_CloudInsideCol, cloudInsideCol);
    globals.SetColor(Names::_CloudEdgeCol, cloudEdgeCol);
    globals.SetFloat(Names::_ShadowMaskContribution, shadowMaskContribution);
    globals.SetFloat(Names::_DayContribution, dayContribution);
    globals.SetFloat(Names::_StartShadowIndex, startShadowIndex);
    globals.SetFloat(Names::_EndShadowIndex, endShadowIndex);
    globals.SetFloat(Names::_ShadowOffset, shadowOffset);
    globals.SetFloat(Names::_OneMinusDayNightIBLFactor, oneMinusDayNightIBLFactor);
    globals.SetFloat(Names::_OneMinusDayNightEmissionFactor, oneMinusDayNightEmissionFactor);
    globals.SetFloat(Names::_DayNightExtraPlayerShadowFactor, dayNightExtraPlayerShadowFactor);
    globals.SetFloat(Names::_DayNightExtraBacklightFactor, dayNightExtraBacklightFactor);
    // The direction is sent as stored, neither normalised nor derived from lightRotation: turning
    // the main light does not change it, so the two have to be kept in step by whoever edits the
    // fields.
    globals.SetVector(Names::_CustomLightDir, Vector4(customLightDir, 0));
    if (mainLight) {
        // The angles are set on the light's own transform, so when the light sits on this object,
        // this object turns with it.
        mainLight->GetTransform()->SetEulerAngles(lightRotation);
        mainLight->SetColor(lightColor);
    }
    ApplyEffectSetting();
    ApplyToSkybox();
}

// Writes into the settings objects the profile hands out, so the change is seen by whatever else
// uses the same ones. Fog and light shaft are looked up separately: a profile holding only one of
// them still gets that one updated, and with no profile nothing happens.
void DayNightPropertyClone::ApplyEffectSetting() {
    if (!postProcessProfile) {
        return;
    }
    PostProcessing::MWHeightFog* fog = nullptr;
    if (postProcessProfile->TryGetSettings(fog)) {
        fog->m_FogColor.Override(fogColor);
        fog->m_FogMaxOpacity.Override(fogMaxOpacity);
    }
    PostProcessing::MWLightShaft* shaft = nullptr;
    if (postProcessProfile->TryGetSettings(shaft)) {
        shaft->m_LightShaftColor.Override(lightShaftColor);
    }
}

// Repeats the sky's share of the values on the active skybox material. The shader is checked by
// name first, because the scene may use a different sky, to which these properties would mean
// nothing; a missing material or shader also ends the call quietly.
void DayNightPropertyClone::ApplyToSkybox() {
    const Handle<Material> sky = RenderSettings::Active().skybox;
    if (!sky || !sky->GetShader() || sky->GetShader()->Name() != kDynamicSky) {
        return;
    }
    // The material receives each colour through Gamma(), whereas ApplyInfo gives the globals the
    // unconverted field. The two sets of writes therefore carry different numbers under the same
    // names, and neither can stand in for the other.
    sky->SetColor(Names::_SkyColor, skyColor.Gamma());
    sky->SetColor(Names::_SunColor, sunColor.Gamma());
    sky->SetColor(Names::_SkyTopColor, skyTopColor.Gamma());
    sky->SetColor(Names::_SkyBottomColor, skyBottomColor.Gamma());
    sky->SetColor(Names::_CloudInsideCol, cloudInsideCol.Gamma());
    sky->SetColor(Names::_CloudEdgeCol, cloudEdgeCol.Gamma());
    sky->SetFloat(Names::_DayContribution, dayContribution);
    sky->SetVector(Names::_CustomLightDir, Vector4(customLightDir, 0));
}

// The reverse of ApplyInfo for the globals, the light and the profile, overwriting the fields. It
// does not look for a light as Awake does: with an empty mainLight, lightColor and lightRotation
// keep their old values.
void DayNightPropertyClone::CloneInfo() {
    const MaterialPropertyBlock& globals = Shader::Globals();
    skyColor = globals.GetColor(Names::_SkyColor);
    sunColor = globals.GetColor(Names::_SunColor);
    skyTopColor = globals.GetColor(Names::_SkyTopColor);
    skyBottomColor = globals.GetColor(Names::_SkyBottomColor);
    cloudInsideCol = globals.GetColor(Names::_CloudInsideCol);
    cloudEdgeCol = globals.GetColor(Names::_CloudEdgeCol);
    shadowMaskContribution = globals.GetFloat(Names::_ShadowMaskContribution);
    dayContribution = globals.GetFloat(Names::_DayContribution);
    startShadowIndex = globals.GetFloat(Names::_StartShadowIndex);
    endShadowIndex = globals.GetFloat(Names::_EndShadowIndex);
    shadowOffset = globals.GetFloat(Names::_ShadowOffset);
    oneMinusDayNightIBLFactor = globals.GetFloat(Names::_OneMinusDayNightIBLFactor);
    oneMinusDayNightEmissionFactor = globals.GetFloat(Names::_OneMinusDayNightEmissionFactor);
    dayNightExtraPlayerShadowFactor = globals.GetFloat(Names::_DayNightExtraPlayerShadowFactor);
    dayNightExtraBacklightFactor = globals.GetFloat(Names::_DayNightExtraBacklightFactor);
    // Only x, y and z are kept; ApplyInfo supplies the fourth component as 0 again.
    const Vector4 direction = globals.GetVector(Names::_CustomLightDir);
    customLightDir = {direction.x, direction.y, direction.z};
    if (mainLight) {
        lightColor = mainLight->GetColor();
        lightRotation = mainLight->GetTransform()->EulerAngles();
    }
    CloneEffectSetting();
}

// A profile or an effect that is absent leaves its fields as they were, so after a capture they
// may still hold values from an earlier one.
void DayNightPropertyClone::CloneEffectSetting() {
    if (!postProcessProfile) {
        return;
    }
    PostProcessing::MWHeightFog* fog = nullptr;
    if (postProcessProfile->TryGetSettings(fog)) {
        fogColor = fog->m_FogColor;
        fogMaxOpacity = fog->m_FogMaxOpacity;
    }
    PostProcessing::MWLightShaft* shaft = nullptr;
    if (postProcessProfile->TryGetSettings(shaft)) {
        lightShaftColor = shaft->m_LightShaftColor;
    }
}

// The quoted names are written out apart from the members, so renaming a member does not change
// the name it is registered under.
void DayNightPropertyClone::Describe(ClassBuilder<DayNightPropertyClone>& type) {
    using T = DayNightPropertyClone;
    type.Field("isAutoUpdate", &T::isAutoUpdate, Saved)
        .Field("mainLight", &T::mainLight, Saved)
        .Field("postProcessProfile", &T::postProcessProfile, Saved)
        .Field("fogColor", &T::fogColor, Saved)
        .Field("fogMaxOpacity", &T::fogMaxOpacity, Saved)
        .Field("lightShaftColor", &T::lightShaftColor, Saved)
        .Field("lightColor", &T::lightColor, Saved)
        .Field("skyColor", &T::skyColor, Saved)
        .Field("sunColor", &T::sunColor, Saved)
        .Field("skyTopColor", &T::skyTopColor, Saved)
        .Field("skyBottomColor", &T::skyBottomColor, Saved)
        .Field("cloudInsideCol", &T::cloudInsideCol, Saved)
        .Field("cloudEdgeCol", &T::cloudEdgeCol, Saved)
        .Field("shadowMaskContribution", &T::shadowMaskContribution, Saved)
        .Field("dayContribution", &T::dayContribution, Saved)
        .Field("startShadowIndex", &T::startShadowIndex, Saved)
        .Field("endShadowIndex", &T::endShadowIndex, Saved)
        .Field("shadowOffset", &T::shadowOffset, Saved)
        .Field("oneMinusDayNightIBLFactor", &T::oneMinusDayNightIBLFactor, Saved)
        .Field("oneMinusDayNightEmissionFactor", &T::oneMinusDayNightEmissionFactor, Saved)
        .Field("dayNightExtraPlayerShadowFactor", &T::dayNightExtraPlayerShadowFactor, Saved)
        .Field("dayNightExtraBacklightFactor", &T::dayNightExtraBacklightFactor, Saved)
        .Field("customLightDir", &T::customLightDir, Saved)
        .Field("lightRotation", &T::lightRotation, Saved);
}

}  // namespace TA::DayNight

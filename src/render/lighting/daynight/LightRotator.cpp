/*
 * Holds the light keys of the day-night circle in order of angle, turns an hour of the day into a
 * target angle, and passes fog and light-shaft colours to the post effects. While enabled it
 * forces the shadow-mask keyword on, and on disabling it puts the earlier state back. The
 * component woken last is reachable through a static handle, and Describe opens much of the state
 * to scripts.
 */
#include "render/lighting/daynight/LightRotator.h"

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/effects/MWHeightFog.h"
#include "render/post/effects/MWLightShaft.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

const ShaderName SHADOWS_SHADOWMASK = "SHADOWS_SHADOWMASK";

}  // namespace

Handle<LightRotator> LightRotator::instance;

// A second rotator is reported but still takes over the handle, so the last one to wake is the
// instance.
void LightRotator::Awake() {
    if (instance) {
        Debugger::LogError("More than one LightRotator! " + GetGameObject()->Name());
    }
    instance = this;
}

void LightRotator::OnDestroy() {
    instance = {};
}

void LightRotator::OnEnable() {
    // The state has to be read before the keyword is switched on; the other way round it would
    // read as enabled each time, and OnDisable could never turn it off.
    isShadowMaskOriginEnabled = Shader::IsKeywordEnabled(SHADOWS_SHADOWMASK);
    Shader::EnableKeyword(SHADOWS_SHADOWMASK);
    SortLights();
}

void LightRotator::OnDisable() {
    if (isShadowMaskOriginEnabled) {
        Shader::EnableKeyword(SHADOWS_SHADOWMASK);
    } else {
        Shader::DisableKeyword(SHADOWS_SHADOWMASK);
    }
    static const ShaderName kIbl = "_OneMinusDayNightIBLFactor";
    static const ShaderName kEmission = "_OneMinusDayNightEmissionFactor";
    static const ShaderName kPlayerShadow = "_DayNightExtraPlayerShadowFactor";
    // Globals outlive the component, so these factors are zeroed here or the last values would go
    // on affecting what is drawn.
    Shader::Globals().SetFloat(kIbl, 0);
    Shader::Globals().SetFloat(kEmission, 0);
    Shader::Globals().SetFloat(kPlayerShadow, 0);
}

void LightRotator::SortLights() {
    // By angle as a float: a comparison truncated to whole degrees is no strict order. A stable sort keeps keys of one
    // angle in the order they were added.
    std::ranges::stable_sort(circleLight, [](const LightInfo& left, const LightInfo& right) {
        // An empty entry counts as angle 0, so it sorts among the first keys instead of being
        // dereferenced.
        const float a = left ? left->angle : 0;
        const float b = right ? right->angle : 0;
        return a < b;
    });
}

// Returns where the key ended up after sorting, not where it was appended: adding a key of 90 to
// keys at 0, 90 and 180 returns 2, behind its equal. A later insertion can shift that index, and
// changing a key's angle does not move it until the next sort.
int LightRotator::AddLight(const LightInfo& newLight) {
    if (!newLight) {
        throw Error("AddLight needs a DayNightLightInfo: it was given nil.");
    }
    circleLight.push_back(newLight);
    SortLights();
    // The search compares pointers, not angles, so another key of the same angle is not mistaken
    // for this one. If the same object is added twice, the first position is returned.
    return static_cast<int>(std::ranges::find(circleLight, newLight) - circleLight.begin());
}

int LightRotator::AddLight(float angle) {
    return AddLight(std::make_shared<DayNightLightInfo>(angle));
}

// Accepts any finite hour and wraps it into one day. fmod keeps the sign of its input, hence the
// correction: -1 becomes 23 and gives 345 degrees, while 30 becomes 6 and gives 90. Only the
// target is set; rotationX is not touched here.
void LightRotator::SetDayTimeHour(float hour) {
    float wrapped = std::fmod(hour, 24.0f);
    if (wrapped < 0) {
        wrapped += 24;
    }
    m_targetRotationX = wrapped / 24 * 360;
}

void LightRotator::SetHeightFog(const Color& fogColor, float FogMaxOpacity, const Color& lightColor, float) {
    if (!MWEffects) {
        return;
    }
    if (!MWheightFog) {
        PostProcessing::MWHeightFog* fog = nullptr;
        MWEffects->TryGetSettings(fog);
        MWheightFog = fog;
    } else {
        MWheightFog->m_FogColor.Override(fogColor.Linear());
        MWheightFog->m_FogMaxOpacity.Override(FogMaxOpacity);
    }
    // The light shaft is looked up only until it is found. A profile without one leaves the handle
    // empty, so the next call searches again, and the check below skips the write.
    if (!MWlightShaft) {
        PostProcessing::MWLightShaft* shaft = nullptr;
        MWEffects->TryGetSettings(shaft);
        MWlightShaft = shaft;
    }
    if (MWlightShaft) {
        // The colour is moved a fifth of the way to red before the conversion to linear, and the
        // order matters because the conversion is not proportional. White becomes (1, 0.8, 0.8)
        // and is then converted.
        MWlightShaft->m_LightShaftColor.Override(Color::LerpUnclamped(lightColor, Color::Red(), 0.2f).Linear());
    }
}

void DayNightLightInfo::Describe(ClassBuilder<DayNightLightInfo>& type) {
    type.Constructor<>()
        .Constructor<float>()
        .Field("angle", &DayNightLightInfo::angle, Saved | Scripted)
        .Field("lightColor", &DayNightLightInfo::lightColor, Saved | Scripted)
        .Field("skyTopColor", &DayNightLightInfo::skyTopColor, Saved | Scripted)
        .Field("skyBottomColor", &DayNightLightInfo::skyBottomColor, Saved | Scripted)
        .Field("cloudInsideColor", &DayNightLightInfo::cloudInsideColor, Saved | Scripted)
        .Field("cloudEdgeColor", &DayNightLightInfo::cloudEdgeColor, Saved | Scripted)
        .Field("lightIntensity", &DayNightLightInfo::lightIntensity, Saved | Scripted)
        .Field("shadowMaskContribution", &DayNightLightInfo::shadowMaskContribution, Saved | Scripted)
        .Field("shadowStartIndex", &DayNightLightInfo::shadowStartIndex, Saved | Scripted)
        .Field("dayContribution", &DayNightLightInfo::dayContribution, Saved | Scripted)
        .Field("relectPrboe", &DayNightLightInfo::relectPrboe, Saved | Scripted);
}

// AddLight is overloaded, so each registration needs a cast to say which version is meant. The
// hour is registered as a property, so that setting it runs the wrapping in SetDayTimeHour, and
// the instance is read-only.
void LightRotator::Describe(ClassBuilder<LightRotator>& type) {
    type.Field("angularSpeed", &LightRotator::angularSpeed, Saved | Scripted)
        .Field("mainLight", &LightRotator::mainLight, Saved | Scripted)
        .Field("MWEffects", &LightRotator::MWEffects, Saved | Scripted)
        .Field("rotationY", &LightRotator::rotationY, Saved | Scripted)
        .Field("rotationX", &LightRotator::rotationX, Saved | Scripted)
        .Field("minLightAngle", &LightRotator::minLightAngle, Saved)
        .Field("circleLight", &LightRotator::circleLight, Saved | Scripted)
        .Field("IBLFactorCurve", &LightRotator::IBLFactorCurve, Saved | Scripted)
        .Field("EmissionFactorCurve", &LightRotator::EmissionFactorCurve, Saved | Scripted)
        .Field("ExtraPlayerShadowFactorCurve", &LightRotator::ExtraPlayerShadowFactorCurve, Saved | Scripted)
        .Field("ExtraBackfaceLightCurve", &LightRotator::ExtraBackfaceLightCurve, Saved | Scripted)
        .Field("offset", &LightRotator::offset, Saved)
        .Field("skyTopColor", &LightRotator::skyTopColor, Saved | Scripted)
        .Field("skyBottomColor", &LightRotator::skyBottomColor, Saved | Scripted)
        .Property("dayTimeHour", &LightRotator::GetDayTimeHour, &LightRotator::SetDayTimeHour, Scripted)
        .Field("instance", &LightRotator::instance, Scripted | ReadOnly)
        .Method("AddLight", static_cast<int (LightRotator::*)(const LightInfo&)>(&LightRotator::AddLight), Scripted)
        .Method("AddLight", static_cast<int (LightRotator::*)(float)>(&LightRotator::AddLight), Scripted)
        .Method("SetHeightFog", &LightRotator::SetHeightFog, Scripted);
}

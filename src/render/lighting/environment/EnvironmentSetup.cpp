/*
 * Copies the ambient, reflection, wind and camera-light values of scene components into the global
 * shader properties. Enabling a component registers it in the list for its kind and writes its
 * values at once; disabling removes it and has the last entry left write its own again. When a
 * list runs empty nothing is written, so the globals keep their latest values. Update then
 * refreshes _EnvIBLFakeColor from the LightRotator on rotateLight, if there is one.
 */
#include "render/lighting/environment/EnvironmentSetup.h"

#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/daynight/LightRotator.h"
#include "render/pipeline/HVPipeline.h"

#include <algorithm>

using namespace engine;

namespace {

// The strings have to match the shaders' property names letter for letter, odd spellings such as
// _CharactorAmbientSky included.
struct Names {
    static inline const ShaderName _Wind = "_Wind";
    static inline const ShaderName _AmbientSky = "_AmbientSky";
    static inline const ShaderName _AmbientGround = "_AmbientGround";
    static inline const ShaderName _IBLCube = "_IBLCube";
    static inline const ShaderName _GlobalLightScale = "_GlobalLightScale";
    static inline const ShaderName _ReflectHDRRange = "_ReflectHDRRange";
    static inline const ShaderName _IndiffuseScale = "_IndiffuseScale";
    static inline const ShaderName _fixColor = "_fixColor";
    static inline const ShaderName _EnvIBLFakeColor = "_EnvIBLFakeColor";
    static inline const ShaderName _SpecIntensityScale = "_SpecIntensityScale";
    static inline const ShaderName _SpecBrdfScaleForLow = "_SpecBrdfScaleForLow";
    static inline const ShaderName _DayNightExtraBacklightFactor = "_DayNightExtraBacklightFactor";
    static inline const ShaderName _CharactorAmbientSky = "_CharactorAmbientSky";
    static inline const ShaderName _CharactorAmbientEquator = "_CharactorAmbientEquator";
    static inline const ShaderName _CharactorAmbientGround = "_CharactorAmbientGround";
    static inline const ShaderName _CameraLightColor = "_CameraLightColor";
};

// A component already in the list keeps its place: registering it again neither duplicates it nor
// moves it to the end.
template <class T>
void Register(std::vector<Handle<T>>& list, T& item) {
    if (std::ranges::find(list, Handle<T>(&item)) == list.end()) {
        list.emplace_back(&item);
    }
}

/// Takes the item out, and returns the one now in force, if any.
template <class T>
T* UnRegister(std::vector<Handle<T>>& list, T& item) {
    std::erase(list, Handle<T>(&item));
    // Handles that have gone null are dropped before back() is read, so a null entry cannot hide a
    // live one.
    std::erase_if(list, [](const Handle<T>& entry) { return !entry; });
    return list.empty() ? nullptr : list.back().Get();
}

Vector4 AsVector(const Color& color) {
    return color.ToVector4();
}

}  // namespace

std::vector<Handle<EnvironmentSetup>> EnvCamAmbSetupManager::sAliveEnvItems;
std::vector<Handle<CameraLight>> EnvCamAmbSetupManager::sAliveCamLitItems;
std::vector<Handle<AmbientLight>> EnvCamAmbSetupManager::sAliveAmbLitItems;

void EnvCamAmbSetupManager::RegisterEnv(EnvironmentSetup& item) {
    Register(sAliveEnvItems, item);
}

void EnvCamAmbSetupManager::RegisterCamLit(CameraLight& item) {
    Register(sAliveCamLitItems, item);
}

void EnvCamAmbSetupManager::RegisterAmbLit(AmbientLight& item) {
    Register(sAliveAmbLitItems, item);
}

// With three components enabled in turn, disabling the second makes the third write its values
// again, which changes nothing in force; disabling the third then brings the first back.
void EnvCamAmbSetupManager::UnRegisterAndSetEnv(EnvironmentSetup& item) {
    if (EnvironmentSetup* last = UnRegister(sAliveEnvItems, item)) {
        last->SetEnvironment();
    }
}

void EnvCamAmbSetupManager::UnRegisterAndSetCamLit(CameraLight& item) {
    if (CameraLight* last = UnRegister(sAliveCamLitItems, item)) {
        last->SetCameraLight();
    }
}

void EnvCamAmbSetupManager::UnRegisterAndSetAmbLit(AmbientLight& item) {
    if (AmbientLight* last = UnRegister(sAliveAmbLitItems, item)) {
        last->SetAmbientLight();
    }
}

void EnvironmentSetup::OnEnable() {
    EnvCamAmbSetupManager::RegisterEnv(*this);
    SetEnvironment();
}

void EnvironmentSetup::OnDisable() {
    EnvCamAmbSetupManager::UnRegisterAndSetEnv(*this);
}

void EnvironmentSetup::SetEnvironment() {
    SetValueToShader(true);
    // The bias switch is set on the pipeline and is no shader global, so calling SetValueToShader
    // alone leaves it as it was.
    Halvar::SRP::HVPipeline::SetEnabaleAdjustBias(EnableAdjustBias);
}

void EnvironmentSetup::SetValueToShader(bool setAll) {
    if (!setAll) {
        return;
    }
    MaterialPropertyBlock& globals = Shader::Globals();
    // Set back to 0 each time an environment is applied, whatever value was there before.
    globals.SetFloat(Names::_DayNightExtraBacklightFactor, 0);
    globals.SetVector(Names::_Wind, wind);
    globals.SetVector(Names::_AmbientSky, AsVector(AmbientSky));
    globals.SetVector(Names::_AmbientGround, AsVector(AmbientGround));
    globals.SetFloat(Names::_IndiffuseScale, skinScale);
    globals.SetFloat(Names::_fixColor, fixColor);
    globals.SetTexture(Names::_IBLCube, sceneRefelection);
    // With rotateLight set, this colour is left to Update, which works it out from the rotator;
    // the stored one could be out of date.
    if (!rotateLight) {
        globals.SetColor(Names::_EnvIBLFakeColor, SpecifiedIBLColorForLow);
    }
    globals.SetFloat(Names::_GlobalLightScale, GloablLightScale);
    // Two scales share one vector, the HDR scale in x and the BRDF scale in y, so the defaults
    // give (3, 1, 0, 0).
    globals.SetVector(Names::_ReflectHDRRange, {ReflectProbeHDRScale, BRDFScale, 0, 0});
    globals.SetFloat(Names::_SpecIntensityScale, SpecIntensityScale);
}

void EnvironmentSetup::Update() {
    if (!rotateLight) {
        return;
    }
    const auto rotator = rotateLight->GetComponent<LightRotator>();
    if (!rotator) {
        return;
    }
    // The result replaces the saved field too, so a colour set there by hand does not last while a
    // rotator is found. A white skyTopColor gives 0.5 in red, green and blue.
    SpecifiedIBLColorForLow = rotator->skyTopColor.Gamma() * 0.5f;
    Shader::Globals().SetColor(Names::_EnvIBLFakeColor, SpecifiedIBLColorForLow);
}

void AmbientLight::OnEnable() {
    EnvCamAmbSetupManager::RegisterAmbLit(*this);
    SetAmbientLight();
}

void AmbientLight::OnDisable() {
    EnvCamAmbSetupManager::UnRegisterAndSetAmbLit(*this);
}

// Runs on enabling and again when a later entry's removal leaves this one last. Nothing here runs
// per frame, so a field changed in between reaches the shaders only with the next call.
void AmbientLight::SetAmbientLight() {
    MaterialPropertyBlock& globals = Shader::Globals();
    globals.SetColor(Names::_CharactorAmbientSky, skyColor);
    globals.SetColor(Names::_CharactorAmbientEquator, equatorColor);
    globals.SetColor(Names::_CharactorAmbientGround, groundColor);
}

void CameraLight::OnEnable() {
    EnvCamAmbSetupManager::RegisterCamLit(*this);
    SetCameraLight();
}

void CameraLight::OnDisable() {
    EnvCamAmbSetupManager::UnRegisterAndSetCamLit(*this);
}

void CameraLight::SetCameraLight() {
    Shader::Globals().SetColor(Names::_CameraLightColor, col);
}

void EnvironmentSetup::Describe(ClassBuilder<EnvironmentSetup>& type) {
    using T = EnvironmentSetup;
    // Each string equals its member's name, odd spellings kept. SpecifiedIBLColorForLow is saved
    // as well, though with a rotator it holds a derived colour.
    type.Field("EnableAdjustBias", &T::EnableAdjustBias, Saved)
        .Field("wind", &T::wind, Saved)
        .Field("AmbientSky", &T::AmbientSky, Saved)
        .Field("AmbientGround", &T::AmbientGround, Saved)
        .Field("sceneRefelection", &T::sceneRefelection, Saved)
        .Field("GloablLightScale", &T::GloablLightScale, Saved)
        .Field("ReflectProbeHDRScale", &T::ReflectProbeHDRScale, Saved)
        .Field("BRDFScale", &T::BRDFScale, Saved)
        .Field("skinScale", &T::skinScale, Saved)
        .Field("fixColor", &T::fixColor, Saved)
        .Field("SpecifiedIBLColorForLow", &T::SpecifiedIBLColorForLow, Saved)
        .Field("rotateLight", &T::rotateLight, Saved)
        .Field("SpecIntensityScale", &T::SpecIntensityScale, Saved);
}

void AmbientLight::Describe(ClassBuilder<AmbientLight>& type) {
    type.Field("skyColor", &AmbientLight::skyColor, Saved)
        .Field("equatorColor", &AmbientLight::equatorColor, Saved)
        .Field("groundColor", &AmbientLight::groundColor, Saved);
}

void CameraLight::Describe(ClassBuilder<CameraLight>& type) {
    type.Field("col", &CameraLight::col, Saved);
}

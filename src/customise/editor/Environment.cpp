/*
 * Writes a scene's lighting values into the global shader properties every frame and puts the
 * earlier ones back when it is disabled. OnEnable copies the globals into m_found before the first
 * Update overwrites them, and OnDisable copies them back. Both go through the name table of
 * SentValues, so a property that Update sends but the table lacks would keep the editor's value
 * afterwards.
 */
#include "customise/editor/Environment.h"

#include "engine/graphics/Light.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace CharacterCustomize {

using namespace engine;

namespace {

bool IsDirectional(const Handle<Light>& light) {
    return light && light->GetType() == LightType::Directional;
}

// Packs direction and intensity into one vector: a light facing (0, 0, 1) at intensity 0.5 sends
// (0, 0, 1, 0.5). The caller must have checked the light's handle before dereferencing it for this
// call.
void SendSupportLight(const Light& light, ShaderName colorName, ShaderName directionName) {
    const Vector3 forward = light.GetTransform()->Forward();
    Shader::Globals().SetColor(colorName, light.GetColor());
    Shader::Globals().SetVector(directionName, Vector4(forward.x, forward.y, forward.z, light.Intensity()));
}

// Chooses the getter and setter pair by which CopyValues moves a property.
enum class Kind { Color, Vector, Float };

struct Sent {
    ShaderName name;
    Kind kind;
};

// The kind of each entry must match the setter that Update or SendSupportLight uses for that name.
// The table is built at the first call and shared afterwards.
const std::vector<Sent>& SentValues() {
    static const std::vector<Sent> sent = {
        {"_CharactorAmbientSky", Kind::Color},
        {"_CharactorAmbientEquator", Kind::Color},
        {"_CharactorAmbientGround", Kind::Color},
        {"_EnvScale", Kind::Float},
        {"_MouthScale", Kind::Float},
        {"_BGScale", Kind::Float},
        {"_ClothPow", Kind::Float},
        {"_EyePow", Kind::Float},
        {"_EyeMaskPow", Kind::Float},
        {"_HairPow", Kind::Float},
        {"_ShadowScale", Kind::Float},
        {"_SupLightColor1", Kind::Color},
        {"_SupLightDir1", Kind::Vector},
        {"_SupLightColor2", Kind::Color},
        {"_SupLightDir2", Kind::Vector},
    };
    return sent;
}

// A value that was never set reads as zero, which is also what a shader sees of it.
void CopyValues(const MaterialPropertyBlock& from, MaterialPropertyBlock& to) {
    // Shader::Globals() is itself passed as a property block, so this one loop serves both saving
    // and restoring.
    for (const Sent& value : SentValues()) {
        switch (value.kind) {
            case Kind::Color:
                to.SetColor(value.name, from.GetColor(value.name));
                break;
            case Kind::Vector:
                to.SetVector(value.name, from.GetVector(value.name));
                break;
            case Kind::Float:
                to.SetFloat(value.name, from.GetFloat(value.name));
                break;
        }
    }
}

}  // namespace

void Environment::OnEnable() {
    m_found.Clear();
    CopyValues(Shader::Globals(), m_found);
}

// A property that was unset before OnEnable comes back as an explicit zero.
void Environment::OnDisable() {
    CopyValues(m_found, Shader::Globals());
}

// The ambient colours and scales are sent before the lights are checked, so they stay current even
// when a light is missing or is not directional.
void Environment::Update() {
    MaterialPropertyBlock& globals = Shader::Globals();
    globals.SetColor("_CharactorAmbientSky", sky);
    globals.SetColor("_CharactorAmbientEquator", equator);
    globals.SetColor("_CharactorAmbientGround", ground);
    globals.SetFloat("_EnvScale", environmentScale);
    globals.SetFloat("_MouthScale", mouthScale);
    globals.SetFloat("_BGScale", bgScale);
    globals.SetFloat("_ClothPow", clothPow);
    globals.SetFloat("_EyePow", eyePow);
    globals.SetFloat("_EyeMaskPow", eyeMaskPow);
    globals.SetFloat("_HairPow", hairPow);
    globals.SetFloat("_ShadowScale", shadow);
    // The main light sends nothing here, yet without it the support lights are not sent either and
    // their globals keep the last values.
    if (!IsDirectional(mainLight) || !IsDirectional(supLight1) || !IsDirectional(supLight2)) {
        _success = false;
        return;
    }
    SendSupportLight(*supLight1, "_SupLightColor1", "_SupLightDir1");
    SendSupportLight(*supLight2, "_SupLightColor2", "_SupLightDir2");
}

// _success is worked out at run time, so scripts can reach it but it is not saved.
void Environment::Describe(ClassBuilder<Environment>& type) {
    type.Field("sky", &Environment::sky, Saved | Scripted)
        .Field("equator", &Environment::equator, Saved | Scripted)
        .Field("ground", &Environment::ground, Saved | Scripted)
        .Field("mainLight", &Environment::mainLight, Saved | Scripted)
        .Field("supLight1", &Environment::supLight1, Saved | Scripted)
        .Field("supLight2", &Environment::supLight2, Saved | Scripted)
        .Field("environmentScale", &Environment::environmentScale, Saved | Scripted)
        .Field("mouthScale", &Environment::mouthScale, Saved | Scripted)
        .Field("bgScale", &Environment::bgScale, Saved | Scripted)
        .Field("clothPow", &Environment::clothPow, Saved | Scripted)
        .Field("eyePow", &Environment::eyePow, Saved | Scripted)
        .Field("eyeMaskPow", &Environment::eyeMaskPow, Saved | Scripted)
        .Field("hairPow", &Environment::hairPow, Saved | Scripted)
        .Field("shadow", &Environment::shadow, Saved | Scripted)
        .Field("_success", &Environment::_success, Scripted);
}

}  // namespace CharacterCustomize

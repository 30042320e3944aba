/*
 * Feeds a second directional light to the shaders. Enabling the component turns a global keyword
 * on, each update then copies the direction, colour and intensity of the Light on the same object
 * into the shader globals, and disabling turns the keyword off again.
 */
#include "render/lighting/GetSecondDirLight.h"

#include "engine/base/Log.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

struct SecondLightProperties {
    static inline const ShaderName _ADD_SECOND_DIRLIGHT = "_ADD_SECOND_DIRLIGHT";
    static inline const ShaderName _SecondDirLight = "_SecondDirLight";
    static inline const ShaderName _SecondLightColor = "_SecondLightColor";
    static inline const ShaderName _SecondLightIndensity = "_SecondLightIndensity";
};

}  // namespace

void GetSecondDirLight::OnEnable() {
    Shader::EnableKeyword(SecondLightProperties::_ADD_SECOND_DIRLIGHT);
    Log::Info("onable++++++++++++++++++++++++++");
}

void GetSecondDirLight::OnDisable() {
    Shader::DisableKeyword(SecondLightProperties::_ADD_SECOND_DIRLIGHT);
    Log::Info("disable+++++++++++++++++++++");
}

void GetSecondDirLight::Update() {
    const auto light = GetComponent<Light>();
    // Without a Light the globals keep the values last written, while the keyword stays as
    // OnEnable left it.
    if (!light) {
        return;
    }
    const Vector3 forward = (GetTransform()->Rotation() * Vector3::Forward()).Normalized();
    MaterialPropertyBlock& globals = Shader::Globals();
    globals.SetVector(SecondLightProperties::_SecondDirLight, Vector4(forward.x, forward.y, forward.z, 0));
    globals.SetColor(SecondLightProperties::_SecondLightColor, light->GetColor().Linear());
    // Intensity travels apart from the colour, which is not scaled by it.
    globals.SetFloat(SecondLightProperties::_SecondLightIndensity, light->Intensity());
}

void GetSecondDirLight::Describe(ClassBuilder<GetSecondDirLight>&) {}

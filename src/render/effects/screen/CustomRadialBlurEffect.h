#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/ShaderName.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

/// A camera image effect of radial blur in one pass, towards a centre given in viewport units. Its material is made
/// when first needed and destroyed when the component is disabled.
class CustomRadialBlurEffect : public engine::Behaviour, public engine::ICameraImageEffect {
    BRASK_CLASS(CustomRadialBlurEffect, engine::Behaviour)

public:
    static constexpr std::string_view kShaderName = "Custom/CustomRadialBlur";

    void OnRenderImage(engine::Handle<engine::RenderTexture> source,
                       engine::Handle<engine::RenderTexture> destination) override;

    float Intensity = 0.125f;
    float MovX = 0.5f;
    float MovY = 0.5f;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindShader();

    engine::Handle<engine::Shader> m_shader;
    engine::Handle<engine::Material> m_material;
    engine::ShaderName m_value;
    engine::ShaderName m_centerX;
    engine::ShaderName m_centerY;
};

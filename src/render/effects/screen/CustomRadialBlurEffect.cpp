/*
 * Blurs the camera's picture through a material built from a shader that is looked up by name.
 * Awake names the three shader properties, and Start and OnEnable both look for the shader until
 * it is found. OnRenderImage makes the material at first use, hands it the current public values
 * each time and draws with pass 0. OnDisable destroys it, so the next image after an enable builds
 * a new one.
 */
#include "render/effects/screen/CustomRadialBlurEffect.h"

#include "core/Debugger.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "render/ShaderManager.h"

using namespace engine;

void CustomRadialBlurEffect::Awake() {
    m_value = "_Value";
    m_centerX = "_centerX";
    m_centerY = "_centerY";
}

void CustomRadialBlurEffect::Start() {
    FindShader();
}

void CustomRadialBlurEffect::OnEnable() {
    FindShader();
}

void CustomRadialBlurEffect::FindShader() {
    if (!m_shader) {
        m_shader = ShaderManager::Find(kShaderName);
    }
    if (!m_shader) {
        Debugger::Log("can not find shader Custom/CustomRadialBlur");
    }
}

void CustomRadialBlurEffect::OnRenderImage(Handle<RenderTexture> source, Handle<RenderTexture> destination) {
    // Without the shader the picture is passed on unchanged, so the destination still gets its
    // image.
    if (!m_shader) {
        Graphics::Blit(source, destination);
        return;
    }
    if (!m_material) {
        m_material = CreateObject<Material>(m_shader);
        m_material->SetHideFlags(HideFlags::HideAndDontSave);
    }
    m_material->SetFloat(m_value, Intensity);
    m_material->SetFloat(m_centerX, MovX);
    m_material->SetFloat(m_centerY, MovY);
    Graphics::Blit(source, destination, m_material, 0);
}

void CustomRadialBlurEffect::OnDisable() {
    if (m_material) {
        DestroyImmediate(m_material.Get());
    }
    m_material = nullptr;
}

void CustomRadialBlurEffect::Describe(ClassBuilder<CustomRadialBlurEffect>& type) {
    type.Field("Intensity", &CustomRadialBlurEffect::Intensity, Saved)
        .Field("MovX", &CustomRadialBlurEffect::MovX, Saved)
        .Field("MovY", &CustomRadialBlurEffect::MovY, Saved);
}

/*
 * Collects the supported materials under an object once, then turns their x-ray pass on and off
 * with the component. InitMaterials fills the list and sets the flag that UpdateXRay and
 * RefreshMaterialProperty require before they do anything. The rim values are written when a
 * material is collected and again only on request, so changing the fields alone does not alter the
 * picture.
 */
#include "render/effects/fx/XRayEffect.h"

#include <string_view>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr std::string_view kHairShader = "TR PBR/Anisotropic Hair";
// Names must match exactly. A shader added here is switched through kXRayPass unless IsHair also
// recognises it.
constexpr std::string_view kSupportedShaders[] = {"TR PBR/Roughness", "TR PBR/Roughness Skin", kHairShader};

const ShaderName kXRayColor = "_RimXRayColor";
const ShaderName kXRayPower = "_RimXRayPower";
const ShaderName kXRayIntensity = "_RimXRayIntensity";
// Character materials draw their rim in the second forward mode; hair, whose forward pass is the first, in the default.
const ShaderName kXRayPass = "HVForward1";
const ShaderName kHairXRayPass = "SRPDefaultUnlit";

}  // namespace

bool XRayEffect::IsSupportXRay(const Material* material) {
    if (!material || !material->GetShader()) {
        return false;
    }
    const std::string& name = material->GetShader()->Name();
    for (const std::string_view supported : kSupportedShaders) {
        if (name == supported) {
            return true;
        }
    }
    return false;
}

bool XRayEffect::IsHair(const Material* material) {
    return material && material->GetShader() && material->GetShader()->Name() == kHairShader;
}

void XRayEffect::InitMaterials() {
    if (m_materialInited) {
        return;
    }
    // Set even if no material turns out to be supported, so the child search is not repeated.
    m_materialInited = true;
    for (const Handle<Renderer>& renderer : GetGameObject()->GetComponentsInChildren<Renderer>()) {
        for (const Handle<Material>& material : renderer->GetMaterials()) {
            if (IsSupportXRay(material.Get())) {
                m_rendererMaterials.push_back(material);
                WriteProperties(*material);
            }
        }
    }
}

void XRayEffect::UpdateXRay(bool enableXRay) {
    if (!m_materialInited) {
        return;
    }
    for (const Handle<Material>& material : m_rendererMaterials) {
        if (material) {
            // Hair is recognised at each call, so the pass follows the shader the material has at
            // that moment.
            material->SetShaderPassEnabled(IsHair(material.Get()) ? kHairXRayPass : kXRayPass, enableXRay);
        }
    }
}

void XRayEffect::RefreshMaterialProperty() {
    if (!m_materialInited) {
        return;
    }
    for (const Handle<Material>& material : m_rendererMaterials) {
        if (material) {
            WriteProperties(*material);
        }
    }
}

void XRayEffect::WriteProperties(Material& material) const {
    material.SetColor(kXRayColor, m_xrayColor);
    material.SetFloat(kXRayPower, m_xrayPower);
    material.SetFloat(kXRayIntensity, m_xrayIntensity);
}

void XRayEffect::OnEnable() {
    // Must precede UpdateXRay, which ignores calls until the materials are collected.
    InitMaterials();
    UpdateXRay(true);
}

void XRayEffect::OnDisable() {
    // The list is kept, so enabling again only switches the pass back on.
    UpdateXRay(false);
}

void XRayEffect::OnDestroy() {
    // Switched off before the list is cleared, while the materials can still be reached. The flag
    // stays set, so later calls loop over nothing.
    UpdateXRay(false);
    m_rendererMaterials.clear();
}

void XRayEffect::Describe(ClassBuilder<XRayEffect>& type) {
    type.Field("m_xrayColor", &XRayEffect::m_xrayColor, Saved)
        .Field("m_xrayPower", &XRayEffect::m_xrayPower, Saved)
        .Field("m_xrayIntensity", &XRayEffect::m_xrayIntensity, Saved);
}

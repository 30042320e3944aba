/*
 * Draws depth of field in two stages: a blurred half-size copy of the picture, then a composite of
 * that copy with the sharp source. OnEnable checks the shader and asks the camera for a depth
 * texture; OnRenderImage works only once that check has passed, and otherwise copies the picture
 * through. The two half-size buffers trade places after each blur round. One material serves all
 * the passes, so its vectors have to be set before the blit that uses them.
 */
#include "render/effects/screen/DXDepthOfField.h"

#include "core/Debugger.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

const ShaderName kBlurParams = "_BlurParams";
const ShaderName kDofParams = "_DofParams";
const ShaderName kBlurTex = "_BlurTex";

}  // namespace

void DXDepthOfField::OnEnable() {
    m_isInited = shader && shader->IsReadable() && shader->IsSupported();
    if (!m_isInited) {
        SetEnabled(false);
        return;
    }
    m_camera = GetComponent<Camera>();
    if (m_camera) {
        m_camera->SetDepthTextureMode(static_cast<DepthTextureMode>(static_cast<int>(m_camera->GetDepthTextureMode()) |
                                                                    static_cast<int>(DepthTextureMode::Depth)));
    }
}

void DXDepthOfField::OnDisable() {
    if (m_material) {
        DestroyImmediate(m_material.Get());
    }
    m_material = nullptr;
    if (m_camera) {
        m_camera->SetDepthTextureMode(DepthTextureMode::None);
    }
}

Handle<Material> DXDepthOfField::GetMaterial() {
    if (!m_material && shader) {
        m_material = CreateObject<Material>(shader);
        m_material->SetHideFlags(HideFlags::DontSave);
    }
    return m_material;
}

void DXDepthOfField::OnRenderImage(Handle<RenderTexture> source, Handle<RenderTexture> destination) {
    const Handle<Material> material = m_isInited ? GetMaterial() : nullptr;
    if (!material || !source) {
        Graphics::Blit(source, destination);
        return;
    }
    // Halving 1 pixel gives 0, so each side is held at 1 or more.
    const int width = std::max(source->Width() / 2, 1);
    const int height = std::max(source->Height() / 2, 1);
    Handle<RenderTexture> read =
        RenderTexture::GetTemporary(width, height, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Linear);
    Handle<RenderTexture> write =
        RenderTexture::GetTemporary(width, height, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Linear);
    RenderTexture::SetActive(read);
    Graphics::Clear(false, true, Color::Black());
    material->SetVector(kBlurParams, {m_aperture, 1, 1, 1});
    Graphics::Blit(source, read, material, kBlurPass);
    // The second component grows with the round: at an aperture of 2 and 3 rounds it is 2, 4 and
    // 6. With no rounds, the first reduced copy goes straight to the composite.
    for (int round = 1; round <= m_blurTimes; ++round) {
        read->SetFilterMode(FilterMode::Bilinear);
        RenderTexture::SetActive(write);
        Graphics::Clear(false, true, Color::Black());
        material->SetVector(kDofParams, {0, m_aperture * static_cast<float>(round), 0, m_focusDistance});
        Graphics::Blit(read, write, material, kBlurPass);
        // After the swap, read holds the newest result and write the buffer to overwrite next, so
        // the composite takes read for any number of rounds.
        std::swap(read, write);
    }
    material->SetTexture(kBlurTex, read);
    if (m_focusDistance == 0) {
        Debugger::LogError("m_focusDistance == 0");
    } else {
        material->SetVector(kDofParams, {m_focusDistance, m_aperture, 1, 1 / m_focusDistance});
    }
    Graphics::Blit(source, destination, material, kCompositePass);
    // Both buffers are given back, whichever way round the swaps left them.
    RenderTexture::ReleaseTemporary(read);
    RenderTexture::ReleaseTemporary(write);
}

void DXDepthOfField::Describe(ClassBuilder<DXDepthOfField>& type) {
    type.Field("shader", &DXDepthOfField::shader, Saved)
        .Field("m_focusDistance", &DXDepthOfField::m_focusDistance, Saved)
        .Field("m_aperture", &DXDepthOfField::m_aperture, Saved)
        .Field("m_blurTimes", &DXDepthOfField::m_blurTimes, Saved);
}

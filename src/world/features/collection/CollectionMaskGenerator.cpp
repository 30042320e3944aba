/*
 * Paints brush strokes into a pair of render textures and publishes the result as a global shader
 * texture. `Draw` stores the stroke position and calls `DrawMask`, which creates the material and
 * textures when needed, copies the last result aside and paints over it. `DoInit` puts a black
 * texture in the global slot, so shaders have something to sample before the first stroke.
 */
#include "world/features/collection/CollectionMaskGenerator.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Shader.h"
#include "render/ShaderManager.h"

using namespace engine;

namespace BraskClient::Collection {
namespace {

constexpr std::string_view kPaintShader = "TA/Collection/PaintMask";
const ShaderName kMaskTex = "_MaskTex";
const ShaderName kLastResult = "_LastResult";
const ShaderName kPainterMaskTex = "g_PainterMaskTex";
const ShaderName kDirtyPainter = "_DIRTY_PAINTER";
constexpr int kPaintPass = 0;
constexpr int kResetPass = 1;

}  // namespace

void CollectionMaskGenerator::DoInit(Handle<GameObject> obj) {
    BaseCollectionDrawer::DoInit(obj);
    // One pixel, shared by all instances, so a later `DoInit` finds it ready.
    if (!s_blackTex) {
        s_blackTex = CreateObject<Texture2D>(1, 1, TextureFormat::RGBA32, false);
        s_blackTex->SetPixel(0, 0, Color::Black());
        s_blackTex->Apply();
    }
    Shader::Globals().SetTexture(kPainterMaskTex, s_blackTex);
}

Vector3 CollectionMaskGenerator::Draw(Vector3 pos, bool) {
    needUpdate = true;
    // Screen pixels become shares of the screen: (960, 270) on 1920 x 1080 gives (0.5, 0.25),
    // followed by the brush scale twice.
    m_touchScreenPos = {pos.x / static_cast<float>(Screen::Width()), pos.y / static_cast<float>(Screen::Height()),
                        maskScale, maskScale};
    DrawMask();
    return pos;
}

void CollectionMaskGenerator::DrawMask() {
    if (!isEnabled || !needUpdate) {
        return;
    }
    if (!m_touchMat) {
        const Handle<Shader> shader = ShaderManager::ShaderFind(kPaintShader);
        if (!shader) {
            Log::Error(" Can not find shader TA/Collection/PaintMask");
        }
        m_touchMat = CreateObject<Material>(shader);
    }
    m_touchMat->SetTexture(kMaskTex, touchMaskTex);
    // At scale 0.5 a 1920 x 1080 screen gives a 960 x 540 mask.
    const int width = static_cast<int>(std::nearbyint(static_cast<float>(Screen::Width()) * scale));
    const int height = static_cast<int>(std::nearbyint(static_cast<float>(Screen::Height()) * scale));
    // A change of screen size or `scale` leads here too, and the strokes painted so far are lost
    // with the old textures.
    if (!m_bakedRT || m_bakedRT->Width() != width || m_bakedRT->Height() != height) {
        RenderTexture::ReleaseTemporary(m_bakedRT);
        RenderTexture::ReleaseTemporary(m_preRT);
        m_bakedRT = RenderTexture::GetTemporary(width, height, 0);
        m_preRT = RenderTexture::GetTemporary(width, height, 0);
        // Pooled textures hold whatever they held: a new mask starts with nothing cleaned.
        const Handle<RenderTexture> active = RenderTexture::Active();
        for (const Handle<RenderTexture> mask : {m_bakedRT, m_preRT}) {
            RenderTexture::SetActive(mask);
            Graphics::Clear(false, true, Color(0, 0, 0, 0));
        }
        // Clearing had to switch the active target, so the previous one is put back.
        RenderTexture::SetActive(active);
        m_touchMat->SetTexture(kLastResult, m_preRT);
    }
    m_touchMat->SetVector(PropStrTouchPos, m_touchScreenPos);
    // The paint pass reads the previous result through `_LastResult` while it writes the new one.
    // A texture should not be source and target at once, hence the copy first.
    Graphics::Blit(m_bakedRT, m_preRT);
    Graphics::Blit(m_preRT, m_bakedRT, m_touchMat, kPaintPass);
    Shader::Globals().SetTexture(kPainterMaskTex, m_bakedRT);
    Shader::EnableKeyword(kDirtyPainter);
}

void CollectionMaskGenerator::Clear() {
    RenderTexture::ReleaseTemporary(m_bakedRT);
    RenderTexture::ReleaseTemporary(m_preRT);
    // Emptied handles make the next `DrawMask` fetch and clear a new pair.
    m_bakedRT = {};
    m_preRT = {};
    Shader::DisableKeyword(kDirtyPainter);
}

void CollectionMaskGenerator::Reset() {
    if (m_bakedRT && m_preRT && m_touchMat) {
        Graphics::Blit(m_preRT, m_bakedRT, m_touchMat, kResetPass);
        Graphics::Blit(m_bakedRT, m_preRT, m_touchMat, kResetPass);
    }
}

void CollectionMaskGenerator::OnDestroy() {
    RenderTexture::ReleaseTemporary(m_bakedRT);
    RenderTexture::ReleaseTemporary(m_preRT);
    // The material was created by this object and goes with it; the static black texture stays for
    // other instances.
    if (m_touchMat) {
        Destroy(m_touchMat.Get());
    }
}

void CollectionMaskGenerator::Describe(ClassBuilder<CollectionMaskGenerator>& type) {
    type.Field("s_blackTex", &s_blackTex, Scripted | ReadOnly)
        .Field("needUpdate", &needUpdate, Scripted)
        .Field("touchMaskTex", &CollectionMaskGenerator::touchMaskTex, Saved | Scripted)
        .Field("scale", &CollectionMaskGenerator::scale, Saved | Scripted)
        .Method("DrawMask", &CollectionMaskGenerator::DrawMask, Scripted)
        .Method("Reset", &CollectionMaskGenerator::Reset, Scripted);
}

}  // namespace BraskClient::Collection

/*
 * Blends two textures, or a texture and a colour, into render targets that are pooled across
 * frames. Both Lerp overloads go through Draw, which takes a target from Get and blits into it.
 * Get puts the target in the active list, and EndFrame turns that list into the next frame's
 * recycled one, so reuse depends on EndFrame running once per frame.
 */
#include "render/post/core/TextureLerper.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "render/post/core/RuntimeUtilities.h"

using namespace engine;

namespace PostProcessing {
namespace {

const ShaderName kTo = "_To";
const ShaderName kTargetColor = "_TargetColor";
const ShaderName kInterp = "_Interp";
const ShaderName kColorKeyword = "TO_COLOR";

}  // namespace

TextureLerper& TextureLerper::instance() {
    static TextureLerper s_instance;
    return s_instance;
}

Handle<RenderTexture> TextureLerper::Get(const Texture& like) {
    RenderTextureDescriptor descriptor;
    descriptor.width = like.Width();
    descriptor.height = like.Height();
    descriptor.colorFormat = RenderTextureFormat::ARGB32;
    descriptor.sRGB = false;
    // Active targets are not searched, so a result passed as `from` to a second blend in the same
    // frame is never also its destination.
    for (auto it = m_Recycled.begin(); it != m_Recycled.end(); ++it) {
        if (*it && (*it)->Descriptor() == descriptor) {
            const Handle<RenderTexture> found = *it;
            m_Recycled.erase(it);
            m_Actives.push_back(found);
            return found;
        }
    }
    const Handle<RenderTexture> created = CreateObject<RenderTexture>(descriptor);
    created->SetName("TextureLerper");
    created->SetFilterMode(FilterMode::Bilinear);
    created->SetWrapMode(TextureWrapMode::Clamp);
    m_Actives.push_back(created);
    return created;
}

Handle<Texture> TextureLerper::Draw(Handle<Texture> from, Handle<Texture> to, const Color& color, float t) {
    if (!m_Shader) {
        // At t = 0.3 this gives `from`, at 0.5 already `to`; a blend toward a colour has no second
        // texture and stays on `from`.
        return t < 0.5f ? from : (to ? to : from);
    }
    if (!m_Material) {
        m_Material = CreateObject<Material>(m_Shader);
    }
    // `from` must not be null here, as its size decides the target's.
    const Handle<RenderTexture> target = Get(*from);
    m_Material->SetKeyword(kColorKeyword, !to);
    m_Material->SetTexture(kTo, to ? to : Handle<Texture>(&RuntimeUtilities::blackTexture()));
    m_Material->SetColor(kTargetColor, color);
    m_Material->SetFloat(kInterp, t);
    Graphics::Blit(from, target, m_Material, 0);
    return target;
}

Handle<Texture> TextureLerper::Lerp(Handle<Texture> from, Handle<Texture> to, float t) {
    return Draw(from, to, Color::Clear(), t);
}

Handle<Texture> TextureLerper::Lerp(Handle<Texture> from, const Color& to, float t) {
    return Draw(from, nullptr, to, t);
}

void TextureLerper::EndFrame() {
    for (const Handle<RenderTexture>& texture : m_Recycled) {
        DestroyImmediate(texture.Get());
    }
    // A target drawn in frame 1 becomes recyclable here; if frame 2 does not take it, the loop
    // above destroys it at the end of frame 2. After the swap `m_Actives` holds the destroyed
    // handles, hence the clear.
    m_Recycled.swap(m_Actives);
    m_Actives.clear();
}

void TextureLerper::Clear() {
    for (const Handle<RenderTexture>& texture : m_Recycled) {
        DestroyImmediate(texture.Get());
    }
    for (const Handle<RenderTexture>& texture : m_Actives) {
        DestroyImmediate(texture.Get());
    }
    m_Recycled.clear();
    m_Actives.clear();
}

}  // namespace PostProcessing

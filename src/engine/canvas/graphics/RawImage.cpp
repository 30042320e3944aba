/*
 * Draws one quad with the texture coordinates taken straight from `m_uvRect`; changes dirty the
 * mesh, and a new texture dirties the material too.
 */
#include "engine/canvas/graphics/RawImage.h"

#include "engine/graphics/Texture.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

void RawImage::SetTexture(Handle<Texture> texture) {
    if (ChangeMesh(m_texture, texture)) {
        SetMaterialDirty();
    }
}

void RawImage::SetNativeSize() {
    if (m_texture) {
        // Counts only the part shown: a texture 512 wide with a UV width of 0.5 gives 256.
        SetFixedSize({Mathf::Round(static_cast<float>(m_texture->Width()) * m_uvRect.width),
                      Mathf::Round(static_cast<float>(m_texture->Height()) * m_uvRect.height)});
    }
}

void RawImage::OnPopulateMesh(VertexHelper& mesh) {
    mesh.AddQuad(GetPixelAdjustedRect(), GetColor(), m_uvRect);
}

void RawImage::Describe(ClassBuilder<RawImage>& type) {
    type.Property("texture", &RawImage::GetTexture, &RawImage::SetTexture, Saved | Scripted)
        .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect, Saved | Scripted);
}

}  // namespace engine

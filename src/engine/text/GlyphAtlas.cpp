/*
 * Keeps a packer and a texture of the same size in step. The packer decides where a picture goes,
 * and the texels are then copied into the texture and applied. Growing and clearing change both
 * together, since later copies rely on the sizes being equal.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/base/Error.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/ClassBuilder.h"
#include "engine/text/FontFace.h"

#include <algorithm>

namespace engine {
namespace {

void CopyTexels(std::span<const uint8_t> source, const TexelRect& place, Bitmap& target) {
    const size_t width = place.width;
    for (size_t row = 0; row < static_cast<size_t>(place.height); ++row) {
        // The source rows are packed tightly, while the target's are its full width apart: x 10, y
        // 3 in a target 256 wide starts at 778.
        const size_t start = (place.y + row) * target.Width() + place.x;
        std::ranges::copy(source.subspan(row * width, width), target.Bytes().subspan(start).begin());
    }
}

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height)
    : m_packer(width, height), m_texture(CreateObject<Texture2D>(width, height, TextureFormat::Alpha8, false, true)) {
    m_texture->SetName("Font Texture");
    m_texture->SetWrapMode(TextureWrapMode::Clamp);
}

GlyphAtlas::~GlyphAtlas() {
    DestroyImmediate(m_texture);
}

std::optional<TexelRect> GlyphAtlas::Add(const GlyphImage& image, int margin) {
    const std::optional<TexelRect> room = m_packer.Place(image.width + 2 * margin, image.height + 2 * margin);
    if (!room) {
        return std::nullopt;
    }
    // The margin is reserved but not written, so it stays blank, and the caller gets the picture's
    // place without it.
    const TexelRect place{room->x + margin, room->y + margin, image.width, image.height};
    Bitmap& texels = m_texture->Level(0);
    if (texels.Width() != Width() || texels.Height() != Height()) {
        throw Error("A font's texture has been resized. Only the font may change it.");
    }
    CopyTexels(image.texels, place, texels);
    m_texture->ApplyRows(place.y, place.height);
    return place;
}

void GlyphAtlas::Grow() {
    // A copy, because the texels are still needed, in rows of the old width, after the texture is
    // resized.
    const Bitmap old = m_texture->Level(0);
    // The packer grows first, as Width and Height below read its new size.
    m_packer.Grow();
    m_texture->Resize(Width(), Height());
    CopyTexels(old.Bytes(), {0, 0, old.Width(), old.Height()}, m_texture->Level(0));
    m_texture->Apply();
}

void GlyphAtlas::Clear() {
    m_packer = ShelfPacker(Width(), Height());
    std::ranges::fill(m_texture->Level(0).Bytes(), 0);
    m_texture->Apply();
}

}  // namespace engine

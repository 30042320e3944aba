#pragma once

#include "engine/object/Handle.h"
#include "engine/text/ShelfPacker.h"

namespace engine {

class Texture2D;
struct GlyphImage;

/// A one-channel texture that glyphs are added to. It owns the texture, which stays the same object as it grows.
class GlyphAtlas {
public:
    GlyphAtlas(int width, int height);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Where the image went, inside a blank margin of that many texels. Nothing when there is no room.
    std::optional<TexelRect> Add(const GlyphImage& image, int margin);

    /// Doubles the area. Glyphs keep their texels, so their texture coordinates change.
    void Grow();
    void Clear();

    int Width() const { return m_packer.Width(); }
    int Height() const { return m_packer.Height(); }
    Handle<Texture2D> GetTexture() const { return m_texture; }

private:
    ShelfPacker m_packer;
    Handle<Texture2D> m_texture;
};

}  // namespace engine

#pragma once

#include "engine/object/Object.h"
#include "engine/text/GlyphAtlas.h"

#include <memory>
#include <unordered_map>

namespace engine {

class OutlineFont;

/// A glyph of a distance-field font. Measures are in pixels at the font's point size, and leave the padding out.
struct DistanceFieldGlyph {
    TexelRect rect;  ///< In the atlas: the glyph's width, and its height down to the font's descent at least.
    float bearingX = 0;
    float bearingY = 0;  ///< From the baseline up to the glyph's top.
    float advance = 0;
};

/// Glyphs that stay sharp at any scale: the atlas's alpha is the distance to the outline, 0.5 on it and more inside.
/// They are added on demand to an atlas of fixed size, so a glyph never moves. In content it is a ".asset" file.
class DistanceFieldFont : public Object {
    BRASK_CLASS(DistanceFieldFont, Object)

public:
    /// Null until the character has been added.
    const DistanceFieldGlyph* FindGlyph(char32_t code) const;
    /// False when the source font lacks the character, or the atlas is full.
    bool TryAddCharacter(char32_t code);

    int PointSize() const { return m_pointSize; }
    int AtlasWidth() const { return m_atlasWidth; }
    int AtlasHeight() const { return m_atlasHeight; }
    /// The texels around each glyph over which the distance falls to 0.
    int AtlasPadding() const;
    Handle<Texture2D> AtlasTexture() { return Atlas().GetTexture(); }

protected:
    void OnDestroy() override { m_atlas.reset(); }

private:
    GlyphAtlas& Atlas();

    Handle<OutlineFont> m_sourceFont;  ///< The default font when there is none.
    int m_pointSize = 48;
    int m_atlasPadding = 5;
    int m_atlasWidth = 1024;
    int m_atlasHeight = 1024;

    std::unique_ptr<GlyphAtlas> m_atlas;
    std::unordered_map<char32_t, DistanceFieldGlyph> m_glyphs;
};

}  // namespace engine

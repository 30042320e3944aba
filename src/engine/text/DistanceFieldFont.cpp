#include "engine/text/DistanceFieldFont.h"

#include "engine/graphics/Texture2D.h"
#include "engine/object/ClassBuilder.h"
#include "engine/text/FontFace.h"
#include "engine/text/OutlineFont.h"

#include <algorithm>

namespace engine {
namespace {

// The spreads that the rasteriser supports.
constexpr int kLeastPadding = 2;
constexpr int kMostPadding = 32;

/// Blank rows under the glyph, so that its rectangle reaches the font's descent. A quad drawn with its foot on a line
/// then puts every glyph's baseline at the same height above that line, whether the glyph comes down below it or not.
void ReachDownToDescent(GlyphImage& image, int padding, float descent) {
    const int rows = image.bottom + padding + static_cast<int>(descent);
    if (rows <= 0) {
        return;
    }
    // The rows run from the bottom up.
    image.texels.insert(image.texels.begin(), static_cast<size_t>(rows) * image.width, 0);
    image.height += rows;
    image.bottom -= rows;
}

}  // namespace

const DistanceFieldGlyph* DistanceFieldFont::FindGlyph(char32_t code) const {
    const auto found = m_glyphs.find(code);
    return found != m_glyphs.end() ? &found->second : nullptr;
}

bool DistanceFieldFont::TryAddCharacter(char32_t code) {
    if (m_glyphs.contains(code)) {
        return true;
    }
    const OutlineFont& source = m_sourceFont ? *m_sourceFont : static_cast<OutlineFont&>(Font::Default());
    if (!source.HasCharacter(code)) {
        return false;
    }
    FontFace& face = source.FaceFor(code);
    const int padding = AtlasPadding();
    GlyphImage image = face.RenderDistanceField(code, m_pointSize, padding);
    DistanceFieldGlyph glyph{.advance = face.Advance(code, m_pointSize, FontStyle::Normal)};
    if (!image.texels.empty()) {
        ReachDownToDescent(image, padding, face.Metrics(m_pointSize).descent);
        const std::optional<TexelRect> place = Atlas().Add(image, 0);
        if (!place) {
            return false;
        }
        glyph.rect = {place->x + padding, place->y + padding, image.width - 2 * padding, image.height - 2 * padding};
        glyph.bearingX = static_cast<float>(image.left + padding);
        glyph.bearingY = static_cast<float>(image.bottom + image.height - padding);
    }
    m_glyphs.emplace(code, glyph);
    return true;
}

int DistanceFieldFont::AtlasPadding() const {
    return std::clamp(m_atlasPadding, kLeastPadding, kMostPadding);
}

GlyphAtlas& DistanceFieldFont::Atlas() {
    if (!m_atlas) {
        m_atlas = std::make_unique<GlyphAtlas>(m_atlasWidth, m_atlasHeight);
    }
    return *m_atlas;
}

void DistanceFieldFont::Describe(ClassBuilder<DistanceFieldFont>& type) {
    constexpr MemberFlags kFixed = Saved | Scripted | ReadOnly;
    type.Field("sourceFont", &DistanceFieldFont::m_sourceFont, kFixed)
        .Field("pointSize", &DistanceFieldFont::m_pointSize, kFixed)
        .Field("atlasPadding", &DistanceFieldFont::m_atlasPadding, kFixed)
        .Field("atlasWidth", &DistanceFieldFont::m_atlasWidth, kFixed)
        .Field("atlasHeight", &DistanceFieldFont::m_atlasHeight, kFixed)
        .Property("atlasTexture", &DistanceFieldFont::AtlasTexture, Scripted);
}

}  // namespace engine

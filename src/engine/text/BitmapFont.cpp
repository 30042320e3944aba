/*
 * Gives metrics and glyphs for a font whose characters are areas of a ready-made texture. Sizes
 * come from scaling the stored measures by ScaleFor, and lookups go through Find, which relies on
 * OnLoaded having sorted the characters.
 */
#include "engine/text/BitmapFont.h"

#include "engine/graphics/Texture.h"
#include "engine/object/ClassBuilder.h"

#include <algorithm>

namespace engine {

// With ascent 24, line height 32 and a font size of 32, size 16 scales by 0.5 and gives 12 above
// the baseline and 4 below.
LineMetrics BitmapFont::Metrics(int size) const {
    return {m_ascent * ScaleFor(size), (m_lineHeight - m_ascent) * ScaleFor(size), 0};
}

float BitmapFont::Advance(char32_t code, int size, FontStyle) {
    const BitmapCharacter* character = Find(code);
    return character ? character->advance * ScaleFor(size) : 0;
}

// The style has no effect here. Only the area scales; the uv stays, as it refers to the texture.
Glyph BitmapFont::GetGlyph(char32_t code, int size, FontStyle) {
    const BitmapCharacter* character = Find(code);
    if (!character) {
        return {};
    }
    const float scale = ScaleFor(size);
    return {{character->area.Position() * scale, character->area.Size() * scale}, character->uv};
}

void BitmapFont::OnLoaded() {
    std::ranges::sort(m_characters, {}, &BitmapCharacter::code);
}

const BitmapCharacter* BitmapFont::Find(char32_t code) const {
    const int wanted = static_cast<int>(code);
    // Gives the first character not below the wanted code, so the match must still be checked.
    const auto found = std::ranges::lower_bound(m_characters, wanted, {}, &BitmapCharacter::code);
    return found != m_characters.end() && found->code == wanted ? &*found : nullptr;
}

float BitmapFont::ScaleFor(int size) const {
    // A font size of 0 or less would make the division meaningless, so the measures are then used
    // unscaled.
    return FontSize() > 0 ? static_cast<float>(size) / static_cast<float>(FontSize()) : 1;
}

void BitmapCharacter::Describe(ClassBuilder<BitmapCharacter>& type) {
    type.Field("code", &BitmapCharacter::code, Saved)
        .Field("advance", &BitmapCharacter::advance, Saved)
        .Field("area", &BitmapCharacter::area, Saved)
        .Field("uv", &BitmapCharacter::uv, Saved);
}

void BitmapFont::Describe(ClassBuilder<BitmapFont>& type) {
    type.Field("page", &BitmapFont::m_texture, Saved)
        .Field("ascent", &BitmapFont::m_ascent, Saved)
        .Field("lineHeight", &BitmapFont::m_lineHeight, Saved)
        .Field("characters", &BitmapFont::m_characters, Saved);
}

}  // namespace engine

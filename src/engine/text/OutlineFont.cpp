/*
 * Gives out glyphs of an outline font, rendering each on first use into an atlas made on demand.
 * Lookups try a small table of recent results, then a map, and only then the face, which may
 * itself be read late or be the default font's. The caches hold places in texels, and texture
 * coordinates are worked out at each call from the atlas's present size. A full atlas grows up to
 * a limit and is then emptied, which drops the cached glyphs but not the advances.
 */
#include "engine/text/OutlineFont.h"

#include "engine/base/Error.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/ClassBuilder.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kFirstAtlasSize = 256;
constexpr int kLargestAtlasSize = 4096;
constexpr int kLargestGlyph = kLargestAtlasSize / 2;
/// A quad includes its blank margin, so that a glyph between pixels keeps its soft edges.
constexpr int kMargin = 1;

uint64_t KeyOf(char32_t code, int size, FontStyle style) {
    const uint64_t pixels = std::clamp(size, 1, kMaxFontSize);
    // The code takes the low 32 bits, the style the next and the size those from 40 up. As the
    // size is at least 1, no key is 0.
    return pixels << 40 | uint64_t{static_cast<uint8_t>(style)} << 32 | code;
}

/// Codes that follow each other, in one size, land in slots of their own.
size_t SlotOf(uint64_t key, size_t slots) {
    // The shift brings the size down to bit 3, so "A" at size 16 gives 65 ^ 128 = 193 before the
    // mask. The mask needs a power of two. Keys that share a slot replace each other, so the full
    // key must be compared.
    return static_cast<size_t>(key ^ key >> 37) & (slots - 1);
}

Rect WithMargin(int x, int y, const GlyphImage& image) {
    return {static_cast<float>(x - kMargin), static_cast<float>(y - kMargin),
            static_cast<float>(image.width + 2 * kMargin), static_cast<float>(image.height + 2 * kMargin)};
}

}  // namespace

void OutlineFont::SetFace(std::unique_ptr<FontFace> face) {
    m_face = std::move(face);
    m_readFile = nullptr;
}

void OutlineFont::SetFaceSource(std::function<std::string()> readFile) {
    m_face.reset();
    m_readFile = std::move(readFile);
}

FontFace& OutlineFont::FaceFor(char32_t code) const {
    FontFace& own = Face();
    // A character that both fonts lack gets the default font's placeholder.
    return own.Has(code) ? own : static_cast<OutlineFont&>(Default()).Face();
}

float OutlineFont::Advance(char32_t code, int size, FontStyle style) {
    const uint64_t key = KeyOf(code, size, style);
    if (!m_recentAdvances) {
        m_recentAdvances = std::make_unique<std::array<Recent<float>, kRecentSlots>>();
    }
    Recent<float>& recent = (*m_recentAdvances)[SlotOf(key, kRecentSlots)];
    if (recent.key == key) {
        return recent.value;
    }
    const auto known = m_advances.find(key);
    // The right side of the assignment is evaluated first, so a throw from the face leaves no
    // entry in the map.
    const float advance =
        known != m_advances.end() ? known->second : m_advances[key] = FaceFor(code).Advance(code, size, style);
    recent = {key, advance};
    return advance;
}

Glyph OutlineFont::GetGlyph(char32_t code, int size, FontStyle style) {
    const uint64_t key = KeyOf(code, size, style);
    if (!m_recentGlyphs) {
        m_recentGlyphs = std::make_unique<std::array<Recent<PlacedGlyph>, kRecentSlots>>();
    }
    Recent<PlacedGlyph>& recent = (*m_recentGlyphs)[SlotOf(key, kRecentSlots)];
    if (recent.key != key) {
        auto found = m_glyphs.find(key);
        if (found == m_glyphs.end()) {
            // Placed before the map is touched, as placing may clear the map; the new entry then
            // goes into what is left.
            const PlacedGlyph placed = Place(FaceFor(code).Render(code, size, style));
            found = m_glyphs.emplace(key, placed).first;
        }
        // Placing may have emptied the atlas, and with it this cache.
        (*m_recentGlyphs)[SlotOf(key, kRecentSlots)] = {key, found->second};
    }
    const auto& [area, texels] = (*m_recentGlyphs)[SlotOf(key, kRecentSlots)].value;
    // Read after placing, which may have grown the atlas: x 64 is 0.25 in a width of 256, but
    // 0.125 in one of 512.
    const Vector2 texel(1.0f / static_cast<float>(Atlas().Width()), 1.0f / static_cast<float>(Atlas().Height()));
    return {area, {Vector2::Scale(texels.Position(), texel), Vector2::Scale(texels.Size(), texel)}};
}

Handle<Texture> OutlineFont::GetTexture() {
    return Atlas().GetTexture();
}

void OutlineFont::OnDestroy() {
    // The report goes out while the atlas still exists; listeners that ask for the texture do not
    // cause a new one to be made after the reset.
    Font::OnDestroy();
    m_atlas.reset();
    m_readFile = nullptr;
}

FontFace& OutlineFont::Face() const {
    if (!m_face && m_readFile) {
        // The reader is taken out before it is called, so it runs at most once. If it throws,
        // later calls reach the error below.
        m_face = std::make_unique<FontFace>(std::exchange(m_readFile, nullptr)());
    }
    if (!m_face) {
        throw Error("The font \"{}\" has no outlines. Import it from a .ttf, .ttc or .otf file.", Name());
    }
    return *m_face;
}

GlyphAtlas& OutlineFont::Atlas() {
    if (!m_atlas) {
        m_atlas = std::make_unique<GlyphAtlas>(kFirstAtlasSize, kFirstAtlasSize);
    }
    return *m_atlas;
}

OutlineFont::PlacedGlyph OutlineFont::Place(const GlyphImage& image) {
    // Blank and oversized pictures give an empty glyph, which is cached like others. A picture
    // that could never fit would keep the loop below from ending.
    if (image.texels.empty() || std::max(image.width, image.height) > kLargestGlyph) {
        return {};
    }
    std::optional<TexelRect> place;
    while (!(place = Atlas().Add(image, kMargin))) {
        MakeRoom();
    }
    return {WithMargin(image.left, image.bottom, image), WithMargin(place->x, place->y, image)};
}

void OutlineFont::MakeRoom() {
    if (m_atlas->Height() < kLargestAtlasSize) {
        m_atlas->Grow();
    } else {
        m_atlas->Clear();
        // Both caches point into the emptied atlas, so they have to go with it.
        m_glyphs.clear();
        if (m_recentGlyphs) {
            m_recentGlyphs->fill({});
        }
    }
    // Growing needs the report too: texels keep their places, but coordinates already given out
    // were divided by the old size.
    ReportTextureRebuilt();
}

void OutlineFont::Describe(ClassBuilder<OutlineFont>&) {}

}  // namespace engine

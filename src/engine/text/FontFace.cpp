/*
 * Wraps one FreeType face and turns characters into measures and pictures. Advances and both kinds
 * of picture go through LoadOutline, which sets the pixel size and fills the face's single glyph
 * slot. Each load overwrites that slot, so a result is copied out before the next one. Failures
 * while opening throw, while a glyph that cannot be loaded gives an advance of 0 or an empty
 * picture.
 */
#include "engine/text/FontFace.h"

#include "engine/base/Error.h"

#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>
#include <freetype/ftoutln.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kUnitsPerPixel = 64;
// In 16.16 fixed point: x moves right by 0x3600 / 0x10000, about 0.21, for each unit of height.
constexpr FT_Matrix kSlant{0x10000, 0x3600, 0, 0x10000};
constexpr int kSizePerBoldPixel = 28;

// In 64ths of a pixel, in whole numbers: bold at size 28 adds 64, one pixel, and at size 16 adds
// 1024 / 28 = 36.
FT_Pos ExtraWeight(int size, FontStyle style) {
    return HasStyle(style, FontStyle::Bold) ? static_cast<FT_Pos>(kUnitsPerPixel) * size / kSizePerBoldPixel : 0;
}

GlyphImage CopyBitmap(const FT_GlyphSlotRec& slot) {
    const FT_Bitmap& bitmap = slot.bitmap;
    GlyphImage image;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.left = slot.bitmap_left;
    // FreeType gives the top edge above the baseline: a top of 10 with 12 rows puts the lower edge
    // at -2.
    image.bottom = slot.bitmap_top - image.height;
    image.texels.reserve(static_cast<size_t>(image.width) * image.height);
    for (int row = image.height - 1; row >= 0; --row) {
        // Rows may be padded, so the step is the pitch while only the width is copied. Going from
        // the last row to the first puts the lowest row first.
        const uint8_t* first = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        image.texels.insert(image.texels.end(), first, first + image.width);
    }
    return image;
}

}  // namespace

// FreeType reads from these bytes for as long as the face lives and does not copy them, so the
// member has to own them.
FontFace::FontFace(std::string file) : m_file(std::move(file)) {
    if (FT_Init_FreeType(&m_library) != 0) {
        throw Error("The font library could not be started.");
    }
    const auto* bytes = reinterpret_cast<const FT_Byte*>(m_file.data());
    if (FT_New_Memory_Face(m_library, bytes, static_cast<FT_Long>(m_file.size()), 0, &m_face) != 0 ||
        !FT_IS_SCALABLE(m_face) || m_face->units_per_EM == 0) {
        // The destructor does not run when a constructor throws, so the library is released here,
        // and the face with it.
        FT_Done_FreeType(m_library);
        throw Error("The data is not a TrueType or OpenType font.");
    }
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& path) {
    // The object is complete from here on, so its destructor cleans up after the throws below.
    std::unique_ptr<FontFace> face(new FontFace());
    if (FT_Init_FreeType(&face->m_library) != 0) {
        throw Error("The font library could not be started.");
    }
    if (FT_New_Face(face->m_library, path.c_str(), 0, &face->m_face) != 0 || !FT_IS_SCALABLE(face->m_face) ||
        face->m_face->units_per_EM == 0) {
        throw Error("{} is no TrueType or OpenType font that can be read.", path);
    }
    return face;
}

FontFace::~FontFace() {
    FT_Done_FreeType(m_library);
}

bool FontFace::Has(char32_t code) const {
    return FT_Get_Char_Index(m_face, code) != 0;
}

LineMetrics FontFace::Metrics(int size) const {
    const float scale = static_cast<float>(size) / m_face->units_per_EM;
    const float ascent = std::round(m_face->ascender * scale);
    const float descent = std::round(-m_face->descender * scale);
    // The gap is what the rounded line height leaves over. With 1000 units per em, ascender 880,
    // descender -120 and height 1100, size 16 gives 14, 2 and 18 - 14 - 2 = 2. A height smaller
    // than the other two together gives 0.
    return {ascent, descent, std::max(0.0f, std::round(m_face->height * scale) - ascent - descent)};
}

float FontFace::Advance(char32_t code, int size, FontStyle style) {
    const FT_Pos advance = LoadOutline(code, size, FT_LOAD_NO_HINTING) ? m_face->glyph->advance.x : 0;
    // A character that does not move the pen, such as a combining mark, stays at 0 in bold too. An
    // advance of 512 at size 16 is 8 pixels, and in bold (512 + 36) / 64 rounds to 9.
    return advance > 0 ? std::round(static_cast<float>(advance + ExtraWeight(size, style)) / kUnitsPerPixel) : 0;
}

GlyphImage FontFace::Render(char32_t code, int size, FontStyle style) {
    if (!LoadOutline(code, size, FT_LOAD_TARGET_LIGHT)) {
        return {};
    }
    FT_GlyphSlot slot = m_face->glyph;
    const FT_Pos weight = ExtraWeight(size, style);
    FT_Outline_EmboldenXY(&slot->outline, weight, weight / 2);
    if (HasStyle(style, FontStyle::Italic)) {
        FT_Outline_Transform(&slot->outline, &kSlant);
    }
    return FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 ? CopyBitmap(*slot) : GlyphImage{};
}

GlyphImage FontFace::RenderDistanceField(char32_t code, int size, int spread) {
    if (!LoadOutline(code, size, FT_LOAD_NO_HINTING)) {
        return {};
    }
    // The field is taken from a coverage picture: the one made straight from outlines breaks where strokes cross.
    FT_GlyphSlot slot = m_face->glyph;
    FT_Property_Set(m_library, "bsdf", "spread", &spread);
    // A blank such as a space has no points and gives an empty picture. The first render leaves
    // coverage in the slot, and the second replaces it with the distances.
    const bool rendered = slot->outline.n_points > 0 && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
                          FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0;
    return rendered ? CopyBitmap(*slot) : GlyphImage{};
}

/// Setting a size, even the same again, makes the library scale the font anew and run its hinting program again at the
/// next hinted glyph, which cost more than rendering the small glyphs of a screen's text.
bool FontFace::LoadOutline(char32_t code, int size, int flags) {
    const int pixels = std::clamp(size, 1, kMaxFontSize);
    if (pixels != m_pixelSize) {
        // Forgotten before the attempt, so that after a failure the next call sets the size again
        // instead of trusting the old one.
        m_pixelSize = 0;
        if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixels)) != 0) {
            return false;
        }
        m_pixelSize = pixels;
    }
    // Embedded bitmaps are refused because emboldening and slanting work on outlines.
    return FT_Load_Char(m_face, code, flags | FT_LOAD_NO_BITMAP) == 0;
}

}  // namespace engine

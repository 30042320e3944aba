#pragma once

#include "engine/text/FontStyle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

/// The picture of one glyph, one byte a texel, lowest row first.
struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0;    ///< From the pen to the picture's left edge.
    int bottom = 0;  ///< From the baseline up to the picture's lower edge.
    std::vector<uint8_t> texels;
};

/// The vertical measures of a line of text, in pixels.
struct LineMetrics {
    float ascent = 0;   ///< From the baseline to the top of the line.
    float descent = 0;  ///< From the baseline to the bottom of the line; positive.
    float gap = 0;      ///< Between one line and the next.
};

/// An outline font, opened from the bytes of a TrueType or OpenType file. Used by one thread at a time.
class FontFace {
public:
    /// Throws when the bytes are no scalable font.
    explicit FontFace(std::string file);
    /// Reads from the file only what is used, as a system font is large and a screen shows few of its characters.
    /// Throws when the file is missing or no scalable font.
    static std::unique_ptr<FontFace> Open(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Has(char32_t code) const;
    LineMetrics Metrics(int size) const;

    /// In whole pixels.
    float Advance(char32_t code, int size, FontStyle style);

    /// Coverage. A character that the font lacks gives the font's placeholder.
    GlyphImage Render(char32_t code, int size, FontStyle style);

    /// Distance to the outline: 128 on it, rising inwards, and falling to 0 at `spread` texels outside. The picture
    /// includes that margin on each side, unless the glyph is blank.
    GlyphImage RenderDistanceField(char32_t code, int size, int spread);

private:
    FontFace() = default;

    bool LoadOutline(char32_t code, int size, int flags);

    std::string m_file;
    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
    int m_pixelSize = 0;  ///< That the face is set to; 0 before the first.
};

}  // namespace engine

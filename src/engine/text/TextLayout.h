#pragma once

#include "engine/text/FontFace.h"
#include "engine/text/LineBreaks.h"
#include "engine/text/RichText.h"
#include "engine/text/TextGenerationSettings.h"

#include <span>

namespace engine {

/// A text measured and broken into lines, in pixels, without rendering a glyph. Its records are kept for the next text.
class TextLayout {
public:
    struct Line {
        int first = 0;
        int end = 0;      ///< The line break, or the spaces at which it wrapped, are part of the line.
        float width = 0;  ///< Without those.
        float top = 0;    ///< Down from the top of the first line.
        LineMetrics metrics;

        float Height() const { return metrics.ascent + metrics.descent; }
    };

    /// Uses `fontSize` in place of the settings' size. Their font must be alive.
    void Arrange(std::u16string_view text, const TextGenerationSettings& settings, int fontSize);

    /// Drops the lines that reach below `height`, except the first.
    void Truncate(float height);

    bool FitsIn(Vector2 size) const;
    float Width() const;
    float Height() const { return m_lines.back().top + m_lines.back().Height(); }

    /// Their sizes are in pixels.
    std::span<const StyledUnit> Units() const { return m_units; }
    float Advance(int unit) const { return m_advances[unit]; }
    /// There is always one.
    std::span<const Line> Lines() const { return m_lines; }

private:
    /// A line, and the largest glyph and picture on it.
    struct Break {
        Line line;
        int glyphSize = 0;
        int pictureSize = 0;
    };

    void Measure(Font& font, float scale);
    Break BreakLine(int first, float maxWidth) const;
    bool EndsWithLineBreak(const Line& line) const;

    std::vector<StyledUnit> m_units;
    std::vector<float> m_advances;
    std::vector<Line> m_lines;
};

/// Whether the unit is drawn with a glyph.
inline bool HasInk(const StyledUnit& unit) {
    constexpr char32_t kNoBreakSpace = 0xA0;
    return unit.kind == StyledUnit::Kind::Character && unit.code > U' ' && unit.code != kNoBreakSpace &&
           !IsBreakingSpace(unit.code);
}

}  // namespace engine

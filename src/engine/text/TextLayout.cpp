/*
 * Turns a styled text into measured lines, in pixels. `Arrange` splits the text into styled units,
 * `Measure` scales their sizes and records one advance for each, and `BreakLine` then walks them
 * from one line's start to the next until the units are used up. Units and advances share their
 * indices, and a line is a range of those. The other methods read the finished lines, so `Arrange`
 * has to run before them.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"
#include "engine/text/LineBreaks.h"
#include "engine/text/RecentLookups.h"

#include <algorithm>

namespace engine {
namespace {

using Kind = StyledUnit::Kind;

/// A text in a rectangle of its own preferred size must fit, although that size has been divided by the scale.
constexpr float kFitTolerance = 0.01f;
constexpr int kSpacesPerTab = 4;
constexpr char32_t kNoBreakSpace = 0xA0;
/// A picture wraps like an ideograph.
constexpr char32_t kPictureStandIn = U'口';

// Never gives 0, however small the scale: size 14 at 1.5 gives 21, while size 1 at 0.2 rounds to 0
// and is raised to 1.
int ToPixels(int size, float scale) {
    return std::clamp(Mathf::RoundToInt(static_cast<double>(size) * scale), 1, kMaxFontSize);
}

// Expects the unit's size in pixels already. A no-break space is measured as a plain space and a
// tab as four; other units without ink take no room.
float AdvanceOf(const StyledUnit& unit, Font& font, RecentLookups<float>& advances) {
    if (unit.kind == Kind::Picture) {
        return std::round(static_cast<float>(unit.look.size) * unit.aspect);
    }
    const auto advanceOf = [&](char32_t code) {
        return advances.Get(code, unit.look.size, unit.look.style,
                            [&] { return font.Advance(code, unit.look.size, unit.look.style); });
    };
    if (HasInk(unit)) {
        return advanceOf(unit.code);
    }
    const bool isSpace = unit.kind == Kind::Character && (unit.code == U' ' || unit.code == kNoBreakSpace);
    const bool isTab = unit.kind == Kind::Character && unit.code == U'\t';
    if (!isSpace && !isTab) {
        return 0;
    }
    return advanceOf(U' ') * (isTab ? kSpacesPerTab : 1);
}

}  // namespace

void TextLayout::Arrange(std::u16string_view text, const TextGenerationSettings& settings, int fontSize) {
    Font& font = *settings.font;
    StyleText(text, {fontSize, settings.fontStyle, settings.color}, settings.richText, m_units);
    Measure(font, settings.scaleFactor);

    const bool wraps = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = wraps ? settings.generationExtents.x * settings.scaleFactor : Mathf::kInfinity;
    const int emptySize = ToPixels(fontSize, settings.scaleFactor);
    m_lines.clear();
    float top = 0;
    int first = 0;
    // Runs at least once, so that an empty text still has a line. A text that ends in a line break
    // gets one more, empty line: an `a` and a break give the ranges 0 to 2 and 2 to 2.
    do {
        const Break lineBreak = BreakLine(first, maxWidth + kFitTolerance);
        Line& line = m_lines.emplace_back(lineBreak.line);
        line.metrics = font.Metrics(lineBreak.glyphSize > 0 ? lineBreak.glyphSize : emptySize);
        line.metrics.ascent = std::max(line.metrics.ascent, static_cast<float>(lineBreak.pictureSize));
        line.top = top;
        top += std::round((line.Height() + line.metrics.gap) * settings.lineSpacing);
        first = line.end;
    } while (first < std::ssize(m_units) || EndsWithLineBreak(m_lines.back()));
}

void TextLayout::Truncate(float height) {
    while (m_lines.size() > 1 && Height() > height + kFitTolerance) {
        m_lines.pop_back();
    }
}

bool TextLayout::FitsIn(Vector2 size) const {
    return Width() <= size.x + kFitTolerance && Height() <= size.y + kFitTolerance;
}

float TextLayout::Width() const {
    return std::ranges::max(m_lines, {}, &Line::width).width;
}

void TextLayout::Measure(Font& font, float scale) {
    thread_local RecentLookups<float> advances;
    // The remembered advances are keyed by code, size and style but not by font, so those of an
    // earlier call may belong to another font.
    advances.Forget();
    m_advances.resize(m_units.size());
    const std::span<StyledUnit> units = m_units;
    float* advance = m_advances.data();
    // Sizes come in stretches, so each is scaled once.
    int size = -1;
    int pixels = 0;
    for (StyledUnit& unit : units) {
        if (unit.look.size != size) {
            size = unit.look.size;
            pixels = ToPixels(size, scale);
        }
        // Has to come before `AdvanceOf`, which reads the size in pixels, and after the comparison
        // above, which needs the size as styled.
        unit.look.size = pixels;
        *advance++ = AdvanceOf(unit, font, advances);
    }
}

/// Walks the line once, noting where it may break and how large its glyphs are. Where nothing can wrap, which is when
/// `maxWidth` is infinite, only a line break ends the line.
TextLayout::Break TextLayout::BreakLine(int first, float maxWidth) const {
    const bool wraps = maxWidth < Mathf::kInfinity;
    Break atLastBreak{.line = {.first = first, .end = first}};
    float pen = 0;
    float inkEnd = 0;
    char32_t previous = 0;
    int glyphSize = 0;
    int pictureSize = 0;
    const int count = static_cast<int>(m_units.size());
    const StyledUnit* units = m_units.data();
    const float* advances = m_advances.data();
    for (int i = first; i < count; ++i) {
        const StyledUnit& unit = units[i];
        if (unit.kind == Kind::Hidden) {
            continue;
        }
        const bool isPicture = unit.kind == Kind::Picture;
        const char32_t code = isPicture ? kPictureStandIn : unit.code;
        if (code == U'\n') {
            // The break gives the line its height only when nothing else on it does.
            return {
                {.first = first, .end = i + 1, .width = pen}, glyphSize > 0 ? glyphSize : unit.look.size, pictureSize};
        }
        const float advance = advances[i];
        if (wraps) {
            // Breaks are noted only after some ink, so leading spaces alone offer none. With
            // advances of 10 and a width of 45, `ab cde` overflows at `d` (40 + 10); if a break is
            // allowed before `c`, the line ends there with width 20.
            if (inkEnd > 0 && CanBreakBetween(previous, code)) {
                atLastBreak = {{.first = first, .end = i, .width = inkEnd}, glyphSize, pictureSize};
            }
            const bool takesRoom = advance > 0 && !IsBreakingSpace(code);
            // Asking for `pen > 0` lets the first unit with an advance stay however narrow the
            // width is, so each line moves forward and `Arrange` comes to an end.
            if (takesRoom && pen > 0 && pen + advance > maxWidth) {
                // A word that is longer than a line is broken where it overflows.
                return atLastBreak.line.end > first
                           ? atLastBreak
                           : Break{{.first = first, .end = i, .width = inkEnd}, glyphSize, pictureSize};
            }
            inkEnd = takesRoom ? pen + advance : inkEnd;
            previous = code;
        }
        if (isPicture) {
            pictureSize = std::max(pictureSize, unit.look.size);
        } else {
            glyphSize = std::max(glyphSize, unit.look.size);
        }
        pen += advance;
    }
    return {{.first = first, .end = count, .width = pen}, glyphSize, pictureSize};
}

bool TextLayout::EndsWithLineBreak(const Line& line) const {
    // An empty line has to be told apart first: the unit before its start may be the previous
    // line's break, and `Arrange` would then never finish.
    return line.end > line.first && m_units[line.end - 1].code == U'\n';
}

}  // namespace engine

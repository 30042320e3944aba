#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"
#include "engine/text/LineBreaks.h"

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

int ToPixels(int size, float scale) {
    return std::clamp(Mathf::RoundToInt(static_cast<double>(size) * scale), 1, kMaxFontSize);
}

float AdvanceOf(const StyledUnit& unit, Font& font) {
    if (unit.kind == Kind::Picture) {
        return std::round(static_cast<float>(unit.look.size) * unit.aspect);
    }
    if (HasInk(unit)) {
        return font.Advance(unit.code, unit.look.size, unit.look.style);
    }
    const bool isSpace = unit.kind == Kind::Character && (unit.code == U' ' || unit.code == kNoBreakSpace);
    const bool isTab = unit.kind == Kind::Character && unit.code == U'\t';
    if (!isSpace && !isTab) {
        return 0;
    }
    return font.Advance(U' ', unit.look.size, unit.look.style) * (isTab ? kSpacesPerTab : 1);
}

}  // namespace

bool HasInk(const StyledUnit& unit) {
    return unit.kind == Kind::Character && unit.code > U' ' && unit.code != kNoBreakSpace &&
           !IsBreakingSpace(unit.code);
}

void TextLayout::Arrange(std::u16string_view text, const TextGenerationSettings& settings, int fontSize) {
    Font& font = *settings.font;
    StyleText(text, {fontSize, settings.fontStyle, settings.color}, settings.richText, m_units);
    for (StyledUnit& unit : m_units) {
        unit.look.size = ToPixels(unit.look.size, settings.scaleFactor);
    }
    Measure(font);

    const bool wraps = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = wraps ? settings.generationExtents.x * settings.scaleFactor : Mathf::kInfinity;
    m_lines.clear();
    float top = 0;
    int first = 0;
    do {
        Line& line = m_lines.emplace_back(BreakLine(first, maxWidth + kFitTolerance));
        line.metrics = MetricsOf(line, font, ToPixels(fontSize, settings.scaleFactor));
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

void TextLayout::Measure(Font& font) {
    m_advances.clear();
    for (const StyledUnit& unit : m_units) {
        m_advances.push_back(AdvanceOf(unit, font));
    }
}

TextLayout::Line TextLayout::BreakLine(int first, float maxWidth) const {
    Line atLastBreak{.first = first, .end = first};
    float pen = 0;
    float inkEnd = 0;
    char32_t previous = 0;
    for (int i = first; i < std::ssize(m_units); ++i) {
        if (m_units[i].kind == Kind::Hidden) {
            continue;
        }
        const char32_t code = m_units[i].kind == Kind::Picture ? kPictureStandIn : m_units[i].code;
        if (code == U'\n') {
            return {.first = first, .end = i + 1, .width = pen};
        }
        if (inkEnd > 0 && CanBreakBetween(previous, code)) {
            atLastBreak = {.first = first, .end = i, .width = inkEnd};
        }
        const bool takesRoom = m_advances[i] > 0 && !IsBreakingSpace(code);
        if (takesRoom && pen > 0 && pen + m_advances[i] > maxWidth) {
            // A word that is longer than a line is broken where it overflows.
            return atLastBreak.end > first ? atLastBreak : Line{.first = first, .end = i, .width = inkEnd};
        }
        pen += m_advances[i];
        inkEnd = takesRoom ? pen : inkEnd;
        previous = code;
    }
    return {.first = first, .end = static_cast<int>(m_units.size()), .width = pen};
}

LineMetrics TextLayout::MetricsOf(const Line& line, const Font& font, int emptySize) const {
    int largestGlyph = 0;
    int largestPicture = 0;
    for (const StyledUnit& unit : Units().subspan(line.first, line.end - line.first)) {
        if (unit.kind == Kind::Picture) {
            largestPicture = std::max(largestPicture, unit.look.size);
        } else if (unit.kind == Kind::Character && (unit.code != U'\n' || largestGlyph == 0)) {
            largestGlyph = std::max(largestGlyph, unit.look.size);
        }
    }
    LineMetrics metrics = font.Metrics(largestGlyph > 0 ? largestGlyph : emptySize);
    metrics.ascent = std::max(metrics.ascent, static_cast<float>(largestPicture));
    return metrics;
}

bool TextLayout::EndsWithLineBreak(const Line& line) const {
    return line.end > line.first && m_units[line.end - 1].code == U'\n';
}

}  // namespace engine

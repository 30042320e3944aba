#include "engine/text/TextGenerator.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/text/Font.h"

#include <algorithm>

namespace engine {
namespace {

/// Enough for an atlas to grow to its limit and be emptied once. A text that fills it by itself stays incomplete.
constexpr int kMaxEmitAttempts = 3;

int PlainSize(const TextGenerationSettings& settings) {
    return settings.fontSize > 0 ? settings.fontSize : settings.font->FontSize();
}

TextLayout Measure(std::string_view text, const TextGenerationSettings& settings) {
    TextLayout layout;
    layout.Arrange(Text::ToUtf16(TextGenerator::Shown(text)), settings, PlainSize(settings));
    return layout;
}

}  // namespace

std::string_view TextGenerator::Shown(std::string_view text) {
    // Each UTF-8 sequence is one unit, but one of four bytes is a pair of them.
    if (text.size() <= kMostUnits) {
        return text;
    }
    size_t units = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        units += byte >= 0xF0 ? 2 : 1;
        if (units > kMostUnits) {
            return text.substr(0, at);
        }
    }
    return text;
}

void TextGenerator::WarnOfCut(size_t bytes) {
    Log::Warning(Format("A text of {0} bytes is cut to its first {1} characters, more than any widget shows.", bytes,
                        kMostUnits));
}

bool TextGenerator::Populate(std::string_view whole, const TextGenerationSettings& settings) {
    if (!settings.font) {
        *this = {};
        return false;
    }
    const std::string_view text = Shown(whole);
    if (text.size() < whole.size() && text != m_text) {
        WarnOfCut(whole.size());
    }
    Font& font = *settings.font;
    if (text == m_text && settings == m_settings && font.AtlasVersion() == m_atlasVersion) {
        return true;
    }
    m_text = text;
    m_settings = settings;

    const std::u16string units = Text::ToUtf16(text);
    m_usedSize = settings.resizeTextForBestFit ? FindBestFit(units) : PlainSize(settings);
    m_layout.Arrange(units, settings, m_usedSize);
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        m_layout.Truncate(ExtentsInPixels().y);
    }

    // A glyph that makes the atlas change spoils the texture coordinates of those before it.
    int attempts = 0;
    do {
        m_atlasVersion = font.AtlasVersion();
        Emit(font);
    } while (font.AtlasVersion() != m_atlasVersion && ++attempts < kMaxEmitAttempts);
    return true;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings unwrapped = settings;
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    return settings.font ? Measure(text, unwrapped).Width() : 0;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    return settings.font ? Measure(text, settings).Height() : 0;
}

int TextGenerator::FindBestFit(std::u16string_view text) {
    int low = std::clamp(m_settings.resizeTextMinSize, 1, kMaxFontSize);
    int high = std::clamp(m_settings.resizeTextMaxSize, low, kMaxFontSize);
    while (low < high) {
        const int size = (low + high + 1) / 2;
        m_layout.Arrange(text, m_settings, size);
        if (m_layout.FitsIn(ExtentsInPixels())) {
            low = size;
        } else {
            high = size - 1;
        }
    }
    return low;
}

void TextGenerator::Emit(Font& font) {
    m_vertices.clear();
    m_characters.clear();
    m_lines.clear();
    // One quad and one record for each unit and for the end, made in place.
    const size_t records = m_layout.Units().size() + 1;
    m_vertices.reserve(4 * records);
    m_characters.reserve(records);

    const Vector2 extents = ExtentsInPixels();
    const Rect area(-Vector2::Scale(extents, m_settings.pivot), extents);
    const Vector2 anchor = TextAnchorPivot(m_settings.textAnchor);
    const float top = std::round(area.YMax() - (area.height - m_layout.Height()) * (1 - anchor.y));
    Vector2 end;
    for (const TextLayout::Line& line : m_layout.Lines()) {
        end = EmitLine(font, line, {std::round(area.x + (area.width - line.width) * anchor.x), top - line.top});
    }

    m_visibleCount = static_cast<int>(m_characters.size());
    while (m_characters.size() <= m_layout.Units().size()) {
        m_characters.push_back({end, 0});
        EmitQuad({end, {}}, {}, m_settings.color);
    }
}

Vector2 TextGenerator::EmitLine(Font& font, const TextLayout::Line& line, Vector2 topLeft) {
    m_lines.push_back({line.first, line.Height(), topLeft.y});
    Vector2 cursor = topLeft;
    for (int i = line.first; i < line.end; ++i) {
        const float advance = m_layout.Advance(i);
        m_characters.push_back({cursor, advance});
        EmitUnit(font, m_layout.Units()[i], {cursor.x, cursor.y - line.metrics.ascent}, advance);
        cursor.x += advance;
    }
    return cursor;
}

void TextGenerator::EmitUnit(Font& font, const StyledUnit& unit, Vector2 pen, float advance) {
    if (unit.kind == StyledUnit::Kind::Picture) {
        // The quad only tells where the picture goes.
        EmitQuad({pen, {advance, static_cast<float>(unit.look.size)}}, {}, Color::Clear());
        return;
    }
    const Glyph glyph = HasInk(unit) ? font.GetGlyph(unit.code, unit.look.size, unit.look.style) : Glyph{};
    EmitQuad({pen + glyph.area.Position(), glyph.area.Size()}, glyph.uv, unit.look.color);
}

void TextGenerator::EmitQuad(const Rect& area, const Rect& uv, Color32 color) {
    const float left = area.XMin();
    const float right = area.XMax();
    const float top = area.YMax();
    const float bottom = area.YMin();
    const float uvLeft = uv.XMin();
    const float uvRight = uv.XMax();
    const float uvTop = uv.YMax();
    const float uvBottom = uv.YMin();
    m_vertices.insert(m_vertices.end(), {UIVertex{{left, top, 0}, color, {uvLeft, uvTop}},
                                         UIVertex{{right, top, 0}, color, {uvRight, uvTop}},
                                         UIVertex{{right, bottom, 0}, color, {uvRight, uvBottom}},
                                         UIVertex{{left, bottom, 0}, color, {uvLeft, uvBottom}}});
}

}  // namespace engine

/*
 * Lays out a text and writes four vertices and one character record for each of its units, plus
 * one for the end. Populate cuts the text to a limit, converts it to UTF-16, picks a size,
 * arranges the lines and then emits them, and it does nothing when text, settings and atlas
 * version are unchanged. Emitting asks the font for glyphs, which can change the atlas and spoil
 * coordinates already written, so it is repeated until the version holds or the attempts run out.
 * The preferred sizes come from a layout alone, without glyphs.
 */
#include "engine/text/TextGenerator.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/text/Font.h"
#include "engine/text/RecentLookups.h"

#include <algorithm>

namespace engine {
namespace {

/// Enough for an atlas to grow to its limit and be emptied once. A text that fills it by itself stays incomplete.
constexpr int kMaxEmitAttempts = 3;

/// The corners of a quad, in the order of `TextGenerator`'s results.
void PutQuad(UIVertex* quad, const Rect& area, const Rect& uv, Color32 color) {
    const float left = area.XMin();
    const float right = area.XMax();
    const float top = area.YMax();
    const float bottom = area.YMin();
    const float uvLeft = uv.XMin();
    const float uvRight = uv.XMax();
    const float uvTop = uv.YMax();
    const float uvBottom = uv.YMin();
    quad[0] = {{left, top, 0}, color, {uvLeft, uvTop}};
    quad[1] = {{right, top, 0}, color, {uvRight, uvTop}};
    quad[2] = {{right, bottom, 0}, color, {uvRight, uvBottom}};
    quad[3] = {{left, bottom, 0}, color, {uvLeft, uvBottom}};
}

/// The glyphs of the text being emitted on this thread.
RecentLookups<Glyph>& Glyphs() {
    thread_local RecentLookups<Glyph> glyphs;
    return glyphs;
}

/// The font's glyph, which may change where the glyphs before it are.
[[gnu::noinline]] Glyph AskForGlyph(Font& font, RecentLookups<Glyph>& glyphs, const StyledUnit& unit) {
    const int version = font.AtlasVersion();
    const Glyph glyph = font.GetGlyph(unit.code, unit.look.size, unit.look.style);
    if (font.AtlasVersion() != version) {
        // Get stamps its slot after this returns, so the new glyph is kept under the new
        // generation while the older ones are forgotten.
        glyphs.Forget();
    }
    return glyph;
}

/// The quad of one unit. A blank's has no area.
void PutUnit(Font& font, RecentLookups<Glyph>& glyphs, const StyledUnit& unit, Vector2 pen, float advance,
             UIVertex* quad) {
    if (unit.kind == StyledUnit::Kind::Picture) {
        // The quad only tells where the picture goes.
        PutQuad(quad, {pen, {advance, static_cast<float>(unit.look.size)}}, {}, Color::Clear());
        return;
    }
    Glyph glyph;
    if (HasInk(unit)) {
        glyph = glyphs.Get(unit.code, unit.look.size, unit.look.style, [&] { return AskForGlyph(font, glyphs, unit); });
    }
    PutQuad(quad, {pen + glyph.area.Position(), glyph.area.Size()}, glyph.uv, unit.look.color);
}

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
        // A text never has more units than bytes, so a short one needs no counting.
        return text;
    }
    size_t units = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Continuation bytes are not counted, so a cut falls at the start of a sequence. A
        // four-byte character with room for only one unit is dropped whole, and no surrogate pair
        // is split.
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
    // `m_text` still holds the text of the last call here, so a long text that is set again does
    // not warn again.
    if (text.size() < whole.size() && text != m_text) {
        WarnOfCut(whole.size());
    }
    Font& font = *settings.font;
    // The atlas version belongs to the comparison because the vertices hold texture coordinates,
    // which are stale once the atlas has changed.
    if (text == m_text && settings == m_settings && font.AtlasVersion() == m_atlasVersion) {
        return true;
    }
    m_text = text;
    m_settings = settings;

    Text::ToUtf16(text, m_units);
    // FindBestFit reads `m_settings`, so those must be stored first. It leaves the layout at the
    // last size it tried, which need not be the one it returns, so the text is arranged once more.
    m_usedSize = settings.resizeTextForBestFit ? FindBestFit(m_units) : PlainSize(settings);
    m_layout.Arrange(m_units, settings, m_usedSize);
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        m_layout.Truncate(ExtentsInPixels().y);
    }

    // A glyph that makes the atlas change spoils the texture coordinates of those before it.
    int attempts = 0;
    do {
        // Taken before emitting, so that a change on the way shows. If the last attempt still
        // changes the atlas, the older version stays here and the next call lays the text out
        // again.
        m_atlasVersion = font.AtlasVersion();
        Emit(font);
    } while (font.AtlasVersion() != m_atlasVersion && ++attempts < kMaxEmitAttempts);
    return true;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings unwrapped = settings;
    // Without wrapping, the extents do not limit the width that is measured.
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    return settings.font ? Measure(text, unwrapped).Width() : 0;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    return settings.font ? Measure(text, settings).Height() : 0;
}

int TextGenerator::FindBestFit(std::u16string_view text) {
    int low = std::clamp(m_settings.resizeTextMinSize, 1, kMaxFontSize);
    // A maximum below the minimum is raised to it.
    int high = std::clamp(m_settings.resizeTextMaxSize, low, kMaxFontSize);
    while (low < high) {
        // Rounding up makes the search end: with 10 and 11 left it tries 11, and either outcome
        // closes the gap, while trying 10 could repeat for ever. The minimum is returned even if
        // it does not fit.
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
    RecentLookups<Glyph>& glyphs = Glyphs();
    // The lookups are shared by all texts of the thread, and their key does not name the font, so
    // another font's glyphs could be found without this.
    glyphs.Forget();
    m_lines.clear();
    // One quad and one record for each unit and for the end, written in place.
    const size_t records = m_layout.Units().size() + 1;
    m_vertices.resize(4 * records);
    m_characters.resize(records);
    m_visibleCount = 0;

    const Vector2 extents = ExtentsInPixels();
    // The pivot becomes the origin: extents of 200 by 100 with a pivot of (0.5, 0.5) span -100 to
    // 100 and -50 to 50.
    const Rect area(-Vector2::Scale(extents, m_settings.pivot), extents);
    const Vector2 anchor = TextAnchorPivot(m_settings.textAnchor);
    // The spare height is split by the anchor. In that area, a text 40 high starts at 50 when
    // anchored at the top, at 20 in the middle and at -10 at the bottom. Rounding puts it on whole
    // pixels.
    const float top = std::round(area.YMax() - (area.height - m_layout.Height()) * (1 - anchor.y));
    Vector2 end;
    for (const TextLayout::Line& line : m_layout.Lines()) {
        end = EmitLine(font, glyphs, line, {std::round(area.x + (area.width - line.width) * anchor.x), top - line.top});
    }

    // The end, and units on no line, such as truncated ones, still get a record: no width, at the
    // last cursor, with a quad of no area.
    for (size_t record = static_cast<size_t>(m_visibleCount); record < records; ++record) {
        m_characters[record] = {end, 0};
        PutQuad(&m_vertices[4 * record], {end, {}}, {}, m_settings.color);
    }
}

Vector2 TextGenerator::EmitLine(Font& font, RecentLookups<Glyph>& glyphs, const TextLayout::Line& line,
                                Vector2 topLeft) {
    m_lines.push_back({line.first, line.Height(), topLeft.y});
    Vector2 cursor = topLeft;
    // y points up, so the baseline lies below the top of the line by the ascent.
    const float baseline = cursor.y - line.metrics.ascent;
    const StyledUnit* units = m_layout.Units().data();
    // The count so far is the index of the first free record, so lines must be emitted in order,
    // and the count is raised only after the loop.
    UICharInfo* character = &m_characters[static_cast<size_t>(m_visibleCount)];
    UIVertex* quad = &m_vertices[4 * static_cast<size_t>(m_visibleCount)];
    for (int i = line.first; i < line.end; ++i, ++character, quad += 4) {
        const float advance = m_layout.Advance(i);
        *character = {cursor, advance};
        PutUnit(font, glyphs, units[i], {cursor.x, baseline}, advance, quad);
        cursor.x += advance;
    }
    m_visibleCount += line.end - line.first;
    return cursor;
}

}  // namespace engine

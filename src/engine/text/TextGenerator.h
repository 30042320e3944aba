#pragma once

#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextLayout.h"
#include "engine/text/UIVertex.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

struct Glyph;
template <typename T>
class RecentLookups;

struct UILineInfo {
    int startCharIdx = 0;
    float height = 0;
    float topY = 0;
};

struct UICharInfo {
    Vector2 cursorPos;  ///< The character's left edge, at the top of its line.
    float charWidth = 0;
};

/// Turns a text into quads, at any time. Results are in pixels from the settings' pivot, and stay good until the next
/// `Populate`. Indices count UTF-16 units.
///
/// Every unit has one character record and one quad (top left, top right, bottom right, bottom left), and one more of
/// each marks the end of the text. The quads of blanks, tags, truncated lines and the end have no area.
class TextGenerator {
public:
    /// The most UTF-16 units of a text that are laid out: more than a 4K screen holds in the smallest legible type.
    /// What follows is cut off, so that a text from a peer costs memory for what can be shown, not for what was sent.
    static constexpr size_t kMostUnits = 65536;

    /// The part of `text` that is laid out: all of it, or its first `kMostUnits` units, never splitting a character.
    static std::string_view Shown(std::string_view text);
    /// The one warning line for a text of `bytes` that `Shown` cuts.
    static void WarnOfCut(size_t bytes);

    /// Does nothing when called with what it already holds. Without a font it leaves no results and returns false.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);

    std::span<const UIVertex> Vertices() const { return m_vertices; }
    std::span<const UICharInfo> Characters() const { return m_characters; }
    /// Those that are shown.
    std::span<const UILineInfo> Lines() const { return m_lines; }
    int CharacterCountVisible() const { return m_visibleCount; }
    int FontSizeUsedForBestFit() const { return m_usedSize; }

    /// The width without wrapping, and the height when wrapped to the extents' width; in pixels. Best fit is ignored.
    static float PreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    static float PreferredHeight(std::string_view text, const TextGenerationSettings& settings);

private:
    int FindBestFit(std::u16string_view text);
    void Emit(Font& font);
    Vector2 EmitLine(Font& font, RecentLookups<Glyph>& glyphs, const TextLayout::Line& line, Vector2 topLeft);
    Vector2 ExtentsInPixels() const { return m_settings.generationExtents * m_settings.scaleFactor; }

    std::string m_text;
    TextGenerationSettings m_settings;
    int m_atlasVersion = 0;

    std::u16string m_units;
    TextLayout m_layout;
    std::vector<UIVertex> m_vertices;
    std::vector<UICharInfo> m_characters;
    std::vector<UILineInfo> m_lines;
    int m_visibleCount = 0;
    int m_usedSize = 0;
};

}  // namespace engine

#pragma once

#include "engine/math/Rect.h"
#include "engine/text/TextGenerator.h"

namespace engine {

/// Shows as much of an edited text as fits, scrolled to the caret, and maps its positions to places and back.
/// Positions are those of the whole text; places are in the space of the label that shows the part.
class TextWindow {
public:
    /// Returns the part to show with these settings.
    std::string Fit(std::u16string_view text, int caret, const TextGenerationSettings& settings);

    /// The nearest position, shown or not.
    int PositionAt(Vector2 place) const;
    Rect CaretAt(int position) const;
    /// One rectangle for each character between the two that is shown.
    std::vector<Rect> Highlight(int from, int to) const;

private:
    /// A run of text that is shown whole or not at all: a character in a single line, a line among several.
    struct Stop {
        int position = 0;
        float distance = 0;  ///< From the start of the text, along the axis that scrolls.
    };

    std::vector<Stop> Stops(std::u16string_view text, bool isMultiLine) const;
    void Scroll(const std::vector<Stop>& stops, int caret, float room);
    Rect CellOf(int position) const;

    TextGenerator m_whole;
    TextGenerator m_part;
    int m_first = 0;
    int m_end = 0;
    Vector2 m_shift;  ///< From the whole text's layout to that of the part, in pixels.
    float m_pixelsPerUnit = 1;
};

}  // namespace engine

/*
 * Picks the part of a text that fits a label and converts between positions and places. `Fit` lays
 * out the whole text, cuts it into runs, lets `Scroll` choose which to show, and lays out that
 * part to find the shift between the two layouts. The other public methods read what the last
 * `Fit` stored, so it must run first and again after a change.
 */
#include "engine/canvas/controls/TextWindow.h"

#include "engine/base/Text.h"
#include "engine/canvas/controls/TextEditor.h"

#include <algorithm>

namespace engine {

std::string TextWindow::Fit(std::u16string_view text, int caret, const TextGenerationSettings& settings) {
    TextGenerationSettings unbounded = settings;
    unbounded.verticalOverflow = VerticalWrapMode::Overflow;
    m_whole.Populate(Text::FromUtf16(text), unbounded);
    m_pixelsPerUnit = settings.scaleFactor;

    const bool isMultiLine = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // Several lines scroll by height and a single line by width. The extents are scaled to pixels,
    // the unit of the layout distances.
    Scroll(Stops(text, isMultiLine), caret, settings.generationExtents[isMultiLine ? 1 : 0] * m_pixelsPerUnit);

    const std::string part = Text::FromUtf16(text.substr(m_first, m_end - m_first));
    m_part.Populate(part, settings);
    // If the part starts at a character 30 pixels along in the whole layout and 0 in its own, the
    // shift is -30, and one at 50 appears at 20.
    m_shift = m_part.Characters().front().cursorPos - m_whole.Characters()[m_first].cursorPos;
    return part;
}

int TextWindow::PositionAt(Vector2 place) const {
    // First the nearest line, then the nearest edge in it.
    const auto distanceTo = [&](int position) {
        const Rect cell = CellOf(position);
        // Pairs compare by their first member, so the horizontal distance decides only between
        // equally near lines.
        return std::pair(Mathf::Abs(cell.Center().y - place.y), Mathf::Abs(cell.x - place.x));
    };
    int nearest = 0;
    for (int position = 1; position < std::ssize(m_whole.Characters()); ++position) {
        nearest = distanceTo(position) < distanceTo(nearest) ? position : nearest;
    }
    return nearest;
}

Rect TextWindow::CaretAt(int position) const {
    Rect caret = CellOf(position);
    // At least one unit and at least one pixel wide: at 0.5 pixels per unit that is 2 units.
    caret.width = Mathf::Max(1.0f, 1 / m_pixelsPerUnit);
    return caret;
}

std::vector<Rect> TextWindow::Highlight(int from, int to) const {
    std::vector<Rect> cells;
    for (int position = std::max(from, m_first); position < std::min(to, m_end); ++position) {
        cells.push_back(CellOf(position));
    }
    return cells;
}

std::vector<TextWindow::Stop> TextWindow::Stops(std::u16string_view text, bool isMultiLine) const {
    const int length = static_cast<int>(text.size());
    std::vector<Stop> stops;
    if (isMultiLine) {
        for (const UILineInfo& line : m_whole.Lines()) {
            stops.push_back({line.startCharIdx, -line.topY});
        }
        // The closing stop marks the bottom of the last line and starts no run. Tops at 0, -20 and
        // -40 with a height of 20 give distances 0, 20, 40 and 60.
        stops.push_back({length, stops.back().distance + m_whole.Lines().back().height});
        return stops;
    }
    for (int position = 0; position <= length; ++position) {
        if (!TextEditor::SplitsPair(text, position)) {
            stops.push_back({position, m_whole.Characters()[position].cursorPos.x});
        }
    }
    return stops;
}

void TextWindow::Scroll(const std::vector<Stop>& stops, int caret, float room) {
    const size_t last = stops.size() - 1;
    const auto runAt = [&](int position) {
        // The closing stop is left out of the search, so a caret at the end belongs to the last
        // run. The clamp to 0 serves an empty single line, whose only stop is the closing one.
        const auto after = std::ranges::upper_bound(stops.begin(), stops.end() - 1, position, {}, &Stop::position);
        return static_cast<size_t>(std::max<ptrdiff_t>(after - stops.begin() - 1, 0));
    };
    const auto fits = [&](size_t from, size_t to) { return stops[to].distance - stops[from].distance <= room; };

    const size_t caretRun = runAt(caret);
    size_t first = std::min(runAt(m_first), caretRun);
    size_t end = std::min(caretRun + 1, last);
    // Starts from the former window and drops leading runs until the caret's run fits; that run is
    // kept even if it is too large. With runs of 10, room for 50 and the caret in run 7, a window
    // from 0 moves to 3.
    while (first < caretRun && !fits(first, end)) {
        ++first;
    }
    while (end < last && fits(first, end + 1)) {
        ++end;
    }
    // Fills room left at the end, as after a deletion, by scrolling back.
    while (first > 0 && fits(first - 1, end)) {
        --first;
    }
    m_first = stops[first].position;
    m_end = stops[end].position;
}

Rect TextWindow::CellOf(int position) const {
    if (position >= std::ssize(m_whole.Characters())) {
        return {};
    }
    const UICharInfo& character = m_whole.Characters()[position];
    const Vector2 size(character.charWidth, m_whole.Lines().front().height);
    // The cursor position is a top corner and y points up, so the height is taken off to get the
    // rectangle's lower corner.
    return {(character.cursorPos + m_shift - Vector2(0, size.y)) / m_pixelsPerUnit, size / m_pixelsPerUnit};
}

}  // namespace engine

/*
 * Packs rectangles left to right on shelves stacked upwards, taking the lowest shelf that fits and
 * opening a new one when that would waste too much height.
 */
#include "engine/text/ShelfPacker.h"

namespace engine {

std::optional<TexelRect> ShelfPacker::Place(int width, int height) {
    if (width > m_width) {
        return std::nullopt;
    }
    Shelf* shelf = LowestShelfFor(width, height);
    // For a height of 10, a shelf of up to 15 is good enough. A taller one is used only when no
    // new shelf fits above.
    const bool wasteful = shelf && shelf->height > height + height / 2;
    if ((!shelf || wasteful) && height <= m_height - m_top) {
        shelf = &m_shelves.emplace_back(Shelf{m_top, height, 0});
        m_top += height;
    }
    if (!shelf) {
        return std::nullopt;
    }
    const TexelRect place{shelf->used, shelf->y, width, height};
    shelf->used += width;
    return place;
}

void ShelfPacker::Grow() {
    (m_height < m_width ? m_height : m_width) *= 2;
}

ShelfPacker::Shelf* ShelfPacker::LowestShelfFor(int width, int height) {
    Shelf* lowest = nullptr;
    for (Shelf& shelf : m_shelves) {
        const bool fits = height <= shelf.height && width <= m_width - shelf.used;
        if (fits && (!lowest || shelf.height < lowest->height)) {
            lowest = &shelf;
        }
    }
    return lowest;
}

}  // namespace engine

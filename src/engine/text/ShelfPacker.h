#pragma once

#include <optional>
#include <vector>

namespace engine {

/// A rectangle of whole texels, measured from a texture's lower left corner.
struct TexelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Hands out places in a sheet, one at a time, in rows of similar height. A place never moves once it is given.
class ShelfPacker {
public:
    ShelfPacker(int width, int height) : m_width(width), m_height(height) {}

    /// Nothing when the sheet has no room left for that size.
    std::optional<TexelRect> Place(int width, int height);

    /// Doubles the shorter side.
    void Grow();

    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };

    Shelf* LowestShelfFor(int width, int height);

    int m_width;
    int m_height;
    int m_top = 0;
    std::vector<Shelf> m_shelves;
};

}  // namespace engine

/*
 * Finds the visible part of pictures and packs such parts into one sheet. Packing sorts the pieces
 * by height, then tries them all on ever larger empty sheets. Texels are copied only once every
 * piece has its place, so a failed attempt costs no pixel work.
 */
#include "engine/canvas/sprites/AtlasPacking.h"

#include "engine/base/Error.h"

#include <algorithm>

namespace engine::AtlasPacking {
namespace {

constexpr int kSmallestSide = 16;

bool IsVisible(const Bitmap& picture, int x, int y) {
    return picture.GetPixel(x, y).a > 0;
}

// Takes the packer by value, so each attempt fills a copy and the caller's sheet stays empty. A
// failed attempt leaves some places set, which the next one overwrites.
bool TryPlace(std::span<Piece* const> pieces, ShelfPacker packer, int margin) {
    for (Piece* piece : pieces) {
        const auto [x, y, width, height] = piece->source;
        // The margin goes on both sides: a piece of 10 x 6 with margin 2 takes up 14 x 10, and its
        // place starts 2 texels inside.
        const std::optional<TexelRect> room = packer.Place(width + 2 * margin, height + 2 * margin);
        if (!room) {
            return false;
        }
        piece->place = {room->x + margin, room->y + margin, width, height};
    }
    return true;
}

void Copy(const Piece& piece, int margin, Bitmap& sheet) {
    const TexelRect& source = piece.source;
    for (int y = -margin; y < source.height + margin; ++y) {
        for (int x = -margin; x < source.width + margin; ++x) {
            // Clamping makes the margin repeat the nearest edge texel. The source must be at least
            // one texel wide and high, since `std::clamp` needs bounds in order.
            const Color texel = piece.picture->GetPixel(source.x + std::clamp(x, 0, source.width - 1),
                                                        source.y + std::clamp(y, 0, source.height - 1));
            sheet.SetPixel(piece.place.x + x, piece.place.y + y, texel);
        }
    }
}

}  // namespace

TexelRect VisibleArea(const Bitmap& picture) {
    int left = picture.Width();
    int bottom = picture.Height();
    int right = 0;
    int top = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (IsVisible(picture, x, y)) {
                left = std::min(left, x);
                bottom = std::min(bottom, y);
                // `right` and `top` are exclusive, hence the + 1. Rows are visited in rising
                // order, so `top` needs no maximum.
                right = std::max(right, x + 1);
                top = y + 1;
            }
        }
    }
    // `right` is still 0 only if no texel was visible. The one texel given instead keeps `Copy`
    // from meeting an empty source.
    return right > 0 ? TexelRect{left, bottom, right - left, top - bottom} : TexelRect{0, 0, 1, 1};
}

std::vector<Vector2> VisibleOutline(const Bitmap& picture, const TexelRect& area) {
    // How far a diagonal can cut into each corner. Half the shorter side at most, so that no two cuts cross.
    const int deepest = std::min(area.width, area.height) / 2;
    int lowerLeft = deepest;
    int upperLeft = deepest;
    int upperRight = deepest;
    int lowerRight = deepest;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            if (IsVisible(picture, area.x + x, area.y + y)) {
                const int fromRight = area.width - 1 - x;
                const int fromTop = area.height - 1 - y;
                // The sum counts diagonal steps from the corner, and its least value is the
                // deepest cut that spares every visible texel. With the nearest one at (2, 1), the
                // cut runs from (3, 0) to (0, 3) and just touches that texel's own corner.
                lowerLeft = std::min(lowerLeft, x + y);
                upperLeft = std::min(upperLeft, x + fromTop);
                upperRight = std::min(upperRight, fromRight + fromTop);
                lowerRight = std::min(lowerRight, fromRight + y);
            }
        }
    }
    const auto point = [](int x, int y) { return Vector2(static_cast<float>(x), static_cast<float>(y)); };
    const int right = area.width;
    const int top = area.height;
    std::vector<Vector2> outline{point(lowerLeft, 0),
                                 point(0, lowerLeft),
                                 point(0, top - upperLeft),
                                 point(upperLeft, top),
                                 point(right - upperRight, top),
                                 point(right, top - upperRight),
                                 point(right, lowerRight),
                                 point(right - lowerRight, 0)};
    // A corner with no cut yields the same point twice, and so do two cuts that meet on one side.
    // A full rectangle thus shrinks from eight points to four.
    outline.erase(std::ranges::unique(outline).begin(), outline.end());
    // `unique` compares neighbours only, so cuts that meet on the bottom side, between the last
    // point and the first, are caught here.
    if (outline.back() == outline.front()) {
        outline.pop_back();
    }
    return outline;
}

Bitmap Pack(std::span<Piece> pieces, int margin, int largestSide) {
    std::vector<Piece*> tallestFirst;
    for (Piece& piece : pieces) {
        tallestFirst.push_back(&piece);
    }
    // Shelves waste less height when their pieces are about equally tall. The sort is stable, so
    // equal heights keep the caller's order, and it moves pointers, so the caller's span is not
    // reordered.
    std::ranges::stable_sort(tallestFirst, std::greater(), [](const Piece* piece) { return piece->source.height; });

    ShelfPacker emptySheet(kSmallestSide, kSmallestSide);
    while (!TryPlace(tallestFirst, emptySheet, margin)) {
        emptySheet.Grow();
        // Checked after growing, so a sheet of exactly `largestSide` still gets its attempt.
        if (emptySheet.Width() > largestSide) {
            throw Error("The pictures do not fit in {0} x {0} texels. Split the atlas.", largestSide);
        }
    }
    Bitmap sheet(emptySheet.Width(), emptySheet.Height());
    for (const Piece& piece : pieces) {
        Copy(piece, margin, sheet);
    }
    return sheet;
}

}  // namespace engine::AtlasPacking

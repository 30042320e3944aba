#pragma once

#include "engine/graphics/texture/Bitmap.h"
#include "engine/math/Vector2.h"
#include "engine/text/ShelfPacker.h"

#include <span>
#include <vector>

/// The pixel work of making an atlas. All bitmaps are `RGBA32`.
namespace engine::AtlasPacking {

/// The least rectangle around all that is not transparent; one texel of a picture that is empty.
TexelRect VisibleArea(const Bitmap& picture);

/// The area with its transparent corners cut off: up to eight points, clockwise, from the area's lower left.
std::vector<Vector2> VisibleOutline(const Bitmap& picture, const TexelRect& area);

struct Piece {
    const Bitmap* picture = nullptr;
    TexelRect source;
    TexelRect place;  ///< Set by `Pack`.
};

/// Gives the smallest sheet that it can, with sides that are powers of two. Each piece's edge is repeated `margin`
/// texels outwards, so that filtering never reaches a neighbour. Throws when they need more than `largestSide`.
Bitmap Pack(std::span<Piece> pieces, int margin, int largestSide);

}  // namespace engine::AtlasPacking

#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// Where content sits in a rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The anchor's point, from (0, 0) at the lower left to (1, 1) at the upper right.
constexpr Vector2 TextAnchorPivot(TextAnchor anchor) {
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    return {static_cast<float>(column) / 2, 1 - static_cast<float>(row) / 2};
}

}  // namespace engine

#pragma once

#include "engine/math/Mathf.h"

namespace engine {

/// Margins on the four sides of a rectangle, in whole units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr RectOffset() = default;
    constexpr RectOffset(int left, int right, int top, int bottom)
        : left(left), right(right), top(top), bottom(bottom) {}

    constexpr int Horizontal() const { return Mathf::ToInt(static_cast<double>(left) + right); }
    constexpr int Vertical() const { return Mathf::ToInt(static_cast<double>(top) + bottom); }

    constexpr bool operator==(const RectOffset& other) const = default;
};

}  // namespace engine

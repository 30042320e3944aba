/*
 * Pairs two ints for pixels and grid cells, with exact comparison and named conversions to and
 * from Vector2, so that the choice of rounding shows at each call.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// A pixel, a size in pixels, or a cell of a flat grid.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    // Flooring goes down for negative parts too, so -0.5 lands in cell -1, where a plain cast
    // would give 0.
    static Vector2Int FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    // A float holds whole numbers exactly only up to 2^24, so larger coordinates can change:
    // 16777217 becomes 16777216.
    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    constexpr Vector2Int operator+(Vector2Int other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2Int operator-(Vector2Int other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2Int operator*(int factor) const { return {x * factor, y * factor}; }
    constexpr bool operator==(const Vector2Int& other) const = default;
};

}  // namespace engine

/*
 * Holds three whole numbers with exact arithmetic and comparison, and converts to and from
 * Vector3. The way from floats is chosen by name, as floor, ceiling or nearest, so no conversion
 * happens implicitly.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A cell of a grid in space.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    constexpr Vector3 ToVector3() const {
        // A float holds whole numbers exactly only up to 16777216 in size; beyond that
        // neighbouring cells can merge.
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    constexpr Vector3Int operator+(Vector3Int other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3Int operator-(Vector3Int other) const { return {x - other.x, y - other.y, z - other.z}; }
    // Components are plain ints, so a product outside their range is undefined behaviour, not a
    // wrap.
    constexpr Vector3Int operator*(int factor) const { return {x * factor, y * factor, z * factor}; }
    // Exact, unlike the comparison of Vector3.
    constexpr bool operator==(const Vector3Int& other) const = default;
};

}  // namespace engine

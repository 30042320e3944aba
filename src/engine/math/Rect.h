#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// A rectangle given by its lowest corner and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min, max - min}; }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Position() const { return Min(); }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() / 2; }

    // Setting an edge or a corner leaves the opposite one where it is.
    constexpr void SetXMin(float value) { *this = {value, y, XMax() - value, height}; }
    constexpr void SetYMin(float value) { *this = {x, value, width, YMax() - value}; }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }
    constexpr void SetMin(Vector2 value) { *this = FromMinMax(value, Max()); }
    constexpr void SetMax(Vector2 value) { *this = FromMinMax(Min(), value); }

    constexpr void SetPosition(Vector2 value) { *this = {value, Size()}; }
    constexpr void SetSize(Vector2 value) { *this = {Position(), value}; }
    constexpr void SetCenter(Vector2 value) { SetPosition(value - Size() / 2); }

    /// The low edges are inside, the high ones are not.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }
    /// Rectangles that only touch do not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }

    /// The same area, with a width and height that are not negative.
    constexpr Rect Ordered() const { return FromMinMax(Vector2::Min(Min(), Max()), Vector2::Max(Min(), Max())); }

    /// Has no area if the two do not overlap.
    static constexpr Rect Intersection(const Rect& a, const Rect& b) {
        const Vector2 min = Vector2::Max(a.Min(), b.Min());
        return FromMinMax(min, Vector2::Max(min, Vector2::Min(a.Max(), b.Max())));
    }
    static constexpr Rect Union(const Rect& a, const Rect& b) {
        return FromMinMax(Vector2::Min(a.Min(), b.Min()), Vector2::Max(a.Max(), b.Max()));
    }

    // Both clamp to the rectangle.
    static constexpr Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized) {
        return {Mathf::Lerp(rect.x, rect.XMax(), normalized.x), Mathf::Lerp(rect.y, rect.YMax(), normalized.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& rect, Vector2 point) {
        return {Mathf::InverseLerp(rect.x, rect.XMax(), point.x), Mathf::InverseLerp(rect.y, rect.YMax(), point.y)};
    }

    constexpr bool operator==(const Rect& other) const = default;
};

}  // namespace engine

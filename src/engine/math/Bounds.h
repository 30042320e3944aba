#pragma once

#include <array>

#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4;
struct Ray;

/// A box whose edges follow the axes. Its surface counts as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< Half the size.

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size / 2) {}

    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) / 2, max - min}; }

    constexpr Vector3 Size() const { return extents * 2; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetSize(const Vector3& size) { extents = size / 2; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) { *this = FromMinMax(min, max); }
    constexpr void SetMin(const Vector3& min) { SetMinMax(min, Max()); }
    constexpr void SetMax(const Vector3& max) { SetMinMax(Min(), max); }

    constexpr void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    constexpr void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }

    // Both add to the size, so each face moves by half.
    constexpr void Expand(const Vector3& amount) { extents += amount / 2; }
    constexpr void Expand(float amount) { Expand(Vector3::One() * amount); }

    constexpr bool Contains(const Vector3& point) const {
        return NowhereAbove(Min(), point) && NowhereAbove(point, Max());
    }
    constexpr bool Intersects(const Bounds& other) const {
        return NowhereAbove(Min(), other.Max()) && NowhereAbove(other.Min(), Max());
    }
    constexpr Vector3 ClosestPoint(const Vector3& point) const {
        return Vector3::Min(Vector3::Max(point, Min()), Max());
    }
    constexpr float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

    /// `distance` is where the ray enters, which is negative if it starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const;

    /// Bits 0, 1 and 2 of the index choose the high side of x, y and z.
    std::array<Vector3, 8> Corners() const;
    /// The smallest bounds around this box after a transform without projection.
    Bounds Transformed(const Matrix4x4& matrix) const;

    constexpr bool operator==(const Bounds& other) const = default;

private:
    static constexpr bool NowhereAbove(const Vector3& a, const Vector3& b) {
        return a.x <= b.x && a.y <= b.y && a.z <= b.z;
    }
};

}  // namespace engine

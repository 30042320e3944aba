/*
 * Holds four floats with the same arithmetic, tolerance and interpolation rules as Vector3. The
 * fourth component gets no special treatment: it counts in dot products, lengths, comparisons and
 * blends like the other three. Converting from smaller vectors is explicit and fills the rest,
 * while XY, ZW and XYZ take parts back out. The methods return new values, apart from the compound
 * assignments, Normalize and the mutable index operator.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// Four floats: a homogeneous point, a tangent with its sign, or a shader value.
struct Vector4 {
    static constexpr float kEpsilon = 1e-5f;

    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // With w left at 0 a homogeneous vector is a direction, which translation does not affect;
    // pass 1 for a point.
    constexpr explicit Vector4(const Vector3& xyz, float w = 0) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}
    constexpr explicit Vector4(Vector2 xy, Vector2 zw = {}) : x(xy.x), y(xy.y), z(zw.x), w(zw.y) {}

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector2 ZW() const { return {z, w}; }
    // Drops w without dividing by it, so a projected point needs its perspective divide first.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    // Every index other than 0, 1 and 2 selects w.
    constexpr float& operator[](int index) { return index == 0 ? x : index == 1 ? y : index == 2 ? z : w; }
    constexpr float operator[](int index) const { return index == 0 ? x : index == 1 ? y : index == 2 ? z : w; }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& other) const {
        return {x + other.x, y + other.y, z + other.z, w + other.w};
    }
    constexpr Vector4 operator-(const Vector4& other) const {
        return {x - other.x, y - other.y, z - other.z, w - other.w};
    }
    constexpr Vector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    // Divides w as well, so dividing a homogeneous point by its own w leaves w at 1.
    constexpr Vector4 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }
    friend constexpr Vector4 operator*(float factor, const Vector4& vector) { return vector * factor; }
    constexpr Vector4& operator+=(const Vector4& other) { return *this = *this + other; }
    constexpr Vector4& operator-=(const Vector4& other) { return *this = *this - other; }
    constexpr Vector4& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector4& operator/=(float divisor) { return *this = *this / divisor; }

    /// Approximate: true within kEpsilon. `Equals` is exact.
    constexpr bool operator==(const Vector4& other) const {
        // The tolerance applies to the four-dimensional distance, so a difference in w alone is
        // enough to make two vectors unequal. NaN in any component makes the result false.
        return (*this - other).SqrMagnitude() < kEpsilon * kEpsilon;
    }
    constexpr bool Equals(const Vector4& other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }

    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    /// Zero if the vector is too short to have a direction.
    Vector4 Normalized() const {
        const float length = Magnitude();
        // The length includes w: (0, 3, 0, 4) becomes (0, 0.6, 0, 0.8). To make only the xyz part
        // unit, normalize XYZ() and put w back.
        return length > kEpsilon ? *this / length : Zero();
    }
    // A vector no longer than kEpsilon is overwritten with zero, w included.
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // Blends w linearly too. For a tangent whose w is a sign, blending 1 and -1 passes through 0.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
};

}  // namespace engine

/*
 * Provides two-dimensional vector arithmetic as a small value type. The compound operators are
 * written in terms of the plain ones, and lengths, distances and approximate equality all rest on
 * Dot. The same kEpsilon decides when two vectors count as equal and when one is too short to
 * normalise. Functions that need a square root are not constexpr, and the angle and motion
 * functions are defined in the source file.
 */
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

/// A point or direction in the plane.
struct Vector2 {
    static constexpr float kEpsilon = 1e-5f;

    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Right() { return {1, 0}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }

    // Any index other than 0 gives y, so an index out of range reads or writes y instead of
    // failing.
    constexpr float& operator[](int index) { return index == 0 ? x : y; }
    constexpr float operator[](int index) const { return index == 0 ? x : y; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked: zero gives infinities, or NaN where the part is zero too.
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    friend constexpr Vector2 operator*(float factor, Vector2 vector) { return vector * factor; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }

    /// Approximate: true within kEpsilon. `Equals` is exact.
    constexpr bool operator==(Vector2 other) const { return (*this - other).SqrMagnitude() < kEpsilon * kEpsilon; }
    constexpr bool Equals(Vector2 other) const { return x == other.x && y == other.y; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }

    // Compare it with a squared limit, as == does. The squares overflow to infinity for parts
    // beyond about 1.8e19.
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    /// Zero if the vector is too short to have a direction.
    Vector2 Normalized() const {
        const float length = Magnitude();
        // A NaN length fails this test as well and gives Zero, but an infinite part comes out as
        // NaN.
        return length > kEpsilon ? *this / length : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // A `t` outside 0 to 1 runs past the ends: between 0 and 10, t = 1.5 gives 15. Rounding can
    // leave t = 1 slightly off `b`.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

    /// Positive if `b` lies counter-clockwise of `a`.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    /// A quarter turn counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 direction) { return {-direction.y, direction.x}; }
    // The normal must be unit length, as its length counts twice in the product. Direction (1, -1)
    // on normal (0, 1) has a dot of -1 and gives (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return direction - normal * (2 * Dot(normal, direction));
    }

    static float Angle(Vector2 from, Vector2 to);
    /// Counter-clockwise is positive.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
    // `velocity` carries the motion from one call to the next, so keep one for each moving value
    // and pass it in again every step.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
};

}  // namespace engine

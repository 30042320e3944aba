/*
 * Holds three floats with their arithmetic, comparison and interpolation, mostly inline and usable
 * in constant expressions. Lengths, distances and normalizing all build on Dot through
 * SqrMagnitude, and the Lerp pair differs only in clamping t. One small tolerance decides both
 * when two vectors compare equal and when a vector is too short to have a direction. Because == is
 * approximate, code that needs an exact match has to call Equals. Operations that turn or ease a
 * vector are declared here and defined out of line.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A point or direction in left-handed space: x right, y up, z forward.
struct Vector3 {
    // A length, not a per-component tolerance: operator== compares it with the distance between
    // two vectors, and Normalized with the vector's own length.
    static constexpr float kEpsilon = 1e-5f;

    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Explicit, so that a Vector2 does not turn into a point in the xy plane unnoticed. Ground
    // coordinates taken with XZ would land in the wrong axes here.
    constexpr explicit Vector3(Vector2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 PositiveInfinity() { return {Mathf::kInfinity, Mathf::kInfinity, Mathf::kInfinity}; }
    static constexpr Vector3 NegativeInfinity() { return -PositiveInfinity(); }

    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector2 XZ() const { return {x, z}; }
    // The With methods return a changed copy and leave this vector alone; WithY(0), for example,
    // flattens a vector onto the ground plane.
    constexpr Vector3 WithX(float value) const { return {value, y, z}; }
    constexpr Vector3 WithY(float value) const { return {x, value, z}; }
    constexpr Vector3 WithZ(float value) const { return {x, y, value}; }

    // Every index other than 0 and 1 selects z.
    constexpr float& operator[](int index) { return index == 0 ? x : index == 1 ? y : z; }
    constexpr float operator[](int index) const { return index == 0 ? x : index == 1 ? y : z; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(const Vector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    // A zero divisor gives infinities or NaN, so callers test the length first, as Normalized
    // does.
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    friend constexpr Vector3 operator*(float factor, const Vector3& vector) { return vector * factor; }
    constexpr Vector3& operator+=(const Vector3& other) { return *this = *this + other; }
    constexpr Vector3& operator-=(const Vector3& other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector3& operator/=(float divisor) { return *this = *this / divisor; }

    /// Approximate: true within kEpsilon. `Equals` is exact.
    constexpr bool operator==(const Vector3& other) const {
        // Squaring both sides avoids the square root. The relation is not transitive: a may equal
        // b and b equal c while a and c differ. An infinite vector does not even equal itself,
        // because infinity minus infinity is NaN.
        return (*this - other).SqrMagnitude() < kEpsilon * kEpsilon;
    }
    // Infinities of the same sign match here, unlike with operator==. NaN still equals nothing.
    constexpr bool Equals(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    /// Zero if the vector is too short to have a direction.
    Vector3 Normalized() const {
        const float length = Magnitude();
        // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). The result is either unit or exactly
        // zero for ordinary finite input, so callers can detect a missing direction by comparing
        // with Zero().
        return length > kEpsilon ? *this / length : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Values of t outside 0 to 1 extrapolate along the line. At t = 1 rounding may leave the
    // result slightly off b.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 Abs(const Vector3& vector) {
        return {std::fabs(vector.x), std::fabs(vector.y), std::fabs(vector.z)};
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Cross(Right(), Up()) is Forward(). Swapping the arguments flips the sign, and parallel
        // vectors give zero. The length is that of both multiplied by the sine between them, which
        // Angle relies on.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // The normal must be unit length, or the reflected part is scaled by its square. Its sign
        // does not matter: (1, -1, 0) off Up() has a dot product of -1 and becomes (1, 1, 0).
        return direction - normal * (2 * Dot(normal, direction));
    }

    /// In [0, 180]; 0 if either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    /// `Angle`, negative if the turn from `from` to `to` goes against `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Gives zero when `onto` is zero, so ProjectOnPlane with a zero normal returns its vector
    // unchanged.
    static Vector3 Project(const Vector3& vector, const Vector3& onto);
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    /// Some unit vector at right angles to `direction`.
    static Vector3 AnyPerpendicular(const Vector3& direction);
    /// Makes both unit, and turns `tangent` to right angles with `normal`.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);

    /// Turns the direction and blends the length.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // A t beyond 0 to 1 keeps turning past the ends. Halfway from (1, 0, 0) to (0, 3, 0) lies at
    // 45 degrees with length 2.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Lands exactly on the target once it is within maxDistance, so repeated calls do not jitter
    // around it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    // Takes radians, although Angle returns degrees. The turn and the change of length are limited
    // separately, so one may finish before the other.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxLengthDelta);
    /// See Mathf::SmoothDamp.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

}  // namespace engine

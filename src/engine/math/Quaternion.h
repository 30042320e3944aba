#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A rotation; the default is none. Angles are degrees, and Euler angles are applied z, then x, then y.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
    /// The identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// Turns z to `forward` and y as near to `up` as it can. The identity for a zero `forward`.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());

    /// Each in [0, 360).
    Vector3 EulerAngles() const;
    void ToAngleAxis(float& angle, Vector3& axis) const;

    /// Rotates by `other` first, then by this.
    constexpr Quaternion operator*(const Quaternion& other) const {
        return {w * other.x + x * other.w + y * other.z - z * other.y,
                w * other.y + y * other.w + z * other.x - x * other.z,
                w * other.z + z * other.w + x * other.y - y * other.x,
                w * other.w - x * other.x - y * other.y - z * other.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& other) { return *this = *this * other; }

    constexpr Vector3 operator*(const Vector3& point) const {
        const Vector3 axis(x, y, z);
        const Vector3 twist = Vector3::Cross(axis, point) * 2;
        return point + twist * w + Vector3::Cross(axis, twist);
    }

    /// The same rotation, reached the other way round.
    constexpr Quaternion operator-() const { return {-x, -y, -z, -w}; }

    constexpr float& operator[](int index) { return index == 0 ? x : index == 1 ? y : index == 2 ? z : w; }
    constexpr float operator[](int index) const { return index == 0 ? x : index == 1 ? y : index == 2 ? z : w; }

    /// Approximate: true within about a sixth of a degree. `Equals` is exact.
    constexpr bool operator==(const Quaternion& other) const { return Dot(*this, other) > 1 - kEpsilon; }
    constexpr bool Equals(const Quaternion& other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
    bool IsFinite() const { return std::isfinite(Dot(*this, *this)); }

    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    static constexpr Quaternion Inverse(const Quaternion& rotation) { return rotation.Inverse(); }

    /// The identity if all four parts are zero.
    Quaternion Normalized() const {
        const float length = std::sqrt(Dot(*this, *this));
        return length > 0 ? Quaternion(x / length, y / length, z / length, w / length) : Identity();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// In [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    // All blends go the short way round and give a unit quaternion.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
        const float fromA = 1 - t;
        const float fromB = Dot(a, b) < 0 ? -t : t;
        return Quaternion(a.x * fromA + b.x * fromB, a.y * fromA + b.y * fromB, a.z * fromA + b.z * fromB,
                          a.w * fromA + b.w * fromB)
            .Normalized();
    }
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

    static constexpr float kEpsilon = 1e-6f;
};

}  // namespace engine

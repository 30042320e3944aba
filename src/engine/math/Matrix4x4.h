#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A transform of column vectors, stored column by column as shaders take it. The default is the identity.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;
    /// From four columns.
    constexpr Matrix4x4(const Vector4& a, const Vector4& b, const Vector4& c, const Vector4& d)
        : m{a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w, c.x, c.y, c.z, c.w, d.x, d.y, d.z, d.w} {}

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() { return {{}, {}, {}, {}}; }

    /// Scales, then rotates, then translates.
    static constexpr Matrix4x4 TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
        const float xx = 2 * q.x * q.x, yy = 2 * q.y * q.y, zz = 2 * q.z * q.z;
        const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
        const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
        return {Vector4(Vector3(1 - yy - zz, xy + wz, xz - wy) * scale.x),
                Vector4(Vector3(xy - wz, 1 - xx - zz, yz + wx) * scale.y),
                Vector4(Vector3(xz + wy, yz - wx, 1 - xx - yy) * scale.z), Vector4(position, 1)};
    }
    static constexpr Matrix4x4 Translate(const Vector3& offset) { return TRS(offset, {}, Vector3::One()); }
    static constexpr Matrix4x4 Rotate(const Quaternion& rotation) { return TRS({}, rotation, Vector3::One()); }
    static constexpr Matrix4x4 Scale(const Vector3& scale) { return TRS({}, {}, scale); }

    /// The pose of an object at `from` whose z points at `to`. It is not a view matrix.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    /// The view matrix of an eye with this pose: it looks along -z.
    static Matrix4x4 View(const Vector3& position, const Quaternion& rotation);

    // Projections look along -z and give clip z in -1..1. The field of view is vertical, in degrees.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float near, float far);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float near, float far);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);

    // Indices are not checked.
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator[](int index) { return m[index]; }
    constexpr float operator[](int index) const { return m[index]; }
    constexpr Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    constexpr Vector4 GetRow(int i) const { return {m[i], m[i + 4], m[i + 8], m[i + 12]}; }
    constexpr void SetColumn(int column, const Vector4& value) {
        for (int row = 0; row < 4; ++row) {
            (*this)(row, column) = value[row];
        }
    }
    constexpr void SetRow(int row, const Vector4& value) {
        for (int column = 0; column < 4; ++column) {
            (*this)(row, column) = value[column];
        }
    }

    constexpr Vector4 operator*(const Vector4& v) const {
        return GetColumn(0) * v.x + GetColumn(1) * v.y + GetColumn(2) * v.z + GetColumn(3) * v.w;
    }
    constexpr Matrix4x4 operator*(const Matrix4x4& other) const {
        return {*this * other.GetColumn(0), *this * other.GetColumn(1), *this * other.GetColumn(2),
                *this * other.GetColumn(3)};
    }
    constexpr Matrix4x4& operator*=(const Matrix4x4& other) { return *this = *this * other; }

    /// Ignores the translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return GetColumn(0).XYZ() * v.x + GetColumn(1).XYZ() * v.y + GetColumn(2).XYZ() * v.z;
    }
    /// For matrices without a projection.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& point) const { return MultiplyVector(point) + Position(); }
    /// Divides by w.
    constexpr Vector3 MultiplyPoint(const Vector3& point) const {
        const Vector4 projected = *this * Vector4(point, 1);
        return projected.XYZ() / projected.w;
    }

    /// Approximate, column by column. `Equals` is exact.
    bool operator==(const Matrix4x4& other) const;
    bool Equals(const Matrix4x4& other) const;
    bool IsIdentity() const { return *this == Identity(); }

    float Determinant() const;
    /// Zero if there is no inverse.
    Matrix4x4 Inverse() const;
    constexpr Matrix4x4 Transpose() const { return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)}; }

    // The parts that TRS would put together again. A mirror shows as a negative x scale.
    constexpr Vector3 Position() const { return GetColumn(3).XYZ(); }
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
};

}  // namespace engine

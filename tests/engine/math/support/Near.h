/*
 * Lets tests compare vectors, colours and rotations by distance and print them readably when they
 * differ. IsNear builds an IsWithin matcher, which asks the Apart overload for the value's type
 * how far it lies from the expected one. The PrintTo overloads sit in the engine namespace, where
 * GoogleTest finds them by the argument's type.
 */
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ')';
}
inline void PrintTo(const Vector3& v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline void PrintTo(const Vector4& v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
inline void PrintTo(const Color& color, std::ostream* out) {
    PrintTo(color.ToVector4(), out);
}
inline void PrintTo(const Quaternion& q, std::ostream* out) {
    PrintTo(Vector4(q.x, q.y, q.z, q.w), out);
}

inline float Apart(Vector2 a, Vector2 b) {
    return Vector2::Distance(a, b);
}
inline float Apart(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(a, b);
}
inline float Apart(const Vector4& a, const Vector4& b) {
    return Vector4::Distance(a, b);
}
inline float Apart(const Color& a, const Color& b) {
    return Apart(a.ToVector4(), b.ToVector4());
}
inline float Apart(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

// A difference equal to the tolerance still matches. A NaN distance does not, because NaN <=
// tolerance is false.
MATCHER_P2(IsWithin, expected, tolerance, "") {
    return Apart(arg, expected) <= tolerance;
}

/// EXPECT_THAT(position, IsNear(Vector3(1, 2, 3))). For vectors, colours and rotations (in degrees).
template <class T>
auto IsNear(const T& expected, float tolerance = 1e-3f) {
    return IsWithin(expected, tolerance);
}

}  // namespace engine

/*
 * Builds poses, view matrices and projections, and takes matrices apart again. Projections,
 * determinant and inverse are handed to glm, with ToGlm and FromGlm copying the sixteen floats
 * across in the same order, since both sides store whole columns. LookAt and View are composed
 * from the header's TRS helpers, while Rotation and LossyScale read the scaled axes back out of
 * the first three columns.
 */
#include "engine/math/Matrix4x4.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

glm::mat4 ToGlm(const Matrix4x4& matrix) {
    return glm::make_mat4(matrix.m);
}

Matrix4x4 FromGlm(const glm::mat4& matrix) {
    Matrix4x4 result;
    std::copy_n(glm::value_ptr(matrix), 16, result.m);
    return result;
}

}  // namespace

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Matrix4x4 Matrix4x4::View(const Vector3& position, const Quaternion& rotation) {
    // The rightmost factor acts first: the eye moves to the origin, its turn is undone, then z
    // flips, because a pose faces +z but projections look along -z. With no rotation, a point 5
    // ahead of the eye ends at z = -5.
    return Scale({1, 1, -1}) * Rotate(rotation.Inverse()) * Translate(-position);
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float near, float far) {
    // Half the angle reaches from the axis to the top edge: 90 degrees with near 0.1 gives top
    // 0.1, and aspect 2 then puts the right edge at 0.2.
    const float top = near * Mathf::Tan(fieldOfView / 2 * Mathf::kDeg2Rad);
    return Frustum(-top * aspect, top * aspect, -top, top, near, far);
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float near, float far) {
    return FromGlm(glm::frustumRH_NO(left, right, bottom, top, near, far));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float near, float far) {
    return FromGlm(glm::orthoRH_NO(left, right, bottom, top, near, far));
}

bool Matrix4x4::operator==(const Matrix4x4& other) const {
    return GetColumn(0) == other.GetColumn(0) && GetColumn(1) == other.GetColumn(1) &&
           GetColumn(2) == other.GetColumn(2) && GetColumn(3) == other.GetColumn(3);
}

bool Matrix4x4::Equals(const Matrix4x4& other) const {
    return std::ranges::equal(m, other.m);
}

float Matrix4x4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4 inverse = FromGlm(glm::inverse(ToGlm(*this)));
    // A singular matrix makes glm divide by a zero determinant, so one infinity or NaN among the
    // parts turns the whole result into Zero.
    return std::ranges::all_of(inverse.m, [](float value) { return std::isfinite(value); }) ? inverse : Zero();
}

Quaternion Matrix4x4::Rotation() const {
    const auto axis = [this](int index) {
        const Vector3 column = GetColumn(index).XYZ();
        // A zero column stays zero instead of becoming NaN, which lets the comparisons below
        // recognise it.
        return column.SqrMagnitude() > 0 ? column / column.Magnitude() : column;
    };
    const Vector3 right = axis(0), up = axis(1), forward = axis(2);
    // An axis that is scaled to nothing follows from the other two.
    return Quaternion::LookRotation(forward == Vector3::Zero() ? Vector3::Cross(right, up) : forward,
                                    up == Vector3::Zero() ? Vector3::Cross(forward, right) : up);
}

Vector3 Matrix4x4::LossyScale() const {
    const Vector3 right = GetColumn(0).XYZ(), up = GetColumn(1).XYZ(), forward = GetColumn(2).XYZ();
    // The cross product points against `forward` when the axes are mirrored. Which axis was
    // flipped cannot be told, so x takes the sign: a scale of (1, 1, -1) reads back as (-1, 1, 1).
    const float mirror = Mathf::Sign(Vector3::Dot(Vector3::Cross(right, up), forward));
    return {right.Magnitude() * mirror, up.Magnitude(), forward.Magnitude()};
}

}  // namespace engine

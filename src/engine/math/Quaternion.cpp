#include "engine/math/Quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

glm::vec3 ToGlm(const Vector3& v) {
    return {v.x, v.y, v.z};
}

/// The work is done in doubles, so that a whole angle reads back whole.
glm::dquat ToGlm(const Quaternion& q) {
    return glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
}

Quaternion FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

glm::dquat About(const glm::dvec3& axis, double degrees) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

/// Into [0, 360). Rounding noise below zero must not read as nearly a full turn.
float ToDegrees(double radians) {
    constexpr double kNoise = 1e-4;
    const double degrees = glm::degrees(radians);
    return static_cast<float>(std::abs(degrees) < kNoise ? 0 : degrees < 0 ? degrees + 360 : degrees);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    return FromGlm(About({0, 1, 0}, y) * About({1, 0, 0}, x) * About({0, 0, 1}, z));
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    return axis.SqrMagnitude() > 0 ? FromGlm(About(glm::normalize(glm::dvec3(ToGlm(axis))), angle)) : Identity();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 start = from.Normalized();
    const Vector3 end = to.Normalized();
    if (start == Vector3::Zero() || end == Vector3::Zero()) {
        return Identity();
    }
    const Vector3 axis = start == -end ? Vector3::AnyPerpendicular(start) : Vector3::Cross(start, end);
    return AngleAxis(Vector3::Angle(start, end), axis);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = forward.Normalized();
    const Vector3 x = Vector3::Cross(up.Normalized(), z).Normalized();
    if (x == Vector3::Zero()) {
        return FromToRotation(Vector3::Forward(), z);
    }
    return FromGlm(glm::quat_cast(glm::mat3(ToGlm(x), ToGlm(Vector3::Cross(z, x)), ToGlm(z)))).Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    // Every part of the axes is of the second degree in the parts of the rotation, so that its length cancels out of
    // every angle and nothing needs normalising; and a product of floats is exact as a double.
    const double qx = x, qy = y, qz = z, qw = w;
    const double xx = qx * qx, yy = qy * qy, zz = qz * qz, ww = qw * qw;
    const double forwardX = 2 * (qx * qz + qw * qy);
    const double forwardY = 2 * (qy * qz - qw * qx);
    const double forwardZ = ww - xx - yy + zz;
    const double level = std::sqrt(forwardX * forwardX + forwardZ * forwardZ);
    const float pitch = ToDegrees(std::atan2(-forwardY, level));

    // Looking straight up or down, yaw and roll turn about the same line: all of it is counted as yaw.
    constexpr double kVertical = 1e-5;
    if (level < kVertical * (xx + yy + zz + ww)) {
        return {pitch, ToDegrees(std::atan2(-2 * (qx * qz - qw * qy), ww + xx - yy - zz)), 0};
    }
    return {pitch, ToDegrees(std::atan2(forwardX, forwardZ)),
            ToDegrees(std::atan2(2 * (qx * qy + qw * qz), ww - xx + yy - zz))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Vector3 imaginary(x, y, z);
    const float sine = imaginary.Magnitude();
    angle = sine > 0 ? 2 * Mathf::Atan2(sine, w) * Mathf::kRad2Deg : 0;
    axis = sine > 0 ? imaginary / sine : Vector3::Right();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const glm::dquat turn = glm::conjugate(ToGlm(a)) * ToGlm(b);
    return ToDegrees(2 * std::atan2(glm::length(glm::dvec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), double{t}));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float apart = Angle(from, to);
    return apart == 0 || apart <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / apart);
}

}  // namespace engine

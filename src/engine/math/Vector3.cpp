/*
 * Computes angles, projections and stepped or eased motion for 3D vectors. Slerp and RotateTowards
 * split their inputs into direction and length, turn the direction through one shared helper that
 * takes degrees, and multiply the length back in. A zero vector has no direction, so both fall
 * back to straight-line motion for it. No state is kept here: SmoothDamp carries its velocity
 * between calls in the caller's variable.
 */
#include "engine/math/Vector3.h"

#include <numbers>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

constexpr float kShortestSmoothTime = 1e-4f;

/// Turns the unit vector `from` towards the unit vector `to`, in the plane of the two.
Vector3 Turn(const Vector3& from, const Vector3& to, float degrees) {
    // Parallel and opposite vectors have a zero cross product and so give no axis. Any
    // perpendicular will do then, since every one of them leads through a half turn to the
    // opposite vector.
    const Vector3 axis = Vector3::Cross(from, to).Normalized();
    return Quaternion::AngleAxis(degrees, axis == Vector3::Zero() ? Vector3::AnyPerpendicular(from) : axis) * from;
}

}  // namespace

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // Unlike the arc cosine, this stays accurate for nearly parallel vectors.
    const float sine = Cross(from, to).Magnitude();
    const float cosine = Dot(from, to);
    return sine == 0 && cosine == 0
               ? 0
               : static_cast<float>(std::atan2(double{sine}, double{cosine}) * 180 / std::numbers::pi);
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // From Right to Forward the cross product is (0, -1, 0), so about Up the result is -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onto) {
    const float squared = onto.SqrMagnitude();
    // Dividing by the squared length spares a square root: (3, 4, 0) onto (2, 0, 0) gives 6 / 4 =
    // 1.5, hence (3, 0, 0).
    return squared > 0 ? onto * (Dot(vector, onto) / squared) : Zero();
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    return vector.SqrMagnitude() > maxLength * maxLength ? vector / vector.Magnitude() * maxLength : vector;
}

Vector3 Vector3::AnyPerpendicular(const Vector3& direction) {
    // Leaning on the vertical lets level directions turn about y, as a character would.
    const Vector3 unit = direction.Normalized();
    // Up is too close to a steep direction to leave a reliable remainder after projection, so
    // Right takes over from 0.9. A zero direction comes out as Up.
    return ProjectOnPlane(Mathf::Abs(unit.y) < 0.9f ? Up() : Right(), unit).Normalized();
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = normal == Zero() ? Right() : normal.Normalized();
    // The normal must be unit and non-zero by now, as the tangent is flattened against it. A
    // tangent parallel to it shrinks to zero and is replaced below.
    tangent = ProjectOnPlane(tangent, normal).Normalized();
    if (tangent == Zero()) {
        tangent = AnyPerpendicular(normal);
    }
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    if (a == Zero() || b == Zero()) {
        return LerpUnclamped(a, b, t);
    }
    return Turn(a.Normalized(), b.Normalized(), Angle(a, b) * t) *
           Mathf::LerpUnclamped(a.Magnitude(), b.Magnitude(), t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 way = target - current;
    const float distance = way.Magnitude();
    // The zero test matters for a negative maxDistance, which moves away from the target and would
    // otherwise divide by zero here.
    return distance == 0 || distance <= maxDistance ? target : current + way / distance * maxDistance;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxLengthDelta) {
    if (current == Zero() || target == Zero()) {
        return MoveTowards(current, target, maxLengthDelta);
    }
    const float apart = Angle(current, target);
    // A negative maxRadians turns away from the target, at most until directly opposite: 30
    // degrees apart, the limit is -150.
    const float turn = Mathf::Clamp(maxRadians * Mathf::kRad2Deg, apart - 180, apart);
    const float length = Mathf::MoveTowards(current.Magnitude(), target.Magnitude(), maxLengthDelta);
    return Turn(current.Normalized(), target.Normalized(), turn) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(smoothTime, kShortestSmoothTime);
    const float frequency = 2 / smoothTime;
    const float decay = Mathf::Exp(-frequency * deltaTime);

    // The spring solved exactly, (offset + drift * t) * decay(t), so that the frame rate does not change the path.
    const Vector3 offset = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 drift = (velocity + offset * frequency) * deltaTime;
    const Vector3 next = (current - offset) + (offset + drift) * decay;
    // This is the derivative of the same solution at the end of the step; the offset terms cancel
    // out.
    velocity = (velocity - drift * frequency) * decay;

    // A positive product means that the step went past the target, so it ends there at rest.
    if (Dot(target - current, next - target) > 0) {
        velocity = Zero();
        return target;
    }
    return next;
}

}  // namespace engine

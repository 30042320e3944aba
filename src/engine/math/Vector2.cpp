/*
 * Runs the plane's angle, clamping and motion functions through their Vector3 versions, widening
 * the inputs to three dimensions and dropping z from vector results.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Vector3.h"

namespace engine {

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Vector3::Angle(Vector3(from), Vector3(to));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(Cross(from, to));
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    return Vector3::ClampMagnitude(Vector3(vector), maxLength).XY();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return Vector3::MoveTowards(Vector3(current), Vector3(target), maxDistance).XY();
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // The velocity is both input and output: the call works on a widened copy, which must be
    // written back so that the caller's next step continues from it.
    Vector3 motion(velocity);
    const Vector3 next =
        Vector3::SmoothDamp(Vector3(current), Vector3(target), motion, smoothTime, maxSpeed, deltaTime);
    velocity = motion.XY();
    return next.XY();
}

}  // namespace engine

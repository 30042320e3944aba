/*
 * Implements angle, damping, colour-curve and power-of-two helpers. The angle functions reduce to
 * DeltaAngle, then work on plain numbers, so their results are not wrapped back into one turn.
 */
#include "engine/math/Mathf.h"

#include <bit>

#include "engine/math/Vector3.h"

namespace engine::Mathf {

float DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20 below.
    const float delta = Repeat(target - current, 360);
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    return Abs(delta) < maxDelta ? target : MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Borrows the vector version with the scalar in x, then copies the new velocity back for the
    // next step.
    Vector3 motion(velocity, 0, 0);
    const Vector3 next = Vector3::SmoothDamp({current, 0, 0}, {target, 0, 0}, motion, smoothTime, maxSpeed, deltaTime);
    velocity = motion.x;
    return next.x;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Going from 350 to 10 aims at 370, so the spring takes the short way.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

float GammaToLinearSpace(float value) {
    return value <= 0.04045f ? value / 12.92f : Pow((value + 0.055f) / 1.055f, 2.4f);
}

float LinearToGammaSpace(float value) {
    if (value == 1) {
        return 1;  // The formula misses white by a rounding error.
    }
    return value <= 0.0031308f ? value * 12.92f : 1.055f * Pow(value, 1 / 2.4f) - 0.055f;
}

int NextPowerOfTwo(int value) {
    // The cap keeps the result within int, as 2^31 would not fit.
    return value < 1 ? 0 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(Min(value, 1 << 30))));
}

int ClosestPowerOfTwo(int value) {
    const int above = NextPowerOfTwo(value);
    const int below = above / 2;
    // Ties go up: 3 gives 4, while 5 gives 4 because 1 < 3.
    return above > 0 && value - below < above - value ? below : above;
}

}  // namespace engine::Mathf

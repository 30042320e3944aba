/*
 * Shapes the generator's raw bits and unit floats into integers, points and rotations. Each draw
 * advances the stream, so reordering draws changes what a seed produces.
 */
#include "engine/math/Random.h"

#include <cstdlib>
#include <random>

namespace engine {

int RandomGenerator::Range(int min, int max) {
    const int64_t span = int64_t{max} - min;
    // Keeping the top half of the 64-bit product scales the bits to below the span: bits at half
    // their range and a span of 10 give step 5.
    const auto step = static_cast<int64_t>(NextBits() * static_cast<uint64_t>(std::abs(span)) >> 32);
    return static_cast<int>(span < 0 ? min - step : min + step);
}

Vector2 RandomGenerator::OnUnitCircle() {
    const float angle = Value() * 2 * Mathf::kPi;
    return {Mathf::Cos(angle), Mathf::Sin(angle)};
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // The square root spreads points evenly by area; a plain radius would crowd them at the
    // centre.
    const float radius = Mathf::Sqrt(Value());
    return OnUnitCircle() * radius;
}

Vector3 RandomGenerator::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    return Vector3(OnUnitCircle() * Mathf::Sqrt(1 - z * z), z);
}

Vector3 RandomGenerator::InsideUnitSphere() {
    const float radius = std::cbrt(Value());
    return OnUnitSphere() * radius;
}

Quaternion RandomGenerator::Rotation() {
    const float share = Value();
    const Vector2 first = OnUnitCircle() * Mathf::Sqrt(share);
    const Vector2 second = OnUnitCircle() * Mathf::Sqrt(1 - share);
    return {first.x, first.y, second.x, second.y};
}

RandomGenerator& Random::Shared() {
    static RandomGenerator s_shared(std::random_device{}());
    return s_shared;
}

}  // namespace engine

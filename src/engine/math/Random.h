#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"

namespace engine {

/// A small, fast stream of random numbers. A seed gives the same stream on every machine. Not for secrets.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) : m_state(seed) {}

    /// 32 random bits, by SplitMix64.
    uint32_t NextBits() {
        uint64_t mixed = m_state += 0x9E3779B97F4A7C15;
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
        return static_cast<uint32_t>(mixed >> 32);
    }

    /// In [0, 1], both ends included.
    float Value() { return static_cast<float>(NextBits() >> 8) / 0xFFFFFF; }
    /// Includes `max`.
    float Range(float min, float max) { return Mathf::LerpUnclamped(min, max, Value()); }
    /// Excludes `max`, also if it is the lower of the two. Gives `min` if they are equal.
    int Range(int min, int max);

    Vector2 OnUnitCircle();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();
    Vector3 InsideUnitSphere();
    Quaternion Rotation();

private:
    uint64_t m_state;
};

/// The main thread's shared stream, seeded anew in each run.
namespace Random {

RandomGenerator& Shared();

inline void InitState(int seed) {
    Shared() = RandomGenerator(static_cast<uint32_t>(seed));
}
inline float Value() {
    return Shared().Value();
}
inline float Range(float min, float max) {
    return Shared().Range(min, max);
}
inline int Range(int min, int max) {
    return Shared().Range(min, max);
}
inline Vector2 InsideUnitCircle() {
    return Shared().InsideUnitCircle();
}
inline Vector3 OnUnitSphere() {
    return Shared().OnUnitSphere();
}
inline Vector3 InsideUnitSphere() {
    return Shared().InsideUnitSphere();
}
inline Quaternion Rotation() {
    return Shared().Rotation();
}

}  // namespace Random
}  // namespace engine

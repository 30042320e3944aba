#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

/// Scalar helpers. Angles are in degrees unless a name says otherwise; those of Sin, Cos, Atan2... are radians.
namespace engine::Mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180;
inline constexpr float kRad2Deg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kMaxValue = std::numeric_limits<float>::max();
/// The smallest positive float.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

inline float Sin(float radians) {
    return std::sin(radians);
}
inline float Cos(float radians) {
    return std::cos(radians);
}
inline float Tan(float radians) {
    return std::tan(radians);
}
inline float Asin(float value) {
    return std::asin(value);
}
inline float Acos(float value) {
    return std::acos(value);
}
inline float Atan(float value) {
    return std::atan(value);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
inline float Sqrt(float value) {
    return std::sqrt(value);
}
inline float Pow(float base, float power) {
    return std::pow(base, power);
}
inline float Exp(float power) {
    return std::exp(power);
}
inline float Log(float value) {
    return std::log(value);
}
inline float Log(float value, float base) {
    return std::log(value) / std::log(base);
}
inline float Log10(float value) {
    return std::log10(value);
}
inline float Floor(float value) {
    return std::floor(value);
}
inline float Ceil(float value) {
    return std::ceil(value);
}

/// Halves go to the even neighbour.
inline float Round(float value) {
    return std::nearbyint(value);
}

/// Truncates to any integer type. NaN gives 0, and a value out of range the nearest end of the range.
template <class Integer>
constexpr Integer SaturateTo(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) {
        return 0;
    }
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

// Use these in place of a cast, which is undefined for NaN and for values out of range.
constexpr int ToInt(double value) {
    return SaturateTo<int>(value);
}
constexpr int64_t ToInt64(double value) {
    return SaturateTo<int64_t>(value);
}
inline int FloorToInt(double value) {
    return ToInt(std::floor(value));
}
inline int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}
inline int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

inline float Abs(float value) {
    return std::fabs(value);
}
constexpr int Abs(int value) {
    return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : value < 0 ? -value : value;
}

/// 1 for zero as well.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

constexpr auto Min(auto a, auto b) {
    return a < b ? a : b;
}
constexpr auto Max(auto a, auto b) {
    return a > b ? a : b;
}
constexpr auto Min(auto a, auto b, auto c, auto... rest) {
    return Min(Min(a, b), c, rest...);
}
constexpr auto Max(auto a, auto b, auto c, auto... rest) {
    return Max(Max(a, b), c, rest...);
}

/// Defined even if `min` exceeds `max`: the lower bound is tried first. NaN passes through.
constexpr auto Clamp(auto value, auto min, auto max) {
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

/// Where `value` lies between `a` and `b`, in [0, 1]; 0 if they are equal.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0;
}

constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3 - 2 * t);
    return to * t + from * (1 - t);
}

inline bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), kEpsilon * 8);
}

inline float MoveTowards(float current, float target, float maxDelta) {
    return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

/// Wraps into [0, length], negative values too.
inline float Repeat(float t, float length) {
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    return length - Abs(Repeat(t, length * 2) - length);
}

/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

/// One step of a critically damped spring that never overshoots. The caller keeps `velocity` between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);

constexpr bool IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

/// 0 for values below 1; at most 2^30.
int NextPowerOfTwo(int value);
int ClosestPowerOfTwo(int value);

}  // namespace engine::Mathf

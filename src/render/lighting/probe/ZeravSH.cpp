/*
 * Evaluates the nine basis functions and their angular derivatives, both through tables indexed by
 * coefficient and through written-out routines that handle all nine at once. The two forms must
 * agree in order, sign and factor, so a change to one needs the same change in the other. The
 * entry points that take an index check it, convert their input to a right-handed direction and
 * then call the table. Nothing here keeps state between calls.
 */
#include "render/lighting/probe/ZeravSH.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float K0 = ZeravSH::BAND0_FACTOR;
constexpr float K1 = ZeravSH::BAND1_FACTOR;
constexpr float K2 = ZeravSH::BAND2_FACTOR_COMMON;
constexpr float K20 = ZeravSH::BAND2_FACTOR_M0;

}  // namespace

// Directions must have unit length, since 3z² - 1 relies on x² + y² + z² = 1. The functions with
// odd m carry a minus sign. For (0, 0, 1), entry 0 gives 0.282, entry 2 gives 0.489, entry 6 gives
// 2 · 0.3154 = 0.631 and the rest 0.
const std::array<ZeravSH::BasisFunc, ZeravSH::COUNT> ZeravSH::BASIS_FUNC_RIGHT_HAND = {
    [](const Vector3&) { return K0; },
    [](const Vector3& d) { return -K1 * d.y; },
    [](const Vector3& d) { return K1 * d.z; },
    [](const Vector3& d) { return -K1 * d.x; },
    [](const Vector3& d) { return K2 * d.x * d.y; },
    [](const Vector3& d) { return -K2 * d.y * d.z; },
    [](const Vector3& d) { return K20 * (3 * d.z * d.z - 1); },
    [](const Vector3& d) { return -K2 * d.x * d.z; },
    [](const Vector3& d) { return K2 / 2 * (d.x * d.x - d.y * d.y); },
};

// Each entry is the derivative of the same entry above after putting in x = sin t cos p, y = sin t
// sin p, z = cos t.
const std::array<ZeravSH::GradientFunc, ZeravSH::COUNT> ZeravSH::GRADIENT_FUNC_SPHERICAL = {
    [](float, float) { return Vector2(0, 0); },
    [](float t, float p) { return Vector2(-K1 * std::cos(t) * std::sin(p), -K1 * std::sin(t) * std::cos(p)); },
    [](float t, float) { return Vector2(-K1 * std::sin(t), 0); },
    [](float t, float p) { return Vector2(-K1 * std::cos(t) * std::cos(p), K1 * std::sin(t) * std::sin(p)); },
    [](float t, float p) {
        // With the angles put in, x · y is sin² t · sin 2p / 2; the half cancels against the 2
        // that either derivative brings out.
        const float s = std::sin(t);
        return Vector2(K2 * s * std::cos(t) * std::sin(2 * p), K2 * s * s * std::cos(2 * p));
    },
    [](float t, float p) {
        // Here y · z becomes sin 2t · sin p / 2, so the half cancels in the t derivative but stays
        // in the p derivative.
        return Vector2(-K2 * std::cos(2 * t) * std::sin(p), -K2 / 2 * std::sin(2 * t) * std::cos(p));
    },
    [](float t, float) { return Vector2(-6 * K20 * std::cos(t) * std::sin(t), 0); },
    [](float t, float p) {
        return Vector2(-K2 * std::cos(2 * t) * std::cos(p), K2 / 2 * std::sin(2 * t) * std::sin(p));
    },
    [](float t, float p) {
        const float s = std::sin(t);
        return Vector2(K2 * s * std::cos(t) * std::cos(2 * p), -K2 * s * s * std::sin(2 * p));
    },
};

void ZeravSH::BasisAt(const Vector3& d, std::array<float, COUNT>& y) {
    y = {K0,
         -K1 * d.y,
         K1 * d.z,
         -K1 * d.x,
         K2 * d.x * d.y,
         -K2 * d.y * d.z,
         K20 * (3 * d.z * d.z - 1),
         -K2 * d.x * d.z,
         K2 / 2 * (d.x * d.x - d.y * d.y)};
}

Vector2 ZeravSH::WeightedGradient(const std::array<float, COUNT>& w, float t, float p) {
    // Each sine and cosine is computed once and shared by the terms. w[0] is not used, as a
    // constant has no gradient, and phi leaves out w[2] and w[6], whose functions do not depend on
    // p. With only w[2] = 1 at t = π/2 the result is (-0.489, 0).
    const float st = std::sin(t), ct = std::cos(t), sp = std::sin(p), cp = std::cos(p);
    const float s2t = std::sin(2 * t), c2t = std::cos(2 * t), s2p = std::sin(2 * p), c2p = std::cos(2 * p);
    const float theta = -K1 * (w[1] * ct * sp + w[2] * st + w[3] * ct * cp) +
                        K2 * (w[4] * st * ct * s2p - w[5] * c2t * sp - w[7] * c2t * cp + w[8] * st * ct * c2p) -
                        6 * K20 * w[6] * ct * st;
    const float phi = K1 * (w[3] * st * sp - w[1] * st * cp) + K2 * (w[4] * st * st * c2p - w[8] * st * st * s2p) +
                      K2 / 2 * (w[7] * s2t * sp - w[5] * s2t * cp);
    return {theta, phi};
}

// Band l starts at index l² and holds 2l + 1 functions, so band 2 covers 4 to 8. The span looks
// into the static table and owns nothing.
std::span<const ZeravSH::BasisFunc> ZeravSH::Band(int band) {
    switch (band) {
        case 0:
            return std::span(BASIS_FUNC_RIGHT_HAND).subspan(0, 1);
        case 1:
            return std::span(BASIS_FUNC_RIGHT_HAND).subspan(1, 3);
        case 2:
            return std::span(BASIS_FUNC_RIGHT_HAND).subspan(4, 5);
        default:
            throw Error(Format("There is no band {0} in order-2 spherical harmonics: use 0, 1 or 2.", band));
    }
}

// Hands the index back so the check can sit inside the subscript; std::array's own operator does
// not check its range.
static int CheckedIndex(int k) {
    if (k < 0 || k >= ZeravSH::COUNT) {
        throw Error(Format("There is no spherical-harmonics coefficient {0}: use 0 to 8.", k));
    }
    return k;
}

float ZeravSH::AtThetaPhi(int k, float theta, float phi) {
    return BASIS_FUNC_RIGHT_HAND[CheckedIndex(k)](ZeravSHL2Utils::ThetaPhiToXYZ(theta, phi));
}

float ZeravSH::LeftHanded(int k, const Vector3& direction) {
    // The table expects z as the polar axis, so the swap turns (0, 1, 0) into (0, 0, 1), and k = 2
    // then gives its maximum, 0.489.
    return BASIS_FUNC_RIGHT_HAND[CheckedIndex(k)](ZeravSHL2Utils::RightHandToLeftHand(direction));
}

Vector3 ZeravSHL2Utils::ThetaPhiToXYZ(float theta, float phi) {
    const float s = std::sin(theta);
    return {s * std::cos(phi), s * std::sin(phi), std::cos(theta)};
}

// The input must have unit length: acos reads z as a cosine and gives NaN outside -1 to 1. Phi
// comes back between -π and π, so (0, -1, 0) gives (π/2, -π/2).
Vector2 ZeravSHL2Utils::XYZToThetaPhi(const Vector3& v) {
    return {std::acos(v.z), std::atan2(v.y, v.x)};
}

Vector3 ZeravSHL2Utils::ZeroClamp(const Vector3& v) {
    // With 0 as the first argument, std::max also turns a NaN channel into 0, because the
    // comparison with NaN is false; swapping the arguments would let it through.
    return {std::max(0.0f, v.x), std::max(0.0f, v.y), std::max(0.0f, v.z)};
}

// Divides channel by channel without a check for zero, so the caller must keep each channel of `b`
// nonzero to get finite results.
Vector3 ZeravSHL2Utils::Devide(const Vector3& a, const Vector3& b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

Vector3 ZeravSHL2Utils::Dot(std::span<const Vector3> a, std::span<const Vector3> b) {
    // Just a shorter `b` is refused. Extra entries are ignored: 9 coefficients against 12 use the
    // first 9.
    if (b.size() < a.size()) {
        throw Error(Format("Dot of {0} coefficients against only {1}: both sets need as many.", a.size(), b.size()));
    }
    Vector3 sum;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += Multi(a[i], b[i]);
    }
    return sum;
}

float ZeravSHL2Utils::GetChannel(const Vector3& v, int channel) {
    return channel == RED ? v.x : channel == GREEN ? v.y : v.z;
}

// The vector overloads format each component through this one, so a change of precision here
// reaches them all.
std::string ZeravSHL2Utils::DebugStr(float value) {
    return ToText(value, "F5");
}

std::string ZeravSHL2Utils::DebugStr(const Vector2& value) {
    return Format("({0}, {1})", DebugStr(value.x), DebugStr(value.y));
}

std::string ZeravSHL2Utils::DebugStr(const Vector3& value) {
    return Format("({0}, {1}, {2})", DebugStr(value.x), DebugStr(value.y), DebugStr(value.z));
}

std::string ZeravSHL2Utils::DebugStr(const Vector4& value) {
    return Format("({0}, {1}, {2}, {3})", DebugStr(value.x), DebugStr(value.y), DebugStr(value.z), DebugStr(value.w));
}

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

const std::array<ZeravSH::GradientFunc, ZeravSH::COUNT> ZeravSH::GRADIENT_FUNC_SPHERICAL = {
    [](float, float) { return Vector2(0, 0); },
    [](float t, float p) { return Vector2(-K1 * std::cos(t) * std::sin(p), -K1 * std::sin(t) * std::cos(p)); },
    [](float t, float) { return Vector2(-K1 * std::sin(t), 0); },
    [](float t, float p) { return Vector2(-K1 * std::cos(t) * std::cos(p), K1 * std::sin(t) * std::sin(p)); },
    [](float t, float p) {
        const float s = std::sin(t);
        return Vector2(K2 * s * std::cos(t) * std::sin(2 * p), K2 * s * s * std::cos(2 * p));
    },
    [](float t, float p) {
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
    return BASIS_FUNC_RIGHT_HAND[CheckedIndex(k)](ZeravSHL2Utils::RightHandToLeftHand(direction));
}

Vector3 ZeravSHL2Utils::ThetaPhiToXYZ(float theta, float phi) {
    const float s = std::sin(theta);
    return {s * std::cos(phi), s * std::sin(phi), std::cos(theta)};
}

Vector2 ZeravSHL2Utils::XYZToThetaPhi(const Vector3& v) {
    return {std::acos(v.z), std::atan2(v.y, v.x)};
}

Vector3 ZeravSHL2Utils::ZeroClamp(const Vector3& v) {
    return {std::max(0.0f, v.x), std::max(0.0f, v.y), std::max(0.0f, v.z)};
}

Vector3 ZeravSHL2Utils::Devide(const Vector3& a, const Vector3& b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

Vector3 ZeravSHL2Utils::Dot(std::span<const Vector3> a, std::span<const Vector3> b) {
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

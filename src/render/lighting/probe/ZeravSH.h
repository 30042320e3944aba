#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>
#include <span>
#include <string>

/// A colour channel of an RGB 3-vector: `RED` picks x, `GREEN` y, any other value z.
enum ZeravSHL2ChanelMask : int { START = 0, RED = 0, GREEN = 1, BLUE = 2, END = 3 };

/// The nine real order-2 spherical-harmonics basis functions of the probe lighting, in the order (0,0), (1,-1), (1,0),
/// (1,1), (2,-2), (2,-1), (2,0), (2,1), (2,2), and their gradients in spherical angles. θ is the angle from +z, φ the
/// angle from +x towards +y, in radians.
class ZeravSH {
public:
    static constexpr float BAND0_FACTOR = 0.28209478f;        ///< 1 / (2√π)
    static constexpr float BAND1_FACTOR = 0.48860252f;        ///< √(3 / 4π)
    static constexpr float BAND2_FACTOR_COMMON = 1.0925484f;  ///< √(15 / 4π)
    static constexpr float BAND2_FACTOR_M0 = 0.31539157f;     ///< √(5 / 16π)
    static constexpr int COUNT = 9;

    using BasisFunc = float (*)(const engine::Vector3& direction);
    /// (∂Y/∂θ, ∂Y/∂φ); the φ derivative is not divided by sin θ.
    using GradientFunc = engine::Vector2 (*)(float theta, float phi);

    static const std::array<BasisFunc, COUNT> BASIS_FUNC_RIGHT_HAND;
    static const std::array<GradientFunc, COUNT> GRADIENT_FUNC_SPHERICAL;

    /// All nine functions at once, as the table gives them.
    static void BasisAt(const engine::Vector3& d, std::array<float, COUNT>& values);

    /// Σ_k weights[k] · ∇Y_k(θ, φ), the gradient of one channel of a coefficient set, without the nine gradients apart.
    static engine::Vector2 WeightedGradient(const std::array<float, COUNT>& weights, float theta, float phi);

    /// The functions of one band (0, 1 or 2): 1, 3 and 5 of them.
    static std::span<const BasisFunc> Band(int band);
    /// Y_k at the direction of the angles.
    static float AtThetaPhi(int k, float theta, float phi);
    /// Y_k of the direction with its y and z exchanged.
    static float LeftHanded(int k, const engine::Vector3& direction);
};

/// Small vector helpers of the spherical harmonics.
class ZeravSHL2Utils {
public:
    static engine::Vector3 ThetaPhiToXYZ(float theta, float phi);
    static engine::Vector2 XYZToThetaPhi(const engine::Vector3& v);
    static engine::Vector3 RightHandToLeftHand(const engine::Vector3& v) { return {v.x, v.z, v.y}; }
    static float ColorToLuminance(const engine::Vector3& c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }
    static engine::Vector3 ZeroClamp(const engine::Vector3& v);
    static engine::Vector3 Multi(const engine::Vector3& a, const engine::Vector3& b) {
        return engine::Vector3::Scale(a, b);
    }
    static engine::Vector3 Devide(const engine::Vector3& a, const engine::Vector3& b);
    /// A per-channel dot product of two coefficient sets, over the length of `a`; `b` must be as long.
    static engine::Vector3 Dot(std::span<const engine::Vector3> a, std::span<const engine::Vector3> b);
    static float GetChannel(const engine::Vector3& v, int channel);
    /// Fixed point with five decimals.
    static std::string DebugStr(float value);
    static std::string DebugStr(const engine::Vector2& value);
    static std::string DebugStr(const engine::Vector3& value);
    static std::string DebugStr(const engine::Vector4& value);
};

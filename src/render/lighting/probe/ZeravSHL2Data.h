#pragma once

#include "render/lighting/probe/ZeravSH.h"

#include <array>
#include <string>

namespace engine {
struct SphericalHarmonics;
}

/// Raw radiance: nine RGB coefficients in the basis of `ZeravSH`.
struct ZeravSHL2Data {
    std::array<engine::Vector3, ZeravSH::COUNT> sh9Data = {};

    engine::Vector3 Evaluate(const engine::Vector3& n) const;
    /// (∂/∂θ, ∂/∂φ, 0) of one channel.
    engine::Vector3 GradientAt(float theta, float phi, int channel) const;
    std::string ToString() const;
};

/// The light probes' coefficients as the engine keeps them, convolved and scaled: the probe lighting at unit normal n
/// is s[0] + s[1] y + s[2] z + s[3] x + s[4] xy + s[5] yz + s[6] (3z² − 1) + s[7] xz + s[8] (x² − y²) per channel.
struct ZeravSHL2ScaledData {
    std::array<engine::Vector3, ZeravSH::COUNT> scaledSHData = {};

    /// Copies the engine's sample into `scaled` and returns it.
    static ZeravSHL2ScaledData& WrapToZeravData(const engine::SphericalHarmonics& sample, ZeravSHL2ScaledData& scaled);
    std::string ToString() const;
};

/// The luminance of each raw coefficient.
struct ZeravSHL2DataLuminance {
    std::array<float, ZeravSH::COUNT> sh9Data = {};

    static ZeravSHL2DataLuminance ToLuminance(const ZeravSHL2Data& raw);
    static void ToLuminance(const ZeravSHL2Data& raw, ZeravSHL2DataLuminance& lum);
    float Evaluate(const engine::Vector3& n) const;
    engine::Vector2 GradientAt(float theta, float phi) const;
    std::string ToString() const;
};

/// The seven vectors by which a shader evaluates a scaled record: channel c at unit normal n is
/// A_c · (n, 1) + B_c · (xy, yz, zz, zx) + C_c · (xx − yy).
struct ZeravSHL2EncodeData {
    std::array<engine::Vector4, 7> mData = {};

    const engine::Vector4& SHAr() const { return mData[0]; }
    const engine::Vector4& SHAg() const { return mData[1]; }
    const engine::Vector4& SHAb() const { return mData[2]; }
    const engine::Vector4& SHBr() const { return mData[3]; }
    const engine::Vector4& SHBg() const { return mData[4]; }
    const engine::Vector4& SHBb() const { return mData[5]; }
    const engine::Vector4& SHC() const { return mData[6]; }

    static ZeravSHL2EncodeData Encode(const ZeravSHL2ScaledData& scaled);
    engine::Vector3 Evaluate(const engine::Vector3& n) const;
};

/// Between the engine's probe form and raw radiance: a clamped-cosine convolution and its inverse.
class ZeravSH_CosConvolveProjector {
public:
    static constexpr float BAND0_FACTOR = 0.28209478f;
    static constexpr float BAND1_FACTOR = 0.325735f;
    static constexpr float BAND2_FACTOR_COMMON = 0.27313709f;
    static constexpr float BAND2_FACTOR_M0 = 0.078847893f;

    static ZeravSHL2Data& Reconstruct(const ZeravSHL2ScaledData& scaled, ZeravSHL2Data& raw);
    static ZeravSHL2ScaledData Project(const ZeravSHL2Data& raw);
};

/// The raw coefficients of one directional light.
class ZeravSH_DirectionalLightProjector {
public:
    static constexpr float NORMALIZE_FACTOR = 2.956793f;  ///< 16π / 17

    static ZeravSHL2Data Project(const engine::Vector3& lightDir, const engine::Vector3& lightCol);
};

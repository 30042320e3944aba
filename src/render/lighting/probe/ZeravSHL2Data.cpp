/*
 * Moves nine-coefficient lighting between its records. WrapToZeravData fills the scaled record
 * from the engine's sample; from there Encode packs it into shader vectors, or Reconstruct turns
 * it back into raw coefficients. The raw record can also be built from a directional light,
 * reduced to luminance, or projected to the scaled form again. These steps share one coefficient
 * order, so index k means the same term in the raw, scaled and luminance records.
 */
#include "render/lighting/probe/ZeravSHL2Data.h"

#include "engine/graphics/lighting/SphericalHarmonics.h"

using namespace engine;

namespace {

// Entry k names coefficient k, and degree l with order m sits at index l(l + 1) + m: L2 M0 is at 2
// * 3 + 0 = 6. The loops in Listing rely on this order.
constexpr std::array<const char*, ZeravSH::COUNT> kLabels = {
    "L0 M0  : ", "L1 M-1 : ", "L1 M0  : ", "L1 M1  : ", "L2 M-2 : ",
    "L2 M-1 : ", "L2 M0  : ", "L2 M1  : ", "L2 M2  : "};

// Serves both the RGB and the luminance arrays: DebugStr is chosen by the element type, and each
// coefficient ends its own line.
template <class Values>
std::string Listing(const char* header, const Values& values) {
    std::string text = header;
    for (int k = 0; k < ZeravSH::COUNT; ++k) {
        text += kLabels[k];
        text += ZeravSHL2Utils::DebugStr(values[k]);
        text += '\n';
    }
    return text;
}

// (n.x, n.y, n.z, 1) and (xy, yz, zz, zx), the two vectors by which the shader packing is evaluated.
float Dot4(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

}  // namespace

Vector3 ZeravSHL2Data::Evaluate(const Vector3& n) const {
    std::array<float, ZeravSH::COUNT> y;
    ZeravSH::BasisAt(n, y);
    Vector3 sum;
    for (int k = 0; k < ZeravSH::COUNT; ++k) {
        sum += sh9Data[k] * y[k];
    }
    return sum;
}

Vector3 ZeravSHL2Data::GradientAt(float theta, float phi, int channel) const {
    // The pointer to member picks the component once, before the loop. Any channel other than RED
    // and GREEN reads blue, so an out-of-range number gives blue and no error.
    float Vector3::* const member = channel == RED ? &Vector3::x : channel == GREEN ? &Vector3::y : &Vector3::z;
    std::array<float, ZeravSH::COUNT> weights;
    for (int k = 0; k < ZeravSH::COUNT; ++k) {
        weights[k] = sh9Data[k].*member;
    }
    const Vector2 sum = ZeravSH::WeightedGradient(weights, theta, phi);
    return {sum.x, sum.y, 0};
}

std::string ZeravSHL2Data::ToString() const {
    return Listing("Raw SH L2 Data: \n", sh9Data);
}

ZeravSHL2ScaledData& ZeravSHL2ScaledData::WrapToZeravData(const SphericalHarmonics& sample,
                                                          ZeravSHL2ScaledData& scaled) {
    for (int k = 0; k < ZeravSH::COUNT; ++k) {
        const Color& c = sample.coefficients[k];
        // Only r, g and b are taken over. All nine entries are overwritten, so the earlier content
        // of the record does not matter.
        scaled.scaledSHData[k] = {c.r, c.g, c.b};
    }
    return scaled;
}

std::string ZeravSHL2ScaledData::ToString() const {
    return Listing("Scaled SH L2 Data: \n", scaledSHData);
}

ZeravSHL2DataLuminance ZeravSHL2DataLuminance::ToLuminance(const ZeravSHL2Data& raw) {
    ZeravSHL2DataLuminance lum;
    ToLuminance(raw, lum);
    return lum;
}

void ZeravSHL2DataLuminance::ToLuminance(const ZeravSHL2Data& raw, ZeravSHL2DataLuminance& lum) {
    for (int k = 0; k < ZeravSH::COUNT; ++k) {
        lum.sh9Data[k] = ZeravSHL2Utils::ColorToLuminance(raw.sh9Data[k]);
    }
}

float ZeravSHL2DataLuminance::Evaluate(const Vector3& n) const {
    std::array<float, ZeravSH::COUNT> y;
    ZeravSH::BasisAt(n, y);
    float sum = 0;
    for (int k = 0; k < ZeravSH::COUNT; ++k) {
        sum += sh9Data[k] * y[k];
    }
    return sum;
}

Vector2 ZeravSHL2DataLuminance::GradientAt(float theta, float phi) const {
    return ZeravSH::WeightedGradient(sh9Data, theta, phi);
}

std::string ZeravSHL2DataLuminance::ToString() const {
    return Listing("Raw SH L2 Data: \n", sh9Data);
}

ZeravSHL2EncodeData ZeravSHL2EncodeData::Encode(const ZeravSHL2ScaledData& scaled) {
    const auto& s = scaled.scaledSHData;
    ZeravSHL2EncodeData encoded;
    for (int c = 0; c < 3; ++c) {
        const auto at = [&](int k) { return ZeravSHL2Utils::GetChannel(s[k], c); };
        // The term s[6] (3z² − 1) is split: 3 s[6] goes to the zz slot and −s[6] joins the
        // constant. With s[0] = 1 and s[6] = 0.2, w is 0.8 and the zz slot 0.6; at n = (0, 0, 1)
        // they add up to 1.4, the same as 1 + 0.2 * 2.
        encoded.mData[c] = {at(3), at(1), at(2), at(0) - at(6)};
        encoded.mData[3 + c] = {at(4), at(5), 3 * at(6), at(7)};
    }
    // Evaluate reads x, y and z of this vector, one per channel; the 1 in w takes no part in its
    // sum.
    encoded.mData[6] = {s[8].x, s[8].y, s[8].z, 1};
    return encoded;
}

Vector3 ZeravSHL2EncodeData::Evaluate(const Vector3& n) const {
    const Vector4 linear(n.x, n.y, n.z, 1);
    const Vector4 quadratic(n.x * n.y, n.y * n.z, n.z * n.z, n.z * n.x);
    const float square = n.x * n.x - n.y * n.y;
    Vector3 result;
    for (int c = 0; c < 3; ++c) {
        result[c] = Dot4(mData[c], linear) + Dot4(mData[3 + c], quadratic) + mData[6][c] * square;
    }
    return result;
}

ZeravSHL2Data& ZeravSH_CosConvolveProjector::Reconstruct(const ZeravSHL2ScaledData& scaled, ZeravSHL2Data& raw) {
    const auto& s = scaled.scaledSHData;
    auto& r = raw.sh9Data;
    // Each line undoes the line of the same index in Project, so factors and signs must change in
    // both together. Indices 1, 3, 5 and 7 flip sign in both directions.
    r[0] = s[0] / BAND0_FACTOR;
    r[1] = -s[1] / BAND1_FACTOR;
    r[2] = s[2] / BAND1_FACTOR;
    r[3] = -s[3] / BAND1_FACTOR;
    r[4] = s[4] / BAND2_FACTOR_COMMON;
    r[5] = -s[5] / BAND2_FACTOR_COMMON;
    r[6] = s[6] / BAND2_FACTOR_M0;
    r[7] = -s[7] / BAND2_FACTOR_COMMON;
    // Project halves the band factor for this term, hence the 2 here: a raw 1 becomes 0.136568545
    // when scaled and comes back as 1.
    r[8] = s[8] * 2 / BAND2_FACTOR_COMMON;
    return raw;
}

ZeravSHL2ScaledData ZeravSH_CosConvolveProjector::Project(const ZeravSHL2Data& raw) {
    const auto& r = raw.sh9Data;
    ZeravSHL2ScaledData scaled;
    auto& s = scaled.scaledSHData;
    s[0] = r[0] * BAND0_FACTOR;
    s[1] = r[1] * -BAND1_FACTOR;
    s[2] = r[2] * BAND1_FACTOR;
    s[3] = r[3] * -BAND1_FACTOR;
    s[4] = r[4] * BAND2_FACTOR_COMMON;
    s[5] = r[5] * -BAND2_FACTOR_COMMON;
    s[6] = r[6] * BAND2_FACTOR_M0;
    s[7] = r[7] * -BAND2_FACTOR_COMMON;
    s[8] = r[8] * (0.5f * BAND2_FACTOR_COMMON);
    return scaled;
}

ZeravSHL2Data ZeravSH_DirectionalLightProjector::Project(const Vector3& lightDir, const Vector3& lightCol) {
    std::array<float, ZeravSH::COUNT> y;
    // Normalized first, so the length of lightDir does not scale the result; brightness comes from
    // lightCol alone.
    ZeravSH::BasisAt(lightDir.Normalized(), y);
    ZeravSHL2Data data;
    for (int k = 0; k < ZeravSH::COUNT; ++k) {
        data.sh9Data[k] = lightCol * (NORMALIZE_FACTOR * y[k]);
    }
    return data;
}

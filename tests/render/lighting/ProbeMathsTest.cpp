/*
 * Checks the spherical harmonics code for light probes from three sides: projection and
 * evaluation, recovery of lights from coefficients, and packing of the result into shader vectors.
 * The maths tests compare the library with a lighting formula written out here and with numerical
 * derivatives. The extraction tests build coefficients from known lights plus an ambient, run the
 * extractor and expect the same lights back. The packing tests skip extraction and encode a fixed
 * record of three lights into a property block. A zero direction stands for an absent light
 * throughout.
 */
#include <gtest/gtest.h>

#include "engine/graphics/MaterialPropertyBlock.h"
#include "render/lighting/probe/EncodeExtractLightInfo.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <cmath>
#include <numbers>

namespace {

using namespace engine;

constexpr float kPi = std::numbers::pi_v<float>;

/// The engine's probe lighting of a scaled record at a unit normal, written out from its definition.
Vector3 EngineLighting(const ZeravSHL2ScaledData& scaled, const Vector3& n) {
    // The order of the nine terms is the contract here: constant, y, z, x, xy, yz, 3z²-1, xz,
    // x²-y². At the normal (0, 0, 1) the sum shrinks to s[0] + s[2] + 2 * s[6], which is handy
    // when a mismatch has to be traced by hand.
    const auto& s = scaled.scaledSHData;
    return s[0] + s[1] * n.y + s[2] * n.z + s[3] * n.x + s[4] * (n.x * n.y) + s[5] * (n.y * n.z) +
           s[6] * (3 * n.z * n.z - 1) + s[7] * (n.x * n.z) + s[8] * (n.x * n.x - n.y * n.y);
}

ZeravSHL2ScaledData SomeScaled() {
    ZeravSHL2ScaledData scaled;
    // Each coefficient differs from the others in each channel, so a swapped index or channel
    // changes the result. Coefficient 0 is (0.1, 0, 0.3) and coefficient 8 is (0.9, -0.4, -0.26).
    for (int k = 0; k < 9; ++k) {
        scaled.scaledSHData[k] = {0.1f * (k + 1), -0.05f * k, 0.3f - 0.07f * k};
    }
    return scaled;
}

// All five have unit length, which the formulas require: 0.36 + 0.4096 + 0.2304 = 1 for the
// fourth. The axes make most terms vanish, while the two slanted normals have no zero component
// and so exercise the mixed products.
const std::array<Vector3, 5> kNormals = {Vector3(0, 0, 1), Vector3(0, -1, 0), Vector3(1, 0, 0),
                                         Vector3(0.6f, 0.64f, 0.48f), Vector3(-0.36f, 0.48f, -0.8f)};

TEST(ProbeMaths, ADirectionalLightProjectsByTheBasisAndItsFactor) {
    const test::FreshScene fresh;
    const ZeravSHL2Data up = ZeravSH_DirectionalLightProjector::Project({0, 0, 1}, {1, 1, 1});
    // For the direction +z the functions containing x or y vanish. The rest are the basis values
    // 0.2820948, 0.4886025 and 0.6307831 times one common factor of about 2.9568, for example
    // 0.2820948 * 2.9568 = 0.8341.
    const std::array<float, 9> expected = {0.8340959f, 0, 1.4446965f, 0, 0, 0, 1.8650953f, 0, 0};
    for (int k = 0; k < 9; ++k) {
        EXPECT_THAT(up.sh9Data[k], IsNear(Vector3::One() * expected[k], 1e-5f)) << "coefficient " << k;
    }
    // A zero direction is neither rejected nor replaced. The linear terms become 0, but
    // coefficient 6 keeps the -1 of 3z²-1, so it is half the value for +z with the sign turned:
    // -0.9325476 against 1.8650953.
    const ZeravSHL2Data none = ZeravSH_DirectionalLightProjector::Project({}, {2, 1, 0});
    EXPECT_THAT(none.sh9Data[0], IsNear(Vector3(2, 1, 0) * 0.8340959f, 1e-5f));
    EXPECT_THAT(none.sh9Data[6], IsNear(Vector3(2, 1, 0) * -0.9325476f, 1e-5f));
    EXPECT_THAT(none.sh9Data[2], IsNear(Vector3::Zero(), 0));

    // The direction is (1/3, 2/3, -2/3), which is not among kNormals. The strict comparison below
    // relies on that, since a normal equal to it would give the same brightness and fail.
    const Vector3 from = Vector3(1, 2, -2).Normalized();
    const ZeravSHL2Data light = ZeravSH_DirectionalLightProjector::Project(from, {1, 1, 1});
    for (const Vector3& n : kNormals) {
        EXPECT_LT(light.Evaluate(n).x, light.Evaluate(from).x) << "brightest towards the light";
    }
}

TEST(ProbeMaths, ReconstructionAndProjectionAreInversesThatKeepDirections) {
    const test::FreshScene fresh;
    const ZeravSHL2ScaledData scaled = SomeScaled();
    ZeravSHL2Data raw;
    // Reconstruct goes from the scaled form to the raw one and Project goes back, so the loop
    // shows that the two cancel. The checks after it pin the raw values themselves, because two
    // matching errors would also cancel.
    ZeravSH_CosConvolveProjector::Reconstruct(scaled, raw);
    const ZeravSHL2ScaledData back = ZeravSH_CosConvolveProjector::Project(raw);
    for (int k = 0; k < 9; ++k) {
        EXPECT_THAT(back.scaledSHData[k], IsNear(scaled.scaledSHData[k], 1e-5f)) << "coefficient " << k;
    }
    // The raw basis function 1 points along -y while the scaled term uses +y, hence the minus. The
    // divisor 0.325735 is the basis constant 0.4886025 times 2/3, the cosine weight of band 1.
    EXPECT_THAT(raw.sh9Data[1], IsNear(scaled.scaledSHData[1] * (-1 / 0.325735f), 1e-4f)) << "a sign flip";
    // The basis constant for x²-y² is 0.5462742, and the cosine weight of band 2 is 1/4. Their
    // product 0.1365685 is half of 0.27313709, which is where the 2 comes from.
    EXPECT_THAT(raw.sh9Data[8], IsNear(scaled.scaledSHData[8] * (2 / 0.27313709f), 1e-4f)) << "the factor 2";

    // Raw data evaluates to the engine's band terms weighted 1, 1.5 and 4.
    const auto& s = scaled.scaledSHData;
    for (const Vector3& n : kNormals) {
        const Vector3 band1 = s[3] * n.x + s[1] * n.y + s[2] * n.z;
        const Vector3 band2 = s[4] * (n.x * n.y) + s[5] * (n.y * n.z) + s[6] * (3 * n.z * n.z - 1) +
                              s[7] * (n.x * n.z) + s[8] * (n.x * n.x - n.y * n.y);
        // The scaled form already contains the cosine weights 1, 2/3 and 1/4 for the three bands.
        // Raw data lacks them, so its value exceeds the engine's terms by their inverses.
        EXPECT_THAT(raw.Evaluate(n), IsNear(s[0] + band1 * 1.5f + band2 * 4, 1e-4f));
    }
}

TEST(ProbeMaths, TheShaderPackingEvaluatesAsTheEngineLighting) {
    const test::FreshScene fresh;
    const ZeravSHL2ScaledData scaled = SomeScaled();
    const ZeravSHL2EncodeData encoded = ZeravSHL2EncodeData::Encode(scaled);
    // The w of this vector holds no coefficient: it is exactly 1 whatever the input, so it is
    // compared without a tolerance.
    EXPECT_EQ(encoded.SHC().w, 1);
    for (const Vector3& n : kNormals) {
        EXPECT_THAT(encoded.Evaluate(n), IsNear(EngineLighting(scaled, n), 1e-5f));
    }
}

TEST(ProbeMaths, SphericalAnglesAndGradients) {
    const test::FreshScene fresh;
    EXPECT_THAT(ZeravSHL2Utils::XYZToThetaPhi({0, 0, 1}), IsNear(Vector2(0, 0), 1e-6f));
    // Theta is measured from +z and phi from +x towards +y, so +y has both at a quarter turn. At
    // the pole above, phi has no natural value and is expected to be 0.
    EXPECT_THAT(ZeravSHL2Utils::XYZToThetaPhi({0, 1, 0}), IsNear(Vector2(kPi / 2, kPi / 2), 1e-6f));
    for (const Vector3& n : kNormals) {
        const Vector2 angles = ZeravSHL2Utils::XYZToThetaPhi(n);
        // The round trip is compared as vectors, not as angles, because at a pole many values of
        // phi describe the same direction.
        EXPECT_THAT(ZeravSHL2Utils::ThetaPhiToXYZ(angles.x, angles.y), IsNear(n, 1e-5f));
    }
    // Each gradient against a central difference of its basis function.
    const float theta = 1.1f, phi = -0.7f, h = 1e-3f;
    for (int k = 0; k < 9; ++k) {
        const Vector2 g = ZeravSH::GRADIENT_FUNC_SPHERICAL[k](theta, phi);
        const float dTheta =
            (ZeravSH::AtThetaPhi(k, theta + h, phi) - ZeravSH::AtThetaPhi(k, theta - h, phi)) / (2 * h);
        const float dPhi = (ZeravSH::AtThetaPhi(k, theta, phi + h) - ZeravSH::AtThetaPhi(k, theta, phi - h)) / (2 * h);
        EXPECT_NEAR(g.x, dTheta, 2e-3f) << "k " << k;
        EXPECT_NEAR(g.y, dPhi, 2e-3f) << "k " << k;
        // The weighted form of one coefficient alone is that coefficient's gradient.
        std::array<float, 9> weights{};
        // A weight of 2 instead of 1 also shows that the weight is applied, not merely used to
        // select a function. The array is made anew for each k, so the other eight weights are 0.
        weights[k] = 2;
        EXPECT_THAT(ZeravSH::WeightedGradient(weights, theta, phi), IsNear(g * 2, 1e-5f)) << "k " << k;
    }
    EXPECT_EQ(ZeravSHL2Utils::DebugStr(Vector3(1, -0.5f, 0.25f)), "(1.00000, -0.50000, 0.25000)");
    // The 28 characters cover the heading and the first digit of the first coefficient. The layout
    // of the remaining lines is not pinned.
    EXPECT_EQ(ZeravSHL2Data().ToString().substr(0, 28), "Raw SH L2 Data: \nL0 M0  : (0");
}

/// A white light of this colour from `from`, and a constant radiance.
ZeravSHL2Data LightAndAmbient(const Vector3& from, const Vector3& color, const Vector3& ambient) {
    ZeravSHL2Data data = ZeravSH_DirectionalLightProjector::Project(from, color);
    // Constant radiance touches coefficient 0 alone. It is scaled by the extractor's own constant,
    // so the extracted ambient can be compared directly with the argument.
    data.sh9Data[0] += ambient * IntensityExtractor::AMBIENT;
    return data;
}

TEST(LightExtraction, OneLightFromAboveWithItsAmbient) {
    const test::FreshScene fresh;
    const ZeravSHL2Data data = LightAndAmbient({0, 1, 0}, {1, 1, 1}, {0.2f, 0.1f, 0.05f});
    // Both modes have to agree here because the light is white. The ambient is tinted on purpose:
    // it must end up in the ambient term and not colour the light.
    for (const auto mode : {ExtractConfig::ExtractMode::Luminance, ExtractConfig::ExtractMode::Color}) {
        ExtractConfig config;
        config.mode = mode;
        const ExtractLightInfo info = LightExtractor::ExtractLight(data, config);
        EXPECT_THAT(info.light[0].direction, IsNear(Vector3(0, 1, 0), 1e-4f));
        EXPECT_THAT(info.light[0].color, IsNear(Vector3(1, 1, 1), 1e-3f));
        EXPECT_THAT(info.ambient, IsNear(Vector3(0.2f, 0.1f, 0.05f), 1e-3f));
        EXPECT_THAT(info.light[1].direction, IsNear(Vector3::Zero(), 0));
    }
}

TEST(LightExtraction, NothingGivesOneDarkLightOfNoDirection) {
    const test::FreshScene fresh;
    const ExtractLightInfo info = LightExtractor::ExtractLight(ZeravSHL2Data(), ExtractConfig());
    EXPECT_THAT(info.light[0].direction, IsNear(Vector3::Zero(), 0));
    EXPECT_THAT(info.light[0].color, IsNear(Vector3::Zero(), 1e-6f));
    EXPECT_THAT(info.ambient, IsNear(Vector3::Zero(), 1e-6f));
    // The text has no line for a light whose direction is zero, so an empty result prints the
    // ambient alone.
    EXPECT_EQ(info.ToString(), "Extract Light Info\nAmbient col : (0.00000, 0.00000, 0.00000)");
}

TEST(LightExtraction, TheSearchFindsTwoLightsAndFitsTheirColours) {
    const test::FreshScene fresh;
    ZeravSHL2Data data = LightAndAmbient({0, 1, 0}, {0.9f, 0.2f, 0.1f}, {0.1f, 0.1f, 0.1f});
    const ZeravSHL2Data second = ZeravSH_DirectionalLightProjector::Project({0, -1, 0}, {0.1f, 0.2f, 0.6f});
    // Projection is linear in the light, so adding coefficients gives the probe of both lights
    // together. The two are opposite and mostly red and mostly blue, which lets the colour checks
    // below tell them apart.
    for (int k = 0; k < 9; ++k) {
        data.sh9Data[k] += second.sh9Data[k];
    }
    ExtractConfig config;
    config.mode = ExtractConfig::ExtractMode::Color;
    config.maxLightCount = 2;
    ExtractLightInfo info;
    LightExtractor::ExtractLight(data, config, info);
    EXPECT_THAT(info.light[0].direction, IsNear(Vector3(0, 1, 0), 0.05f));
    EXPECT_THAT(info.light[1].direction, IsNear(Vector3(0, -1, 0), 0.05f));
    EXPECT_THAT(info.light[2].direction, IsNear(Vector3::Zero(), 0)) << "the third stays absent";
    EXPECT_GT(info.light[0].color.x, info.light[1].color.x);
    EXPECT_GT(info.light[1].color.z, info.light[0].color.z);
    for (int i = 0; i < 2; ++i) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_GE(info.light[i].color[c], 0) << "clamped";
        }
    }

    // A later run that finds fewer lights leaves the dropped ones zero.
    config.maxLightCount = 1;
    // The same record is passed in again, still holding two lights, so the extractor has to clear
    // what it does not fill.
    LightExtractor::ExtractLight(data, config, info);
    EXPECT_THAT(info.light[1].direction, IsNear(Vector3::Zero(), 0));
    EXPECT_THAT(info.light[1].color, IsNear(Vector3::Zero(), 0));

    // More than three lights count as three, and the record has no room for a fourth.
    config.maxLightCount = 7;
    // A distance this small merges only nearly equal directions, so more candidates can remain to
    // be cut down to three.
    config.clusterDistance = 0.01f;
    EXPECT_NO_THROW(LightExtractor::ExtractLight(data, config, info));
}

TEST(LightExtraction, ClusteringKeepsTheFirstAndRankingPutsTheLaterOfEqualsFirst) {
    const test::FreshScene fresh;
    const Vector3 a(1, 0, 0);
    const Vector3 near = Vector3(1, 0.4f, 0);  // 0.4 from a
    const Vector3 far(0, 1, 0);
    // The point 0.4 from `a` lies inside the radius of 0.5 and is dropped, while `far` is about
    // 1.41 away and stays. The survivor of a cluster is the earlier input, not an average.
    const auto kept = ClusterExtractor::ExtractCluster({a, near, far}, 0.5f);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], a);
    EXPECT_EQ(kept[1], far);

    // Constant light: every direction is as strong.
    ZeravSHL2Data flat;
    flat.sh9Data[0] = {1, 1, 1};
    // With equal strengths the result comes out in reverse of the input order. Changing how the
    // sort treats ties would change which light becomes the first.
    const auto ranked = LightExtractor::FilterDirs({a, far}, flat, 2, &LightExtractor::StrengthInFilterForLum);
    ASSERT_EQ(ranked.size(), 2u);
    EXPECT_EQ(ranked[0], far);
    EXPECT_EQ(ranked[1], a);
    EXPECT_EQ(LightExtractor::FilterDirs({a, far}, flat, 0, &LightExtractor::StrengthInFilterForLum).size(), 1u)
        << "a count of 0 still keeps one";
}

TEST(LightExtraction, EqualDirectionsFitOneLightFewer) {
    const test::FreshScene fresh;
    // Without clustering a search of constant light returns the same direction from several starts.
    ExtractLightInfo info;
    info.light[0].direction = {0, 1, 0};
    info.light[1].direction = {0, 1, 0};
    const ZeravSHL2Data data = LightAndAmbient({0, 1, 0}, {1, 1, 1}, {0.2f, 0.2f, 0.2f});
    // The fit reads the directions from the record and writes colours and ambient into it. Two
    // equal directions give two identical equations, which have no single solution, so the second
    // light is zeroed and the first takes the whole intensity.
    IntensityExtractor::ExtractFor2DirectionLight(info, data);
    EXPECT_THAT(info.light[0].color, IsNear(Vector3(1, 1, 1), 1e-3f));
    EXPECT_THAT(info.light[1].color, IsNear(Vector3::Zero(), 0));
    EXPECT_THAT(info.light[1].direction, IsNear(Vector3::Zero(), 0));
    EXPECT_THAT(info.ambient, IsNear(Vector3(0.2f, 0.2f, 0.2f), 1e-3f));
}

TEST(LightExtraction, ANegativeFitIsClampedChannelByChannel) {
    const test::FreshScene fresh;
    // Less light from above than the ambient alone would give: the light's red would be negative.
    ZeravSHL2Data data = LightAndAmbient({0, 1, 0}, {-0.5f, 0.5f, 0.5f}, {1, 1, 1});
    const ExtractLightInfo info = LightExtractor::ExtractLight(data, [] {
        ExtractConfig config;
        config.mode = ExtractConfig::ExtractMode::Color;
        return config;
    }());
    // The clamped channel is exactly 0, whereas green comes from the fit and needs a tolerance.
    // Clamping red must leave the other channels as fitted.
    EXPECT_EQ(info.light[0].color.x, 0);
    EXPECT_NEAR(info.light[0].color.y, 0.5f, 1e-3f);
}

ExtractLightInfo ThreeLights() {
    ExtractLightInfo info;
    info.light[0] = {{0, 0, 1}, {1, 0.5f, 0.25f}};
    info.light[1] = {{1, 0, 0}, {0.2f, 0.3f, 0.4f}};
    info.light[2] = {{0, 1, 0}, {1, 1, 1}};
    info.ambient = {0.1f, 0.2f, 0.3f};
    return info;
}

TEST(LightPacking, EachModeLaysOutItsVectors) {
    const test::FreshScene fresh;
    using Mode = EncodeExtractLightInfo::EncodeMode;
    const ExtractLightInfo info = ThreeLights();
    // One block serves the three modes in turn and keeps what was written before, so the order
    // matters: `_Slot1` is absent only before Compact has run, and `_Slot5` only before Fast has.
    MaterialPropertyBlock block;

    EncodeExtractLightInfo simple(Mode::Simple);
    EncodeExtractLightInfo::Encode(simple, info, Mode::Simple).WriteToMaterialBlock(block);
    EXPECT_THAT(block.GetVector("_ZeravSH_H"), IsNear(Vector4(1, 0.5f, 0.25f, 1), 0));
    EXPECT_THAT(block.GetVector("_ZeravSH_D"), IsNear(Vector4(0, 0, 1, 1), 0));
    EXPECT_THAT(block.GetVector("_ZeravSH_A"), IsNear(Vector4(0.1f, 0.2f, 0.3f, 1), 0));
    EXPECT_FALSE(block.Has("_Slot1"));

    EncodeExtractLightInfo compact(Mode::Compact);
    EncodeExtractLightInfo::Encode(compact, info, Mode::Compact).WriteToMaterialBlock(block);
    // Compact stores the first two directions as pairs of theta and phi in one vector: +z gives
    // (0, 0) and +x gives (pi / 2, 0). The tolerance is for the trigonometry; copied values are
    // compared exactly.
    EXPECT_THAT(block.GetVector("_Slot4"), IsNear(Vector4(0, 0, kPi / 2, 0), 1e-6f));
    EXPECT_THAT(block.GetVector("_Slot3"), IsNear(Vector4(0, 1, 0, 0.3f), 1e-6f)) << "the grey third light";
    EXPECT_THAT(block.GetVector("_Slot2"), IsNear(Vector4(0.2f, 0.3f, 0.4f, 0.2f), 0));
    EXPECT_FALSE(block.Has("_Slot5"));

    ExtractLightInfo two = info;
    two.light[2] = {};
    EncodeExtractLightInfo fast(Mode::Fast);
    EncodeExtractLightInfo::Encode(fast, two, Mode::Fast).WriteToMaterialBlock(block);
    EXPECT_THAT(block.GetVector("_Slot5"), IsNear(Vector4(0, 0, 0, 0), 0));
    // Fast keeps directions as plain vectors, the first light's here and the second's in `_Slot4`.
    // The w of 0.3 equals the ambient's blue.
    EXPECT_THAT(block.GetVector("_Slot3"), IsNear(Vector4(0, 0, 1, 0.3f), 0));
    EXPECT_THAT(block.GetVector("_Slot4"), IsNear(Vector4(1, 0, 0, 1), 0));
}

TEST(LightPacking, AChangeOfModeRepacksAndLeavesTheOldSlots) {
    const test::FreshScene fresh;
    using Mode = EncodeExtractLightInfo::EncodeMode;
    EncodeExtractLightInfo packed(Mode::Fast);
    MaterialPropertyBlock block;
    EncodeExtractLightInfo::Encode(packed, ThreeLights(), Mode::Fast).WriteToMaterialBlock(block);
    const Vector4 slot5 = block.GetVector("_Slot5");

    EncodeExtractLightInfo::Encode(packed, ThreeLights(), Mode::Simple);
    EXPECT_EQ(packed.GetEncodeMode(), Mode::Simple);
    EXPECT_EQ(packed.GetEncodeLightInfo().size(), 3u);
    // Writing sets the names of the current mode and removes nothing. The presence of a slot in a
    // block therefore does not tell which mode was written last.
    packed.WriteToMaterialBlock(block);
    EXPECT_TRUE(block.Has("_ZeravSH_H"));
    EXPECT_THAT(block.GetVector("_Slot5"), IsNear(slot5, 0));
}

}  // namespace

/*
 * Fills LightProbeGroups with probes of known light and compares what LightProbes gives back,
 * first as numbers and later as pixels. A group's lists are filled or changed, MarkChanged
 * announces it, and the next query works from the new state. Most positions get a red value from
 * one linear function, so the expected blend at a point can be calculated without knowing how the
 * volume was divided. DivisionCount and Version show when tetrahedra are built again and when
 * renderers have to sample again. The last tests draw squares with shaders that read, or only
 * declare, the probes' constants.
 */
#include "engine/graphics/Graphics.h"
#include "engine/graphics/lighting/LightProbeGroup.h"
#include "engine/graphics/lighting/LightProbes.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using test::Stage;

/// A probe whose average red is `red`, and whose other coefficients are zero.
SphericalHarmonics Flat(float red, float green = 0, float blue = 0) {
    SphericalHarmonics probe{};
    // Coefficient 0 is the constant term, so such a probe gives the same light in every direction.
    probe.coefficients[0] = Color(red, green, blue, 0);
    return probe;
}

/// Varies linearly, which blending over tetrahedra gives back exactly, however the box is divided.
float Linear(const Vector3& p) {
    // Over the unit box this runs from 1 at the origin to 10 at (1, 1, 1), with a different weight
    // per axis so that swapped axes show.
    return 1 + 2 * p.x + 3 * p.y + 4 * p.z;
}

class LightProbesTest : public test::FreshSceneTest {
protected:
    /// The eight corners of the unit box: on one sphere, which a plain division cannot split.
    Handle<LightProbeGroup> AddUnitBox(std::vector<float> occlusion = {}) {
        // The group belongs to an object in the scene, so it goes on counting even when a test
        // drops the returned handle.
        Handle<LightProbeGroup> group = GameObject::Create("Probes")->AddComponent<LightProbeGroup>();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the index are x, y and z: corner 5, binary 101, is (1, 0, 1) with
            // the value 1 + 2 + 4 = 7.
            const Vector3 p(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
            group->probePositions.push_back(p);
            group->bakedProbes.push_back(Flat(Linear(p)));
        }
        group->occlusion = std::move(occlusion);
        // The lists are public and are written to directly, so the group has to be told once they
        // are complete.
        group->MarkChanged();
        return group;
    }

    static float RedAt(const Vector3& p, float* occlusion = nullptr) {
        // Expects the lookup to succeed, so it is meant for scenes where some group counts. The
        // occlusion is filled in only when a caller passes a place for it.
        SphericalHarmonics probe;
        EXPECT_TRUE(LightProbes::GetInterpolatedProbe(p, nullptr, probe, occlusion));
        return probe.coefficients[0].r;
    }

    Stage m_stage;
};

TEST_F(LightProbesTest, InsideTheBoxTheSampleBlendsTheCornersOfItsTetrahedron) {
    AddUnitBox();
    // A box cannot be cut into fewer than five tetrahedra by its corners.
    EXPECT_GE(LightProbes::TetrahedronCount(), 5);
    // The points include the centre, where 1 + 1 + 1.5 + 2 = 5.5, a corner, and the middle of an
    // edge, where a sample lies on the border of several tetrahedra.
    for (const Vector3 p : {Vector3(0.5f, 0.5f, 0.5f), Vector3(0.1f, 0.8f, 0.3f), Vector3(0.9f, 0.05f, 0.95f),
                            Vector3(1, 1, 1), Vector3(0, 0.5f, 0)}) {
        EXPECT_NEAR(RedAt(p), Linear(p), 1e-4f) << p.x << " " << p.y << " " << p.z;
    }
}

TEST_F(LightProbesTest, OutsideTheBoxTheSampleIsThatOfTheNearestPointOnItsHull) {
    AddUnitBox();
    struct Case {
        Vector3 point;
        Vector3 nearest;
    };
    // The four points fall onto a face, a corner, another face and an edge. Carrying the slope on
    // outside would give 15.5 at the first point; clamping to z = 1 gives 7.5.
    for (const Case& c : {Case{{0.5f, 0.5f, 3}, {0.5f, 0.5f, 1}}, Case{{2, 2, 2}, {1, 1, 1}},
                          Case{{-1, 0.25f, 0.75f}, {0, 0.25f, 0.75f}}, Case{{0.3f, -5, -5}, {0.3f, 0, 0}}}) {
        EXPECT_NEAR(RedAt(c.point), Linear(c.nearest), 1e-4f) << c.point.x << " " << c.point.y << " " << c.point.z;
    }
}

TEST_F(LightProbesTest, OcclusionBlendsLikeTheLightAndIsWhollyOpenWhereNotBaked) {
    Handle<LightProbeGroup> group = AddUnitBox({0, 1, 0, 1, 0, 1, 0, 1});  // open where x is 1
    // Starts at a value that no blend can produce, so a sample that leaves it unwritten fails the
    // check.
    float occlusion = -1;
    RedAt({0.25f, 0.5f, 0.5f}, &occlusion);
    // The baked occlusion equals x at each corner, so the blend at x = 0.25 is 0.25.
    EXPECT_NEAR(occlusion, 0.25f, 1e-5f);
    // An empty list means that occlusion was not baked; the probes still count, and the earlier
    // 0.25 must give way to 1.
    group->occlusion.clear();
    group->MarkChanged();
    RedAt({0.25f, 0.5f, 0.5f}, &occlusion);
    EXPECT_FLOAT_EQ(occlusion, 1);
}

TEST_F(LightProbesTest, TooFewOrFlatProbesLightEachPointFromTheNearest) {
    Handle<LightProbeGroup> group = GameObject::Create()->AddComponent<LightProbeGroup>();
    group->probePositions = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}};  // all in one plane
    group->bakedProbes = {Flat(1), Flat(2), Flat(3), Flat(4)};
    group->MarkChanged();
    {
        const test::LogCapture log;
        // Four points in one plane enclose no volume, so there is nothing to divide, and samples
        // fall back to a single probe.
        EXPECT_EQ(LightProbes::TetrahedronCount(), 0);
    }
    // The squared distance to (4, 4, 0) is 50.01 and to (4, 0, 0) 58.01, so the last probe wins,
    // and its 4 comes back unblended.
    EXPECT_FLOAT_EQ(RedAt({3.9f, 3, 7}), 4);
    // Both lists shrink together, because a group whose lengths differ does not count.
    group->probePositions.resize(1);
    group->bakedProbes.resize(1);
    group->MarkChanged();
    EXPECT_FLOAT_EQ(RedAt({100, 100, 100}), 1);
}

TEST_F(LightProbesTest, AGroupCountsOnlyWhileEnabledAndWhole) {
    Handle<LightProbeGroup> group = AddUnitBox();
    ASSERT_TRUE(LightProbes::HasProbes());
    group->SetEnabled(false);
    // A lookup that fails must leave the caller's probe as it was, hence a value to recognise.
    SphericalHarmonics probe = Flat(-7);
    EXPECT_FALSE(LightProbes::GetInterpolatedProbe({}, nullptr, probe));
    EXPECT_FLOAT_EQ(probe.coefficients[0].r, -7);

    group->SetEnabled(true);
    // One missing probe rules out the whole group, not just the position without a partner. No
    // occlusion values at all is allowed.
    group->bakedProbes.pop_back();
    group->MarkChanged();
    // The capture starts after MarkChanged, so the message has to come from the query that
    // follows.
    const test::LogCapture log;
    EXPECT_FALSE(LightProbes::HasProbes());
    EXPECT_TRUE(log.Contains("has 8 positions, 7 baked probes and 0 occlusion values"));
}

TEST_F(LightProbesTest, NewValuesOnProbesThatStayPutAreReadWithoutDividingAgain) {
    Handle<LightProbeGroup> group = AddUnitBox();
    const Vector3 p(0.2f, 0.7f, 0.4f);
    ASSERT_NEAR(RedAt(p), Linear(p), 1e-4f);
    // Read after the first sample, so that the division needed for the box is already counted.
    const std::uint64_t divisions = LightProbes::DivisionCount();
    // Only values change. The tetrahedra depend on positions alone and stay valid; at p the red
    // goes from 5.1 to 10.2.
    for (SphericalHarmonics& probe : group->bakedProbes) {
        probe.coefficients[0].r *= 2;
    }
    group->MarkChanged();
    EXPECT_NEAR(RedAt(p), 2 * Linear(p), 1e-4f);
    // Away and back, as a group that is switched on only to be sampled.
    group->SetEnabled(false);
    EXPECT_FALSE(LightProbes::HasProbes());
    group->SetEnabled(true);
    EXPECT_NEAR(RedAt(p), 2 * Linear(p), 1e-4f);
    // Neither the new values nor switching the group off and on again cost a division.
    EXPECT_EQ(LightProbes::DivisionCount(), divisions);
}

TEST_F(LightProbesTest, AMovedProbeIsDividedAgainWhileTheLastSetStillLights) {
    Handle<LightProbeGroup> group = AddUnitBox();
    const Vector3 p(1.5f, 1.5f, 1.5f);
    EXPECT_NEAR(RedAt(p), Linear({1, 1, 1}), 1e-4f);  // the nearest point of the box
    const std::uint64_t divisions = LightProbes::DivisionCount();
    // Moves the corner at (1, 1, 1), whose value was 10, out to (2, 2, 2), where the linear
    // function gives 19.
    group->probePositions[7] = {2, 2, 2};
    group->bakedProbes[7] = Flat(Linear({2, 2, 2}));
    group->MarkChanged();
    // The sample is still the old 10, although the new division is already counted. Code that
    // needs the new positions at once has to call Tetrahedralize.
    EXPECT_NEAR(RedAt(p), Linear({1, 1, 1}), 1e-4f);
    EXPECT_EQ(LightProbes::DivisionCount(), divisions + 1);

    const std::uint64_t version = LightProbes::Version();
    LightProbes::Tetrahedralize();
    EXPECT_GT(LightProbes::Version(), version);  // so that renderers sample again
    EXPECT_NEAR(RedAt(p), Linear(p), 1e-4f);     // now inside, between (0, 0, 0) and (2, 2, 2)
    // Tetrahedralize brought the division already counted into use and did not add another. The
    // sample at p is now 1 + 3 + 4.5 + 6 = 14.5.
    EXPECT_EQ(LightProbes::DivisionCount(), divisions + 1);
}

TEST_F(LightProbesTest, ACopyOfAGroupKeepsItsBakedProbes) {
    Handle<LightProbeGroup> group = AddUnitBox({0.5f, 1, 1, 1, 1, 1, 1, 1});
    // The last coefficient of a probe in the middle of the list would be lost by a copy that kept
    // only the constant terms.
    group->bakedProbes[3].coefficients[8] = Color(0.25f, 0.5f, 0.75f, 0);
    const Handle<GameObject> copy = Instantiate(group->GetGameObject());
    const Handle<LightProbeGroup> copied = copy->GetComponent<LightProbeGroup>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->probePositions, group->probePositions);
    EXPECT_EQ(copied->occlusion, group->occlusion);
    EXPECT_EQ(copied->bakedProbes[3].coefficients[8], Color(0.25f, 0.5f, 0.75f, 0));
}

TEST(ProbeConstants, EvaluateToTheProbesLightInEveryDirection) {
    const test::FreshScene fresh;
    SphericalHarmonics probe{};
    // Each coefficient gets its own value per channel, so that two of them swapped in packing
    // would change the sum.
    for (size_t k = 0; k < probe.coefficients.size(); ++k) {
        probe.coefficients[k] = Color(0.1f * k + 0.05f, -0.07f * k + 0.4f, 0.03f * k * k - 0.2f, 0);
    }
    const ProbeConstants constants = ProbeConstants::From(probe);
    // Nine coefficients for three channels take 27 of the 28 floats in seven vectors; the one left
    // over has to be 1.
    EXPECT_FLOAT_EQ(constants.values[6].w, 1);
    // All three directions have length 1: 0.48, 0.6 and 0.64 squared add up to 1.
    for (const Vector3 n : {Vector3(0, 1, 0), Vector3(0.6f, 0, 0.8f), Vector3(-0.48f, 0.6f, -0.64f)}) {
        for (int c = 0; c < 3; ++c) {
            const auto s = [&](int k) { return probe.coefficients[k].ToVector4()[c]; };
            const float expected = s(0) + s(1) * n.y + s(2) * n.z + s(3) * n.x + s(4) * n.x * n.y + s(5) * n.y * n.z +
                                   s(6) * (3 * n.z * n.z - 1) + s(7) * n.x * n.z + s(8) * (n.x * n.x - n.y * n.y);
            // Per channel, the first vector holds the three linear terms and the constant, the
            // second four products, and values[6] the ninth term. In term 6 the factor 3 can go
            // into b.z, and the -1, which does not depend on the direction, into a.w.
            const Vector4& a = constants.values[c];
            const Vector4& b = constants.values[3 + c];
            const float packed = a.x * n.x + a.y * n.y + a.z * n.z + a.w + b.x * n.x * n.y + b.y * n.y * n.z +
                                 b.z * n.z * n.z + b.w * n.z * n.x + constants.values[6][c] * (n.x * n.x - n.y * n.y);
            EXPECT_NEAR(packed, expected, 1e-5f);
        }
    }
}

/// Red probes at the left of the stage, blue ones at its right.
void AddRedAndBlueProbes() {
    // The probes span x and y from 0 to 64 and z from -10 to 10, so squares on the stage lie
    // inside. The light depends on x alone: a quarter of the way across it is three quarters red.
    Handle<LightProbeGroup> group = GameObject::Create()->AddComponent<LightProbeGroup>();
    for (int corner = 0; corner < 8; ++corner) {
        const bool isRight = corner & 1;
        group->probePositions.emplace_back(isRight ? 64 : 0, (corner & 2) ? 64 : 0, (corner & 4) ? 10 : -10);
        group->bakedProbes.push_back(isRight ? Flat(0, 0, 1) : Flat(1, 0, 0));
    }
    group->MarkChanged();
}

/// Unlit but for the ambient light of its renderer, seen from above.
Material& AmbientMaterial() {
    // The normal is fixed as straight up, so the colour depends on the sampled probes and not on
    // how the square faces.
    return Stage::MaterialOf(R"(
        #pragma shader "Ambient"
        #include "engine/Object.glsl"
        #include "engine/Environment.glsl"
        #pragma pass
        #ifdef VERTEX
        void main() { gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }
        #else
        out vec4 o_color;
        void main() { o_color = vec4(AmbientLight(vec3(0.0, 1.0, 0.0)), 1.0); }
        #endif)");
}

TEST_F(LightProbesTest, AMaterialReadsTheProbesOnlyWhereItsDrawnCodeUsesThem) {
    struct Case {
        const char* name;
        const char* fragment;
        bool isInstanced;
        bool reads;
    };
    // Each includes the declarations of the probes' constants.
    const Case cases[] = {
        {"ambient light", "o_color = vec4(AmbientLight(vec3(0.0, 1.0, 0.0)), 1.0);", false, true},
        {"occlusion alone", "o_color = vec4(ProbeOcclusion());", false, true},
        {"fog alone", "o_color = vec4(SceneFogAmount(4.0));", false, false},
        {"a constant in the instanced variant", R"(
            #ifdef INSTANCING
            o_color = _SHAg;
            #else
            o_color = vec4(1.0);
            #endif)",
         true, true},
        {"a constant in a variant not drawn", R"(
            #ifdef INSTANCING
            o_color = _SHAg;
            #else
            o_color = vec4(1.0);
            #endif)",
         false, false},
    };
    // The fragment becomes the body of main. What counts is whether the variant in use reads a
    // probe constant, since the declarations are there in each case.
    for (const Case& c : cases) {
        Material& material = Stage::MaterialOf(std::string(R"(
            #pragma shader "Probed"
            #include "engine/Object.glsl"
            #include "engine/Environment.glsl"
            #pragma pass
            #ifdef VERTEX
            void main() { gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }
            #else
            out vec4 o_color;
            void main() {
            )") + c.fragment + "\n}\n#endif\n");
        // Picks the variant. The last two cases have the same text and differ only in this switch,
        // so their results must differ too.
        material.SetInstancingEnabled(c.isInstanced);
        EXPECT_EQ(material.ReadsLightProbes(), c.reads) << c.name;
    }
    EXPECT_FALSE(Stage::Solid(Color::Red()).ReadsLightProbes());
}

TEST_F(LightProbesTest, AmongProbesUnlitRenderersStillBatchAndLitOnesAreStillLit) {
    AddRedAndBlueProbes();
    Material& unlit = Stage::Solid(Color::Green());
    unlit.SetInstancingEnabled(true);
    // Six squares at x 0 to 40, all with one instanced material, spread across the change from red
    // to blue. Were they given probe samples, each would differ and the batch would break up.
    for (int i = 0; i < 6; ++i) {
        Stage::AddQuad(Rect(i * 8, 40, 4, 4), unlit);
    }
    Material& ambient = AmbientMaterial();
    Stage::AddQuad({0, 0, 8, 8}, ambient);
    Stage::AddQuad({56, 0, 8, 8}, ambient);
    Stage::RunFrame();
    // The counter keeps adding up, so only the difference across one further frame tells what a
    // frame costs.
    const int64_t before = Graphics::DrawCallCount();
    Stage::RunFrame();
    // One for the six unlit squares; each lit one has its own sample.
    EXPECT_EQ(Graphics::DrawCallCount() - before, 3);
    EXPECT_THAT(Stage::Pixel(2, 42), test::LooksLike(Color::Green()));
    EXPECT_THAT(Stage::Pixel(42, 42), test::LooksLike(Color::Green()));
    // At x = 4 the light is 60/64 red and 4/64 blue, and at x = 60 the reverse; the limits leave
    // room around those shares.
    EXPECT_GT(Stage::Pixel(4, 4).r, 0.9f);
    EXPECT_LT(Stage::Pixel(4, 4).b, 0.4f);
    EXPECT_GT(Stage::Pixel(60, 4).b, 0.9f);
    EXPECT_LT(Stage::Pixel(60, 4).r, 0.4f);
}

TEST_F(LightProbesTest, ARendererThatBlendsProbesIsLitByThoseAroundIt) {
    AddRedAndBlueProbes();
    Material& ambient = AmbientMaterial();
    Stage::AddQuad({0, 0, 8, 8}, ambient);
    MeshRenderer& right = Stage::AddQuad({56, 0, 8, 8}, ambient);
    // Sits halfway between the two colours, where blended probes would give equal red and blue.
    MeshRenderer& off = Stage::AddQuad({28, 28, 8, 8}, ambient);
    off.SetLightProbeUsage(LightProbeUsage::Off);
    Stage::RunFrame();
    Stage::Screenshot("light-probes");
    const Color left = Stage::Pixel(4, 4);
    const Color atRight = Stage::Pixel(60, 4);
    EXPECT_GT(left.r, 0.9f);
    EXPECT_LT(left.b, 0.4f);
    EXPECT_GT(atRight.b, 0.9f);
    EXPECT_LT(atRight.r, 0.4f);
    // Without probes, the scene's ambient probe, which is neither.
    EXPECT_LT(Stage::Pixel(32, 32).r, 0.8f);

    // Moving the renderer samples again.
    right.GetTransform()->SetPosition(right.GetTransform()->Position() + Vector3(-56, 40, 0));
    // The square that was blue at (60, 4) is now around (4, 44), so it turns red only if its
    // sample follows the new position.
    Stage::RunFrame();
    EXPECT_GT(Stage::Pixel(4, 44).r, 0.9f);
    EXPECT_LT(Stage::Pixel(4, 44).b, 0.4f);
}

}  // namespace

/*
 * Checks particle systems for how many particles live, how they move, how they are drawn and what
 * they cost. AddSystem starts a system whose particles leave from a single point, which keeps the
 * expected positions simple. Time then passes either through Simulate, which advances one system
 * directly, or through whole frames. Tests that look at pixels also set up a Stage, and switch
 * each system off after its case so that it does not show up in the next.
 */
#include "engine/base/Settings.h"
#include "engine/device/Application.h"
#include "engine/particles/ParticleSystem.h"

#include "engine/graphics/Texture2D.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "tests/engine/base/support/AllocationCounter.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace test {
namespace {

using namespace engine;

/// All its particles fly from the origin along z.
ParticleSystem& AddSystem(ParticleSettings settings) {
    // The given shape is replaced by a point, so a test that wants another must set it afterwards.
    // Stop and Play restart the system so that it begins with these settings.
    ParticleSystem& system = *GameObject::Create()->AddComponent<ParticleSystem>();
    system.settings = std::move(settings);
    system.settings.shape = {.radius = 0, .angle = 0};
    system.Stop();
    system.Play();
    return system;
}

TEST(ParticleSystem, EmitsByRateAndBurstUpToItsCap) {
    const test::FreshScene fresh;
    // Most times run slightly past a round figure, so that rounding cannot tip a count. With a
    // delay of 0.5, 1.05 seconds leave 0.55 at rate 10, hence 5. With a lifetime of 0.5, only the
    // last half second's 5 remain. In the looping burst case, 2.5 seconds hold the burst of 3 at
    // 0, 1 and 2 and that of 4 at 0.9 and 1.9: 9 + 8 = 17.
    const std::tuple<ParticleSettings, float, int> cases[] = {
        {{.rateOverTime = 10}, 1.05f, 10},
        {{.startDelay = 0.5f, .rateOverTime = 10}, 1.05f, 5},
        {{.simulationSpeed = 2, .rateOverTime = 10}, 1.02f, 20},
        {{.rateOverTime = 10, .startLifetime = {0.5f, 0.5f}}, 3.05f, 5},
        {{.maxParticles = 7, .rateOverTime = 1e9f}, 1, 7},
        {{.duration = 1, .rateOverTime = 0, .bursts = {{0, 3}, {0.9f, 4}}}, 2.5f, 17},
        {{.duration = 1, .loop = false, .rateOverTime = 0, .bursts = {{0, 3}}}, 2.5f, 3},
    };
    for (const auto& [settings, seconds, expected] : cases) {
        ParticleSystem& system = AddSystem(settings);
        system.Simulate(seconds);
        EXPECT_EQ(system.ParticleCount(), expected);
    }
}

// Of the three frames of one second, the paused one must not count, so the particle's age is 2.
// Stop ends emission but lets living particles go on.
TEST(ParticleSystem, PausesResumesAndLivesOutAfterAStop) {
    const test::FreshScene fresh;
    ParticleSystem& system =
        AddSystem({.rateOverTime = 0, .bursts = {{0, 1}}, .startLifetime = {3, 3}, .gravityModifier = 1});
    FrameLoop::RunFrame(1);
    system.Pause();
    FrameLoop::RunFrame(1);
    system.Play();
    system.Stop();
    FrameLoop::RunFrame(1);
    ASSERT_EQ(system.ParticleCount(), 1);
    // Two seconds of gravity give 9.81 * 2 * 2 / 2 = 19.62 down. Frames a full second long must
    // still give this exact figure, so the fall cannot depend on the size of the steps.
    EXPECT_LT(Vector3::Distance(system.Particles()[0].position, {0, -19.62f, 10}), 0.01f);

    // Takes the age to 3.1, past the lifetime of 3.
    FrameLoop::RunFrame(1.1);
    EXPECT_FALSE(system.HasLife());
}

// The particle is emitted at x 16 and the system then moves to 48. In world space the particle
// stays behind, in local space it goes along.
TEST(ParticleSystem, DrawsBillboardsThatFollowOnlyInLocalSpace) {
    const test::FreshScene fresh;
    const Stage stage;
    for (const bool worldSpace : {false, true}) {
        ParticleSystem& system = AddSystem({.worldSpace = worldSpace,
                                            .rateOverTime = 0,
                                            .startSpeed = {},
                                            .startSize = {16, 16},
                                            .sizeOverLifetime = AnimationCurve::Constant(0, 1, 0.5f)});
        system.GetComponent<Renderer>()->SetSharedMaterial(&Stage::Solid(Color::Red()));
        // A quad that turned with the system would be seen edge-on after 90 degrees about y. The
        // full square counted below shows that it faces the camera instead.
        system.GetTransform()->SetPositionAndRotation({16, 16, 0}, Quaternion::Euler(30, 90, 0));
        system.Emit(1);
        system.GetTransform()->SetPosition({48, 16, 0});
        Stage::RunFrame();

        EXPECT_THAT(Stage::Pixel(worldSpace ? 16 : 48, 16), LooksLike(Color::Red()));
        // The start size of 16 is halved by the curve to 8.
        EXPECT_EQ(Stage::CountPixels(Color::Red()), 8 * 8);
        system.GetGameObject()->SetActive(false);
    }
}

TEST(ParticleSystem, EachShapeStartsItsParticlesInsideAndHeadsOutAsItSays) {
    const test::FreshScene fresh;
    using Kind = ParticleShape::Kind;
    const Vector3 box(2, 4, 6);
    // Each check gets a particle's starting place and velocity. The small margins allow for
    // rounding.
    const struct {
        ParticleShape shape;
        bool (*isInside)(const Vector3& place, const Vector3& heading);
    } cases[] = {
        {{.kind = Kind::Cone, .radius = 2, .angle = 30},
         [](const Vector3& place, const Vector3& heading) {
             return place.z == 0 && place.Magnitude() <= 2.001f && Vector3::Angle(heading, Vector3::Forward()) <= 30.1f;
         }},
        {{.kind = Kind::Sphere, .radius = 2},
         [](const Vector3& place, const Vector3& heading) {
             return place.Magnitude() <= 2.001f && Vector3::Angle(place, heading) < 0.5f;
         }},
        {{.kind = Kind::Hemisphere, .radius = 2},
         [](const Vector3& place, const Vector3& heading) {
             return place.Magnitude() <= 2.001f && heading.z >= 0 && Vector3::Angle(place, heading) < 0.5f;
         }},
        {{.kind = Kind::Circle, .radius = 2},
         [](const Vector3& place, const Vector3& heading) {
             return place.z == 0 && heading.z == 0 && place.Magnitude() <= 2.001f &&
                    Vector3::Angle(place, heading) < 0.5f;
         }},
        {{.kind = Kind::Box, .boxSize = box},
         [](const Vector3& place, const Vector3& heading) {
             // Half the box on each side of its centre: 1, 2 and 3.
             const Vector3 reach = Vector3::Abs(place);
             return reach.x <= 1 && reach.y <= 2 && reach.z <= 3 && heading == Vector3::Forward();
         }},
        {{.kind = Kind::Sphere, .radius = 1, .scale = {3, 1, 1}},
         [](const Vector3& place, const Vector3& heading) {
             // Undoing the stretch along x must give back a plain sphere of radius 1. Headings
             // follow the unstretched direction, so scale moves the places but does not bend the
             // headings.
             const Vector3 unstretched(place.x / 3, place.y, place.z);
             return unstretched.Magnitude() <= 1.001f && Vector3::Angle(unstretched, heading) < 0.5f;
         }},
    };
    for (const auto& [shape, isInside] : cases) {
        SCOPED_TRACE(static_cast<int>(shape.kind));
        // A speed of exactly 1 makes the velocity a unit vector, so it can stand for the heading.
        ParticleSystem& system = AddSystem({.rateOverTime = 0, .startSpeed = {1, 1}});
        system.settings.shape = shape;
        // No time passes after this, so the positions read below are still the starting ones.
        system.Emit(300);
        ASSERT_EQ(system.ParticleCount(), 300);
        Vector3 reach;
        for (const Particle& particle : system.Particles()) {
            ASSERT_TRUE(isInside(particle.position, particle.velocity))
                << testing::PrintToString(particle.position) << " heading "
                << testing::PrintToString(particle.velocity);
            EXPECT_NEAR(particle.velocity.Magnitude(), 1, 1e-4f);
            // Keeps the farthest reach along each axis. For the box it can come to (1, 2, 3),
            // about 3.74 long, of which more than 3 is required.
            reach = Vector3::Max(reach, Vector3::Abs(particle.position));
        }
        // They fill the shape and do not start in one place.
        EXPECT_GT(reach.Magnitude(), shape.kind == Kind::Box ? 3 : 1.5f);
        system.GetGameObject()->SetActive(false);
    }
}

TEST(ParticleSystem, SlowsByItsSpeedOverLifeAndClearsAtOnce) {
    const test::FreshScene fresh;
    ParticleSystem& system = AddSystem({.rateOverTime = 0,
                                        .bursts = {{0, 2}},
                                        .startSpeed = {10, 10},
                                        .speedOverLifetime = AnimationCurve::Constant(0, 1, 0.5f)});
    system.Simulate(1);
    ASSERT_EQ(system.ParticleCount(), 2);
    // Speed 10 times the constant 0.5 covers 5 in one second.
    EXPECT_NEAR(system.Particles()[0].position.z, 5, 0.01f);
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST(ParticleSystem, TintsByStartAndLifeColourAndShowsTheTileOfItsAge) {
    const test::FreshScene fresh;
    const Stage stage;
    // Only the third tile, the lower left one, is white.
    Texture2D& tiles = *CreateObject<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    // Point filtering keeps neighbouring tiles from blending into each other.
    tiles.SetFilterMode(FilterMode::Point);
    tiles.SetPixels(std::vector<Color>{Color::White(), Color::Black(), Color::Black(), Color::Black()});
    tiles.Apply();
    Gradient toCyan;
    // The tint reaches cyan at half the life and stays there, with full alpha throughout.
    toCyan.SetKeys({{Color::White(), 0}, {Color::Cyan(), 0.5f}}, {{1, 0}, {1, 1}});

    // Four tiles share a life of one second. At 0.6 the tile is number 2 counting from 0, the
    // white one, and yellow times cyan leaves green. At 0.3 it is number 1, which is black
    // whatever the tint.
    const std::pair<float, Color> cases[] = {{0.6f, Color::Green()}, {0.3f, Color::Black()}};
    for (const auto& [age, expected] : cases) {
        ParticleSystem& system = AddSystem({.rateOverTime = 0,
                                            .bursts = {{0, 1}},
                                            .startLifetime = {1, 1},
                                            .startSpeed = {},
                                            .startSize = {16, 16},
                                            .startColor = Color(1, 1, 0),
                                            .colorOverLifetime = toCyan,
                                            .sheet = {.columns = 2, .rows = 2}});
        Material& material = Stage::Solid(Color::White());
        material.SetTexture("_MainTex", &tiles);
        system.GetComponent<Renderer>()->SetSharedMaterial(&material);
        system.GetTransform()->SetPosition({32, 32, 0});
        system.Simulate(age);
        Stage::RunFrame();
        Stage::Screenshot(age > 0.5f ? "particle-tile-lit" : "particle-tile-dark");
        EXPECT_THAT(Stage::Pixel(32, 32), LooksLike(expected)) << "at the age " << age;
        // The background is black as well, so a black tile makes all 64 by 64 pixels match.
        EXPECT_EQ(Stage::CountPixels(expected), expected == Color::Black() ? 64 * 64 : 16 * 16);
        system.GetGameObject()->SetActive(false);
    }
}

TEST(ParticleSystem, ASteadyStreamAllocatesNothing) {
    const test::FreshScene fresh;
    const Stage stage;
    ParticleSystem& system = AddSystem({.rateOverTime = 60, .startLifetime = {1, 1}, .startSpeed = {10, 10}});
    system.GetComponent<Renderer>()->SetSharedMaterial(&Stage::Solid(Color::Red()));
    system.GetTransform()->SetPosition({32, 32, 0});
    // Particles live one second, so after this warm-up as many die as are born and storage no
    // longer has to grow.
    for (int frame = 0; frame < 90; ++frame) {
        Stage::RunFrame();
    }
    // The engine reads what memory the system has left once a second, and that reading allocates. Counting starts
    // just after one, which a low reading makes known.
    bool looked = false;
    // Kept in a variable so that the same delegate can be taken off again below.
    const Action<> look([&looked] { looked = true; });
    Application::LowMemory += look;
    // Zero available memory makes the next reading count as low, which raises LowMemory and ends
    // the loop.
    Settings::Set("device.availableMemorySize", 0);
    for (int frame = 0; frame <= 60 && !looked; ++frame) {
        Stage::RunFrame();
    }
    Application::LowMemory -= look;
    // Takes the override away again before counting starts, so that neither this call nor later
    // tests are affected.
    Settings::Set("device.availableMemorySize", nullptr);
    ASSERT_TRUE(looked);
    // Declared last, after all the preparation, so that only the frames below are counted.
    const test::AllocationCounter allocations;
    for (int frame = 0; frame < 30; ++frame) {
        Stage::RunFrame();
    }
    EXPECT_EQ(allocations.Count(), 0);
    // Shows that the stream was really being drawn, since an idle system would allocate nothing
    // either.
    EXPECT_GT(Stage::CountPixels(Color::Red()), 0);
}

TEST(ParticleSystem, AScriptSetsItUpAndRunsIt) {
    const test::FreshScene fresh;
    // The cap of 4 cuts the default burst short. Simulate leaves the system paused until Play.
    // Stop with both flags set removes the living particles too, unlike the plain Stop, which lets
    // them live out.
    test::LuaSnippets().Run(R"(
        local system = Engine.GameObject.New("Sparks"):AddComponent(Engine.ParticleSystem)
        system.settings.rateOverTime = 0
        system.settings.maxParticles = 4
        system.settings.bursts = {Engine.ParticleBurst.New()}
        system:Simulate(0.5)
        assert(system.particleCount == 4 and system.isPaused, system.particleCount)
        system:Play()
        assert(system.isPlaying)
        system:Stop(true, true)
        assert(system.isStopped and system.particleCount == 0))");
}

TEST(ParticleSheet, PlaysRowByRowFromTheTopLeft) {
    const test::FreshScene fresh;
    // With two cycles the four tiles play twice in a life. At 0.4 that is 0.8 of the first pass,
    // tile 3 at the lower right; at 0.65 it is 0.3 of the second, tile 1 at the upper right. Each
    // result holds the tile's lower left corner, then its upper right, with v pointing up.
    const ParticleSheet sheet = {.columns = 2, .rows = 2, .cycles = 2};
    EXPECT_EQ(sheet.UvAt(0), Vector4(0, 0.5f, 0.5f, 1));
    EXPECT_EQ(sheet.UvAt(0.4f), Vector4(0.5f, 0, 1, 0.5f));
    EXPECT_EQ(sheet.UvAt(0.65f), Vector4(0.5f, 0.5f, 1, 1));
}

}  // namespace
}  // namespace test

#include "engine/particles/ParticleSystem.h"

#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "tests/engine/graphics/support/Stage.h"

namespace test {
namespace {

using namespace engine;

/// All its particles fly from the origin along z.
ParticleSystem& AddSystem(ParticleSettings settings) {
    ParticleSystem& system = *GameObject::Create()->AddComponent<ParticleSystem>();
    system.settings = std::move(settings);
    system.settings.shape = {.radius = 0, .angle = 0};
    system.Stop();
    system.Play();
    return system;
}

TEST(ParticleSystem, EmitsByRateAndBurstUpToItsCap) {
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

TEST(ParticleSystem, PausesResumesAndLivesOutAfterAStop) {
    ParticleSystem& system =
        AddSystem({.rateOverTime = 0, .bursts = {{0, 1}}, .startLifetime = {3, 3}, .gravityModifier = 1});
    FrameLoop::RunFrame(1);
    system.Pause();
    FrameLoop::RunFrame(1);
    system.Play();
    system.Stop();
    FrameLoop::RunFrame(1);
    ASSERT_EQ(system.ParticleCount(), 1);
    EXPECT_LT(Vector3::Distance(system.Particles()[0].position, {0, -19.62f, 10}), 0.01f);

    FrameLoop::RunFrame(1.1);
    EXPECT_FALSE(system.HasLife());
}

TEST(ParticleSystem, DrawsBillboardsThatFollowOnlyInLocalSpace) {
    const Stage stage;
    for (const bool worldSpace : {false, true}) {
        ParticleSystem& system = AddSystem({.worldSpace = worldSpace,
                                            .rateOverTime = 0,
                                            .startSpeed = {},
                                            .startSize = {16, 16},
                                            .sizeOverLifetime = AnimationCurve::Constant(0, 1, 0.5f)});
        system.GetComponent<Renderer>()->SetSharedMaterial(&Stage::Solid(Color::Red()));
        system.GetTransform()->SetPositionAndRotation({16, 16, 0}, Quaternion::Euler(30, 90, 0));
        system.Emit(1);
        system.GetTransform()->SetPosition({48, 16, 0});
        Stage::RunFrame();

        EXPECT_THAT(Stage::Pixel(worldSpace ? 16 : 48, 16), LooksLike(Color::Red()));
        EXPECT_EQ(Stage::CountPixels(Color::Red()), 8 * 8);
        system.GetGameObject()->SetActive(false);
    }
}

TEST(ParticleSheet, PlaysRowByRowFromTheTopLeft) {
    const ParticleSheet sheet = {.columns = 2, .rows = 2, .cycles = 2};
    EXPECT_EQ(sheet.UvAt(0), Vector4(0, 0.5f, 0.5f, 1));
    EXPECT_EQ(sheet.UvAt(0.4f), Vector4(0.5f, 0, 1, 0.5f));
    EXPECT_EQ(sheet.UvAt(0.65f), Vector4(0.5f, 0.5f, 1, 1));
}

}  // namespace
}  // namespace test

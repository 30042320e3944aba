/*
 * Checks three components that steer or watch a particle system: a field of particles streaming
 * around its object, a pull towards a target, and a spawn on entering a trigger. Each test
 * configures a system that emits nothing by itself while its object is inactive, activates it, and
 * steps frames of a sixtieth of a second. Expected positions are worked out per frame, so they
 * depend on that fixed step.
 */
#include "engine/canvas/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "render/effects/fx/MWParticleCollider.h"
#include "render/effects/fx/SpaceParticles.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <cmath>
#include <limits>

namespace {

using namespace engine;

class ParticleEffectsTest : public test::FreshSceneTest, public test::Stage {
protected:
    /// A system that emits nothing of its own.
    static ParticleSystem& Quiet(std::string name) {
        const Handle<GameObject> object = GameObject::Create(std::move(name));
        // The object stays inactive so that the caller can add a component and set its fields
        // before anything is enabled. The caller has to activate it.
        object->SetActive(false);
        ParticleSystem& system = *object->AddComponent<ParticleSystem>();
        // World space lets the tests compare particle positions directly with world coordinates.
        system.settings.worldSpace = true;
        system.settings.emissionEnabled = false;
        system.settings.maxParticles = 50;
        return system;
    }
};

TEST_F(ParticleEffectsTest, SpaceParticlesStreamPastAndAreBornAgainOnTheEdge) {
    ParticleSystem& system = Quiet("Space");
    SpaceParticles& space = *system.GetGameObject()->AddComponent<SpaceParticles>();
    space.maxParticles = 20;
    space.range = 100;
    space.distanceSpawn = 0.9f;
    space.distanceFade = 0.9f;
    space.maxParticleDriftSpeed = 0;
    system.GetGameObject()->SetActive(true);
    RunFrame();
    ASSERT_EQ(system.ParticleCount(), 20);
    std::vector<Particle> before(system.Particles().begin(), system.Particles().end());
    for (const Particle& particle : before) {
        // Particles are born within 0.9 of the range of 100, that is 90, and may have moved for
        // one frame at 100 units a second, about 1.67 more.
        EXPECT_LE(particle.position.Magnitude(), 90 + 100 / 60.0f + 1e-3f);
        // With an endless lifetime a particle does not expire; leaving the range is what gets it
        // replaced.
        EXPECT_TRUE(std::isinf(particle.lifetime));
        EXPECT_FLOAT_EQ(particle.color.a, 1);
    }

    RunFrame();
    // The comparison by index relies on no particle being replaced or reordered in this frame.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(system.Particles()[i].position.z, before[i].position.z - 100 / 60.0f, 1e-3f);
        EXPECT_NEAR(system.Particles()[i].position.x, before[i].position.x, 1e-4f);
    }

    // The fade starts at the spawn distance: within it a particle is opaque, beyond it clear.
    std::vector<Particle> placed(2, before[0]);
    placed[0].position = {0, 50, 0};
    // 95 lies past the fade distance of 90 but inside the range of 100, so the particle turns
    // clear without being born again.
    placed[1].position = {0, 95, 0};
    system.SetParticles(placed);
    RunFrame();
    ASSERT_EQ(system.ParticleCount(), 2);
    EXPECT_FLOAT_EQ(system.Particles()[0].color.a, 1);
    EXPECT_FLOAT_EQ(system.Particles()[1].color.a, 0);

    // Moved far away, every particle falls out of range and is born again on the edge.
    system.GetTransform()->SetPosition({1000, 0, 0});
    // The old places are some 900 units or more from the new centre, far beyond the range of 100.
    // New ones appear at 0.9 * 100 = 90, give or take a frame of movement.
    RunFrame();
    for (const Particle& particle : system.Particles()) {
        EXPECT_NEAR(Vector3::Distance(particle.position, {1000, 0, 0}), 90, 100 / 60.0f + 1e-2f);
    }
}

TEST_F(ParticleEffectsTest, ParticlesArePulledOntoTheirTargetByAFractionAFrame) {
    const Handle<RectTransform> target = GameObject::Create("Target")->AddComponent<RectTransform>();
    target->SetPosition({10, 20, 0});
    const struct {
        float speed;
        float left;  ///< Of the way to the target, after a frame.
    } kSpeeds[] = {{1, 0}, {0, 1}, {0.25f, 0.75f}};
    // The particle starts at the origin. A speed of 0.25 leaves 0.75 of the way, so after one
    // frame it is at (2.5, 5); 1 lands on the target and 0 does not move.
    for (const auto& row : kSpeeds) {
        SCOPED_TRACE(row.speed);
        ParticleSystem& system = Quiet("Pulled");
        ParticalMove& move = *system.GetGameObject()->AddComponent<ParticalMove>();
        move.target = target;
        move.speed = row.speed;
        system.GetGameObject()->SetActive(true);
        Particle particle;
        particle.lifetime = 100;
        system.Emit(particle);
        system.Play();
        RunFrame();
        ASSERT_EQ(system.ParticleCount(), 1);
        const Vector3 at = system.Particles()[0].position;
        EXPECT_NEAR(at.x, 10 * (1 - row.left), 1e-4f);
        EXPECT_NEAR(at.y, 20 * (1 - row.left), 1e-4f);
        DestroyImmediate(system.GetGameObject());
    }
}

TEST_F(ParticleEffectsTest, AParticleEnteringATriggerSpawnsAnObjectThereOnce) {
    ParticleSystem& system = Quiet("Sparks");
    const Handle<GameObject> wall = GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({10, 0, 0});
    BoxCollider& box = *wall->AddComponent<BoxCollider>();
    box.SetTrigger(true);
    // Centred on x = 10, the box covers x from 9 to 11. At 60 units a second the flying particle
    // advances one unit a frame.
    box.SetSize({2, 2, 2});
    system.settings.trigger.enabled = true;
    system.settings.trigger.colliders = {&box};
    const Handle<GameObject> mark = GameObject::Create("Mark");
    mark->SetActive(false);
    MWParticleCollider& collider = *system.GetGameObject()->AddComponent<MWParticleCollider>();
    collider.particle = mark;
    system.GetGameObject()->SetActive(true);
    Particle flying;
    flying.lifetime = std::numeric_limits<float>::infinity();
    flying.velocity = {60, 0, 0};  // Into the box in the ninth frame, out of it in the eleventh.
    system.Emit(flying);
    // The second particle rests at the origin, outside the box, and must not spawn anything.
    Particle still = flying;
    still.velocity = {};
    system.Emit(still);

    int spawned = 0;
    Handle<GameObject> made;
    for (int frame = 0; frame < 20; ++frame) {
        RunFrame();
        // The count starts afresh each frame, so the value left after the loop is that of the last
        // frame. By then the particle has crossed and left the box, which shows that staying
        // inside and leaving add no further clones.
        spawned = 0;
        for (const Handle<Object>& object : FindAllObjects(ClassOf<GameObject>())) {
            if (object->Name() == "Mark(Clone)") {
                ++spawned;
                made = object.As<GameObject>();
            }
        }
        // After eight frames the particle is at x = 8, still short of the box. The frame in which
        // it touches the face at x = 9 is left unchecked.
        if (frame < 8) {
            EXPECT_EQ(spawned, 0) << frame;
        }
    }
    EXPECT_EQ(spawned, 1);
    ASSERT_TRUE(made);
    EXPECT_NEAR(made->GetTransform()->Position().x, 9, 1.01f);
}

}  // namespace

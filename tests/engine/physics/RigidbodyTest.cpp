/*
 * Drops, pushes and turns bodies and compares where they end up with simple mechanics. Tests that
 * need exact speeds call Physics::Simulate with a chosen step, while those about resting and
 * falling go through Wait, which drives the frame loop as a running program would. Most exact
 * cases use a floating body, free of gravity and angular drag, so that the force under test is the
 * sole cause of motion.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/base/Error.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/physics/support/FreshPhysics.h"
#include "tests/engine/physics/support/Props.h"

namespace engine {
namespace {

using test::AddCollider;

// The collider is there before the Rigidbody is added. The word `template` is required because the
// type before it depends on T.
template <class T = BoxCollider>
Handle<Rigidbody> AddBody(const Vector3& position, int layer = 0) {
    return AddCollider<T>(position, layer)->GetGameObject()->template AddComponent<Rigidbody>();
}

// Sits at the origin with a unit box. Without gravity or angular drag, a speed stays what a force
// or impulse made it, so tests can compare it closely.
Handle<Rigidbody> AddFloatingBody(float mass) {
    const Handle<Rigidbody> body = AddBody({});
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    body->SetMass(mass);
    return body;
}

void Wait(float seconds) {
    // 8 seconds make 400 frames. Rounding matters, as dividing by 0.02f may land just under a
    // whole number and lose a frame.
    for (int frame = 0; frame < Mathf::RoundToInt(seconds / 0.02f); ++frame) {
        FrameLoop::RunFrame(0.02);
    }
}

TEST(Rigidbody, DroppedShapesComeToRestOnBoxesAndMeshes) {
    const test::FreshPhysics fresh;
    // The box's top and the mesh plane beside it are both at height 0, so one expected height
    // serves for all the bodies.
    test::AddBox({0, -0.5f, 0}, {20, 1, 4});
    const auto ground = AddCollider<MeshCollider>({0, 0, 20});
    ground->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Plane));
    ground->GetTransform()->SetLocalScale({2, 1, 2});

    std::vector<Handle<Rigidbody>> bodies;
    for (const float z : {0.3f, 20.3f}) {
        bodies.push_back(AddBody({-3.2f, 3, z}));
        bodies.back()->SetRotation(Quaternion::Euler(10, 20, 5));
        bodies.push_back(AddBody<SphereCollider>({0.7f, 3, z}));
        bodies.push_back(AddBody<MeshCollider>({3.2f, 3, z}));
        bodies.back()->GetComponent<MeshCollider>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Cube));
    }
    Wait(8);
    // Index 4 is the sphere over the mesh ground, the second of the second group of three. It was
    // dropped straight down, so any sideways move would come from the edges between triangles.
    EXPECT_THAT(bodies[4]->Position(), IsNear(Vector3(0.7f, 0.5f, 20.3f), 0.01f)) << "kicked by a seam";
    for (const Handle<Rigidbody> body : bodies) {
        SCOPED_TRACE(testing::PrintToString(body->Position()));
        // All the shapes are one unit across, so whichever face a cube lands on, its centre rests
        // at 0.5.
        EXPECT_NEAR(body->Position().y, 0.5f, 0.01f);
        EXPECT_TRUE(body->IsSleeping());
    }
}

TEST(Rigidbody, ASleeperFallsWhenItsSupportGoes) {
    const test::FreshPhysics fresh;
    const auto upper = test::AddFloor(10);
    test::AddFloor(5, 9);
    const auto lower = test::AddFloor(0);
    const Handle<Rigidbody> body = AddBody({0, 10.5f, 0}, 8);
    // Waits before it looks, so each call below also moves time on by 5 seconds. The body must be
    // asleep as well as in place, which means every later change has to wake it first.
    const auto restsAt = [&](float height) {
        Wait(5);
        return body->IsSleeping() && Mathf::Abs(body->Position().y - 0.5f - height) < 0.01f;
    };
    EXPECT_TRUE(restsAt(10));
    upper->SetEnabled(false);
    EXPECT_TRUE(restsAt(5));
    // The floor is on layer 9 and the body on 8. The support is lost though neither object was
    // touched.
    Physics::IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(restsAt(0));
    lower->GetTransform()->Translate({0, -2, 0});
    EXPECT_TRUE(restsAt(-2));
    // Lifts the sleeping body from y = -1.5 to 0 and to the side. It has to wake and fall again,
    // though the floor did not change.
    body->SetPosition({7, 0, 0});
    EXPECT_TRUE(restsAt(-2));
    EXPECT_NEAR(body->Position().x, 7, 0.05f);
}

TEST(Rigidbody, EachForceModeGivesItsSpeed) {
    const test::FreshPhysics fresh;
    const Handle<Rigidbody> body = AddFloatingBody(4);
    // A unit cube's moment of inertia is a sixth of its mass.
    const struct {
        // Expected values for mass 4 and moment 4/6. Force: 8 / 4 * 0.5 s = 1, and as torque 8 /
        // (4/6) * 0.5 = 6. Impulse leaves out the time, giving 2 and 12. Acceleration leaves out
        // the mass, giving 4 and 4. VelocityChange leaves out both.
        ForceMode mode;
        float speed;
        float spin;
    } cases[] = {{ForceMode::Force, 1, 6},
                 {ForceMode::Acceleration, 4, 4},
                 {ForceMode::Impulse, 2, 12},
                 {ForceMode::VelocityChange, 8, 8}};
    for (const auto& row : cases) {
        // Sleeping clears the speed of the previous row, which would otherwise add to this one.
        body->Sleep();
        body->AddForce({8, 0, 0}, row.mode);
        body->AddTorque({0, 8, 0}, row.mode);
        Physics::Simulate(0.5f);
        // The second step shows that a force lasts for one step: if it acted again, the first row
        // would reach 2 rather than 1.
        Physics::Simulate(0.5f);
        EXPECT_THAT(body->Velocity(), IsNear(Vector3(row.speed, 0, 0)));
        EXPECT_THAT(body->AngularVelocity(), IsNear(Vector3(0, row.spin, 0)));
    }
    EXPECT_THROW(body->AddForce({Mathf::kNaN, 0, 0}), Error);
    EXPECT_THROW(body->SetMass(0), Error);
}

TEST(Rigidbody, TurnsAboutTheCentreOfItsColliders) {
    const test::FreshPhysics fresh;
    const Handle<Rigidbody> body = AddFloatingBody(2);
    const auto arm = test::AddBox({2, 0, 0}, {1, 1, 1});
    arm->GetTransform()->SetParent(body->GetTransform());
    // The mass of 2 is shared by two equal cubes at x = 0 and 2, so the centre is halfway. It has
    // to be right at once, with no step after the parenting.
    EXPECT_THAT(body->WorldCenterOfMass(), IsNear(Vector3(1, 0, 0)));

    // About y, each cube has 1/6 of its own and 1 from its distance.
    body->AddForceAtPosition({0, 0, 7}, {0, 0, 0}, ForceMode::Impulse);
    // The moment is 2 * (1/6 + 1) = 7/3. An impulse of 7, one unit from the centre, gives 7 /
    // (7/3) = 3, without waiting for a step.
    EXPECT_THAT(body->AngularVelocity(), IsNear(Vector3(0, 3, 0)));
    // The centre moves at 7 / 2 = 3.5, and a spin of 3 at distance 1 adds 3.
    EXPECT_THAT(body->GetPointVelocity({}), IsNear(Vector3(0, 0, 6.5f)));
    // At 3 radians a second this is a quarter turn. The centre goes straight on along z while the
    // body's origin swings round from one unit left of it to one unit ahead.
    Physics::Simulate(Mathf::kPi / 6);
    EXPECT_THAT(body->Position(), IsNear(Vector3(1, 0, 3.5f * Mathf::kPi / 6 + 1)));

    // Losing a collider moves the centre back to the body's own position but must not change its
    // speed.
    DestroyImmediate(arm);
    EXPECT_THAT(body->WorldCenterOfMass(), IsNear(body->Position()));
    EXPECT_THAT(body->Velocity(), IsNear(Vector3(0, 0, 3.5f)));
}

TEST(Rigidbody, AFrozenBodyIsPushedButNotTurned) {
    const test::FreshPhysics fresh;
    const Handle<Rigidbody> body = AddFloatingBody(2);
    // The impulse acts one unit from the centre and would spin a free body. With rotation frozen,
    // just the push of 4 / 2 = 2 is left.
    body->SetFreezeRotation(true);
    body->AddForceAtPosition({0, 0, 4}, {1, 0, 0}, ForceMode::Impulse);
    Physics::Simulate(0.5f);
    EXPECT_THAT(body->Velocity(), IsNear(Vector3(0, 0, 2)));
    EXPECT_THAT(body->AngularVelocity(), IsNear(Vector3::Zero()));
    EXPECT_THAT(body->Rotation(), IsNear(Quaternion::Identity()));
}

TEST(Rigidbody, DragSlowsItAndBeingKinematicStopsIt) {
    const test::FreshPhysics fresh;
    const Handle<Rigidbody> body = AddFloatingBody(3);
    body->SetDrag(2);
    body->SetVelocity({10, 0, 0});
    Physics::Simulate(1);
    // Drag decays the speed exponentially: 10 * e^-2 is about 1.35. Subtracting drag times time in
    // this one long step would turn the body round.
    EXPECT_NEAR(body->Velocity().x, 10 * std::exp(-2.0), 1e-3);

    // It still has speed from before, and now gets gravity and an impulse too. None of these may
    // move it, so the position is compared exactly.
    body->SetKinematic(true);
    body->SetUseGravity(true);
    body->AddForce({5, 0, 0}, ForceMode::Impulse);
    const Vector3 position = body->Position();
    Physics::Simulate(1);
    EXPECT_EQ(body->Position(), position);
}

TEST(Rigidbody, AKinematicBodyPushesOthersAside) {
    const test::FreshPhysics fresh;
    const Handle<Rigidbody> crate = AddFloatingBody(1);
    const Handle<Rigidbody> pusher = AddBody<CapsuleCollider>({-1.5f, 0, 0});
    pusher->SetKinematic(true);
    crate->Sleep();
    for (int step = 0; step < 100; ++step) {
        // The pusher is moved through its transform and is given no velocity. It travels from -1.5
        // to 0.5, so its front ends at 1 and the crate, half a unit deep, has to be near 1.5. The
        // crate was asleep and must be woken by the contact.
        pusher->GetTransform()->Translate({0.02f, 0, 0});
        Physics::Simulate(0.02f);
    }
    EXPECT_GT(crate->Position().x, 1.4f);
}

TEST(Rigidbody, AChildBodyMovesOnItsOwn) {
    const test::FreshPhysics fresh;
    const Handle<Rigidbody> child = AddFloatingBody(1);
    const Handle<Rigidbody> parent = AddBody({5, 0, 0});
    child->GetTransform()->SetParent(parent->GetTransform());
    Wait(3);
    // Three seconds of falling are about 44 units. The child has its own body and no gravity, so
    // its parent's fall must not carry it along.
    EXPECT_LT(parent->Position().y, -40);
    EXPECT_THAT(child->Position(), IsNear(Vector3::Zero()));
}

TEST(Rigidbody, ManualSimulationTakesOverFromTheFrameLoop) {
    const test::FreshPhysics fresh;
    const Handle<Rigidbody> body = AddBody({});
    Physics::SetAutoSimulation(false);
    Wait(1);
    EXPECT_EQ(body->Position(), Vector3::Zero());
    Physics::Simulate(0.3f);
    // A single step of 0.3 seconds adds gravity once, for the whole step.
    EXPECT_NEAR(body->Velocity().y, -9.81f * 0.3f, 1e-4);
    EXPECT_THROW(Physics::Simulate(-1), Error);
}

}  // namespace
}  // namespace engine

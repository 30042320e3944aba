/*
 * Checks which trigger and collision messages reach listeners, in what order and with what
 * contents. A Recorder is attached to an object by Listen and adds a letter for each message, so a
 * whole history can be compared as one string such as "ESX". Step advances physics by fixed
 * amounts, and the letters are read afterwards.
 */
#include <functional>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/physics/support/FreshPhysics.h"
#include "tests/engine/physics/support/Props.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using test::AddBox;

/// Writes down what it hears: E, S and X for triggers, e, s and x for collisions.
class Recorder : public Component, public ITriggerListener, public ICollisionListener {
    BRASK_CLASS(Recorder, Component)

public:
    std::string heard;
    Handle<Collider> other;
    // Kept as a copy, so the contacts and speeds can be examined after the step has ended.
    Collision firstCollision;
    // Does nothing by default, as calling an empty std::function would throw.
    std::function<void()> onEnter = [] {};

    void OnTriggerEnter(Collider& collider) override {
        heard += 'E';
        other = &collider;
        // Comes last because the callback may destroy the object this component belongs to.
        onEnter();
    }
    void OnTriggerStay(Collider&) override { heard += 'S'; }
    void OnTriggerExit(Collider&) override { heard += 'X'; }
    void OnCollisionEnter(const Collision& collision) override {
        heard += 'e';
        firstCollision = collision;
    }
    void OnCollisionStay(const Collision&) override { heard += 's'; }
    void OnCollisionExit(const Collision&) override { heard += 'x'; }
};

void Recorder::Describe(ClassBuilder<Recorder>&) {}

Handle<Recorder> Listen(Component* at) {
    return at->GetGameObject()->AddComponent<Recorder>();
}

Handle<Collider> AddTrigger(const Vector3& center = {}, int layer = 0) {
    const auto trigger = AddBox(center, Vector3::One(), layer);
    trigger->SetTrigger(true);
    return trigger;
}

// Gives the collider a body that gravity and contacts don't move, which is enough to count as a
// mover for triggers.
Handle<Collider> Kinematic(Handle<Collider> collider) {
    collider->GetGameObject()->AddComponent<Rigidbody>()->SetKinematic(true);
    return collider;
}

void Step(int count = 1) {
    for (int step = 0; step < count; ++step) {
        Physics::Simulate(0.02f);
    }
}

TEST(Touches, AWalkerEntersStaysAndLeaves) {
    const test::FreshPhysics fresh;
    const auto zone = AddTrigger();
    const auto walker = test::AddCollider<CharacterController>({-2.4f, 0, 0});
    const auto atZone = Listen(zone);
    const auto atWalker = Listen(walker);
    FrameLoop::RunFrame(0.01);
    for (int frame = 0; frame < 5; ++frame) {
        // The zone reaches from -0.5 to 0.5. The walker stops at -1.4, -0.4, 0.6, 1.6 and 2.6, and
        // overlaps it at the second and third stop: one enter, one stay, then the exit. It has no
        // Rigidbody, so the controller itself counts as a mover.
        walker->GetTransform()->Translate({1, 0, 0});
        FrameLoop::RunFrame(0.02);
    }
    EXPECT_EQ(atZone->heard, "ESX");
    EXPECT_EQ(atWalker->heard, "ESX");
    EXPECT_EQ(atZone->other, walker);
    EXPECT_EQ(atWalker->other, zone);
}

TEST(Touches, KinematicTriggersMeetAgainAfterReactivation) {
    const test::FreshPhysics fresh;
    const auto piece = Kinematic(AddTrigger());
    const auto heard = Listen(Kinematic(AddTrigger({0.9f, 0, 0})));
    Step(2);
    // Switching off and on between steps must start the meeting afresh with a second E. Neither
    // this nor the destruction further down sends an X.
    piece->GetGameObject()->SetActive(false);
    piece->GetGameObject()->SetActive(true);
    Step(2);
    DestroyImmediate(piece->GetGameObject());
    Step();
    EXPECT_EQ(heard->heard, "ESES");
}

TEST(Touches, NeedAMoverATriggerAndLayersThatMeet) {
    const test::FreshPhysics fresh;
    // Neither of these has a body, so the trigger stays silent.
    const auto still = Listen(AddTrigger());
    AddBox({}, Vector3::One());

    // Two kinematic solids don't report each other, and the trigger in the same place is on a
    // layer that is ignored.
    const auto solid = Listen(Kinematic(AddBox({10, 0, 0}, Vector3::One())));
    Kinematic(AddBox({10, 0, 0}, Vector3::One()));
    AddTrigger({10, 0, 0}, 9);
    Physics::IgnoreLayerCollision(0, 9);

    const auto whole = Listen(Kinematic(AddBox({20, 0, 0}, Vector3::One())));
    // The trigger becomes part of the body that listens, and a body doesn't meet its own
    // colliders.
    AddTrigger({20, 0, 0})->GetTransform()->SetParent(whole->GetTransform());
    Step();
    EXPECT_EQ(still->heard + solid->heard + whole->heard, "");

    // The layers are named in the opposite order to the call above, since the rule holds for the
    // pair.
    Physics::IgnoreLayerCollision(9, 0, false);
    // The new box has no body and isn't a trigger. It meets the child trigger, and the message
    // goes to the listener on the parent that holds the body.
    AddBox({20, 0, 0}, Vector3::One());
    Step();
    EXPECT_EQ(solid->heard, "E");
    EXPECT_EQ(whole->heard, "E");
}

TEST(Touches, ACollisionTellsBothSidesWhereAndHowFast) {
    const test::FreshPhysics fresh;
    const auto floor = test::AddFloor();
    const auto head = AddBox({0, 3.5f, 0}, Vector3::One());
    const auto foot = AddBox({0, 1.5f, 0}, Vector3::One());
    // Head and foot form one body whose listener sits on the head, while it is the foot that
    // lands.
    foot->GetTransform()->SetParent(head->GetTransform());
    const auto body = head->GetGameObject()->AddComponent<Rigidbody>();
    const auto atFloor = Listen(floor);
    const auto atBody = Listen(body);
    Step(200);
    // Throws the resting body up to end the contact, which gives the final x.
    body->SetVelocity({0, 9, 0});
    Step(10);
    EXPECT_THAT(atFloor->heard, testing::MatchesRegex("es+x"));
    EXPECT_EQ(atBody->heard, atFloor->heard);

    const Collision& seen = atFloor->firstCollision;
    EXPECT_EQ(seen.collider, foot);
    EXPECT_EQ(seen.GetGameObject(), body->GetGameObject());
    // The foot falls 1 unit, so it lands at the square root of 2 * 9.81, about 4.43. One step adds
    // about 0.2 to the speed, hence the tolerance.
    EXPECT_THAT(seen.relativeVelocity, IsNear(Vector3(0, -Mathf::Sqrt(2 * 9.81f), 0), 0.2f));
    EXPECT_EQ(atBody->firstCollision.relativeVelocity, -seen.relativeVelocity);
    EXPECT_NEAR(seen.contacts.at(0).point.y, 0, 0.1f);
    // Normals point towards the side that is told: down for the floor, up for the body.
    EXPECT_THAT(seen.contacts.at(0).normal, IsNear(Vector3::Down()));
    EXPECT_THAT(atBody->firstCollision.contacts.at(0).normal, IsNear(Vector3::Up()));
}

TEST(Touches, ListenersMayDestroyAnythingButNotSimulate) {
    const test::FreshPhysics fresh;
    const auto coin = Listen(AddTrigger());
    const auto walker = Listen(Kinematic(AddBox({}, Vector3::One())));
    const auto later = Listen(AddTrigger());
    // Destroys a trigger whose own meeting is still to be reported, and then the very object whose
    // callback is running.
    coin->onEnter = [&] {
        DestroyImmediate(later->GetGameObject());
        DestroyImmediate(coin->GetGameObject());
    };
    walker->onEnter = [] { Physics::Simulate(1); };
    const test::LogCapture log;
    Step(2);
    // The meeting with `later` brings no second E, as that trigger is gone before its turn. The
    // nested Simulate is refused with a logged error, and the outer step carries on.
    EXPECT_EQ(walker->heard, "E");
    EXPECT_TRUE(log.Contains("cannot be simulated from inside"));
}

}  // namespace
}  // namespace engine

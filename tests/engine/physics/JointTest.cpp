/*
 * Hangs a bar by a CharacterJoint from a kinematic post, or from the world, runs frames of 0.02
 * seconds and checks where the anchor, the swing and the twist end up. Each Hinge builds its own
 * pair of bodies and destroys them when it leaves scope, so cases in a loop do not touch each
 * other. FreshPhysics is declared first in each test and so outlives the hinges.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/base/Error.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/physics/support/FreshPhysics.h"
#include "tests/engine/physics/support/Props.h"

namespace engine {
namespace {

// Rounds to whole frames, so 3 seconds are 150 and half a second 25; cutting off instead could
// lose a frame to float division.
void Wait(float seconds) {
    for (int frame = 0; frame < Mathf::RoundToInt(seconds / 0.02f); ++frame) {
        FrameLoop::RunFrame(0.02);
    }
}

Handle<Rigidbody> AddBar(const Vector3& position, bool isKinematic = false) {
    const auto box = test::AddBox(position, {1, 0.2f, 0.2f});
    const Handle<Rigidbody> body = box->GetGameObject()->AddComponent<Rigidbody>();
    body->SetKinematic(isKinematic);
    return body;
}

/// A bar from x = 0 to 1 hung at its left end from a kinematic post that stands clear of it, twisting about x.
struct Hinge {
    // The post covers x from -2 to -1 and the bar 0 to 1. The gap of 1 keeps contact between them
    // out of the results.
    Handle<Rigidbody> post = AddBar({-1.5f, 5, 0}, /*isKinematic=*/true);
    Handle<Rigidbody> bar = AddBar({0.5f, 5, 0});
    Handle<CharacterJoint> joint;

    explicit Hinge(bool connect = true) {
        joint = bar->GetGameObject()->AddComponent<CharacterJoint>();
        // The anchor is in the bar's own space: half a unit left of its centre at 0.5 is the world
        // point (0, 5, 0) that the tests look for.
        joint->SetAnchor({-0.5f, 0, 0});
        if (connect) {
            joint->SetConnectedBody(post);
        }
    }
    // The bar carries the joint, so it goes before the post the joint is connected to.
    ~Hinge() {
        DestroyImmediate(bar->GetGameObject());
        DestroyImmediate(post->GetGameObject());
    }
};

TEST(CharacterJoint, HoldsItsBodyAtTheAnchorUnderGravity) {
    const test::FreshPhysics fresh;
    for (const bool connect : {true, false}) {
        SCOPED_TRACE(connect ? "to a kinematic body" : "to the world");
        Hinge hinge(connect);
        Wait(3);
        EXPECT_THAT(hinge.joint->WorldAnchor(), IsNear(Vector3(0, 5, 0), 0.02f));
        EXPECT_THAT(hinge.joint->ConnectedWorldAnchor(), IsNear(Vector3(0, 5, 0), 1e-4f));
        // A free bar would have fallen 44 units by now; the swing limit of 40 degrees holds it up.
        EXPECT_GT(hinge.bar->Position().y, 4.6f);
        EXPECT_LT(hinge.joint->SwingAngle(), 40 + 3);
        EXPECT_GT(hinge.joint->SwingAngle(), 40 - 3);
    }
}

TEST(CharacterJoint, KeepsTheTwistBetweenItsLimits) {
    const test::FreshPhysics fresh;
    struct Case {
        float low, high, spin, expected;
    };
    for (const auto& [low, high, spin, expected] :
         {Case{-20, 70, 5, 70}, Case{-20, 70, -5, -20}, Case{10, 50, 5, 50}, Case{10, 50, -5, 10}}) {
        SCOPED_TRACE(testing::Message() << low << " to " << high << ", spun " << spin);
        Hinge hinge;
        hinge.bar->SetUseGravity(false);
        hinge.joint->SetTwistLimits(low, high);
        for (int frame = 0; frame < 100; ++frame) {
            // Set again before each frame, so the bar keeps pushing against the limit instead of
            // coming to rest after the first contact.
            hinge.bar->SetAngularVelocity({spin, 0, 0});
            FrameLoop::RunFrame(0.02);
        }
        EXPECT_NEAR(hinge.joint->TwistAngle(), expected, 4);
        EXPECT_LT(hinge.joint->SwingAngle(), 2);
    }
}

TEST(CharacterJoint, ProjectionPutsAStrayBodyBackOnItsLimits) {
    const test::FreshPhysics fresh;
    for (const bool project : {false, true}) {
        SCOPED_TRACE(project ? "projected" : "left to the solver");
        Hinge hinge;
        hinge.bar->SetUseGravity(false);
        hinge.joint->SetSwing1Limit(10);
        hinge.joint->SetSwing2Limit(10);
        hinge.joint->SetEnableProjection(project);
        hinge.joint->SetProjectionAngle(2);
        // A blow far beyond what the solver can take up in one step.
        hinge.bar->AddForceAtPosition({0, -400, 0}, {1, 5, 0}, ForceMode::VelocityChange);
        FrameLoop::RunFrame(0.02);
        if (project) {
            // The limit of 10, the 2 degrees projection allows, and a little slack.
            EXPECT_LE(hinge.joint->SwingAngle(), 10 + 2 + 0.1f);
            EXPECT_THAT(hinge.joint->WorldAnchor(), IsNear(Vector3(0, 5, 0), 0.1f));
        } else {
            // Shows that the blow really carries the bar past 12 degrees when nothing projects it
            // back; without this the other case would prove little.
            EXPECT_GT(hinge.joint->SwingAngle(), 10 + 2);
        }
    }
}

TEST(CharacterJoint, LetsGoWhenOffAndTakesHoldAgainAfterAKinematicSpell) {
    const test::FreshPhysics fresh;
    Hinge hinge;
    hinge.joint->SetEnabled(false);
    Wait(0.5f);
    // Half a second of free fall is about 1.2 units, from 5 to roughly 3.8.
    EXPECT_LT(hinge.bar->Position().y, 4) << "falls freely while the joint is off";

    // Kinematic first, so the bar can be put back in place without falling, and its anchor is at
    // (0, 5, 0) again before the joint takes hold.
    hinge.bar->SetKinematic(true);
    hinge.bar->SetPosition({0.5f, 5, 0});
    hinge.bar->SetRotation({});
    hinge.joint->SetEnabled(true);
    Wait(0.5f);
    EXPECT_THAT(hinge.bar->Position(), IsNear(Vector3(0.5f, 5, 0), 1e-4f)) << "kinematic, it stays put";
    hinge.bar->SetKinematic(false);
    Wait(2);
    EXPECT_THAT(hinge.joint->WorldAnchor(), IsNear(Vector3(0, 5, 0), 0.02f));

    // The post moves as a kinematic body, and the bar follows it.
    hinge.post->SetPosition({-1.5f, 8, 0});
    Wait(2);
    EXPECT_THAT(hinge.joint->WorldAnchor(), IsNear(Vector3(0, 8, 0), 0.02f));
}

TEST(CharacterJoint, RefusesAxesAndLimitsThatMakeNoJoint) {
    const test::FreshPhysics fresh;
    Hinge hinge;
    EXPECT_THROW(hinge.joint->SetAxis({}), Error);
    // Parallel to the x axis the bar twists about, so it gives no second direction.
    EXPECT_THROW(hinge.joint->SetSwingAxis({2, 0, 0}), Error);
    EXPECT_THROW(hinge.joint->SetTwistLimits(30, 10), Error);
    EXPECT_THROW(hinge.joint->SetSwing1Limit(-1), Error);
    EXPECT_THROW(hinge.joint->SetSwing2Limit(Mathf::kNaN), Error);
    EXPECT_THROW(hinge.joint->SetAnchor({Mathf::kInfinity, 0, 0}), Error);
    // The refused calls left the earlier limits in place.
    EXPECT_EQ(hinge.joint->LowTwistLimit(), -20);
    EXPECT_EQ(hinge.joint->Swing2Limit(), 40);
}

}  // namespace
}  // namespace engine

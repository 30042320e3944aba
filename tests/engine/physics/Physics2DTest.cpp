/*
 * Steps 2D physics by hand and checks where bodies come to rest, which messages listeners hear,
 * how a body is moved directly, and that bad values throw. Recorder2D turns each message into a
 * letter, so a test can check count and order on a plain string. Objects are made by name through
 * GameObject::Create, and FreshPhysics opens each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/physics/support/FreshPhysics.h"

namespace engine {
namespace {

/// Writes down what it hears: E, S and X for triggers, e, s and x for collisions.
class Recorder2D : public Component, public ITriggerListener2D, public ICollisionListener2D {
    BRASK_CLASS(Recorder2D, Component)

public:
    // One letter per call in the order of arrival, so a pass through a trigger reads E, some S,
    // then X.
    std::string heard;
    // Set by the enter messages only; stay and exit leave it as it was.
    Handle<GameObject> other;

    void OnTriggerEnter2D(Collider2D& collider) override {
        heard += 'E';
        other = collider.GetGameObject();
    }
    void OnTriggerStay2D(Collider2D&) override { heard += 'S'; }
    void OnTriggerExit2D(Collider2D&) override { heard += 'X'; }
    void OnCollisionEnter2D(const Collision2D& collision) override {
        heard += 'e';
        other = collision.GetGameObject();
    }
    void OnCollisionStay2D(const Collision2D&) override { heard += 's'; }
    void OnCollisionExit2D(const Collision2D&) override { heard += 'x'; }
};

void Recorder2D::Describe(ClassBuilder<Recorder2D>&) {}

// Makes a collider without a body, which stays where it is until a test adds a Rigidbody2D. The
// position has a z so that tests can check that it is kept.
Handle<BoxCollider2D> AddBox(const char* name, const Vector3& position, const Vector2& size) {
    const Handle<GameObject> object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    const Handle<BoxCollider2D> box = object->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
}

// Advances only the 2D simulation, 0.02 seconds a step, without running frames: 150 steps are 3
// seconds.
void Step(int count) {
    for (int step = 0; step < count; ++step) {
        Physics2D::Simulate(0.02f);
    }
}

/// Counts the letter in what was heard.
int Count(const std::string& heard, char letter) {
    return static_cast<int>(std::ranges::count(heard, letter));
}

TEST(Physics2D, AFallingBodyLandsOnAColliderAndHearsOneEnter) {
    const test::FreshPhysics fresh;
    Register<Recorder2D>();
    const auto ground = AddBox("Ground", {0, 0, 3}, {10, 1});
    const auto crate = AddBox("Crate", {0.3f, 3, 3}, {1, 1});
    const Handle<Rigidbody2D> body = crate->GetGameObject()->AddComponent<Rigidbody2D>();
    const auto atCrate = crate->GetGameObject()->AddComponent<Recorder2D>();
    const auto atGround = ground->GetGameObject()->AddComponent<Recorder2D>();
    // The crate has 2 units to fall, which takes about 0.64 seconds or 32 steps; the rest is time
    // to settle.
    Step(150);

    // The ground's top is at 0.5 and the crate's half height 0.5; it rests there, its z and x kept.
    const Vector3 rest = crate->GetTransform()->Position();
    EXPECT_NEAR(rest.y, 1.0f, 0.02f);
    EXPECT_NEAR(rest.x, 0.3f, 0.01f);
    // Compared exactly, as 2D physics has no reason to write z.
    EXPECT_EQ(rest.z, 3);
    EXPECT_EQ(Count(atCrate->heard, 'e'), 1);
    EXPECT_EQ(Count(atGround->heard, 'e'), 1);
    EXPECT_EQ(atCrate->other, ground->GetGameObject());
    EXPECT_EQ(atGround->other, crate->GetGameObject());
    // Only enter and stay: an x would mean that the crate left the ground while settling, and a
    // capital letter that a trigger message arrived.
    EXPECT_EQ(atCrate->heard.find_first_not_of("es"), std::string::npos);

    // Lifted off by an impulse, it leaves the ground once.
    body->AddForce({0, 20}, ForceMode2D::Impulse);
    Step(10);
    EXPECT_EQ(Count(atCrate->heard, 'x'), 1);
    EXPECT_GT(crate->GetTransform()->Position().y, 1.5f);
}

TEST(Physics2D, ATriggerHearsEnterStayAndExitOfABodyThatPassesThrough) {
    const test::FreshPhysics fresh;
    // Without gravity the ball flies straight along x through the zone.
    Physics2D::SetGravity({0, 0});
    const auto zone = AddBox("Zone", {0, 0, 0}, {1, 1});
    zone->SetTrigger(true);
    const auto ball = GameObject::Create("Ball");
    ball->GetTransform()->SetPosition({-2, 0, 0});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    const Handle<Rigidbody2D> body = ball->AddComponent<Rigidbody2D>();
    body->SetVelocity({5, 0});
    const auto atZone = zone->GetGameObject()->AddComponent<Recorder2D>();
    Step(50);

    // 4 units at 5 a second take 0.8 s: 40 steps, about 6 of them overlapping.
    ASSERT_GE(atZone->heard.size(), 3u);
    EXPECT_EQ(atZone->heard.front(), 'E');
    EXPECT_EQ(atZone->heard.back(), 'X');
    EXPECT_EQ(Count(atZone->heard, 'E'), 1);
    EXPECT_EQ(Count(atZone->heard, 'X'), 1);
    EXPECT_EQ(atZone->other, ball);
    // Unhindered, 50 steps at 5 a second end at x = 3, so the trigger has not held the ball up.
    EXPECT_GT(ball->GetTransform()->Position().x, 1.5f);
    // Gravity was set through a static call and not on an object of this test, so it is put back
    // by hand.
    Physics2D::SetGravity({0, -9.81f});
}

TEST(Physics2D, AStaticBodyStaysAndATeleportMovesIt) {
    const test::FreshPhysics fresh;
    const auto box = AddBox("Box", {1, 1, 0}, {1, 1});
    const Handle<Rigidbody2D> body = box->GetGameObject()->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Static);
    Step(20);
    EXPECT_EQ(box->GetTransform()->Position(), Vector3(1, 1, 0));
    // The box covers 0.5 to 1.5 on both axes, so the point lies inside it.
    EXPECT_TRUE(Physics2D::OverlapPoint({1.2f, 1.2f}) == box);

    // Moved while still static, then made dynamic, so the one step that follows has to start from
    // the new place.
    body->SetPosition({5, 5});
    body->SetBodyType(RigidbodyType2D::Dynamic);
    Step(1);
    EXPECT_FALSE(Physics2D::OverlapPoint({1.2f, 1.2f}));
    // A slight drop below 5 shows that the body now feels gravity, while x stays as it was set.
    EXPECT_LT(box->GetTransform()->Position().y, 5);
    EXPECT_NEAR(box->GetTransform()->Position().x, 5, 1e-4f);
}

TEST(Physics2D, BadValuesAreRefused) {
    const test::FreshPhysics fresh;
    const auto box = AddBox("Box", {}, {1, 1});
    EXPECT_THROW(box->SetSize({0, 1}), std::exception);
    // Adding the body works; it is the mass of 0 that throws.
    EXPECT_THROW(box->GetGameObject()->AddComponent<Rigidbody2D>()->SetMass(0), std::exception);
    EXPECT_THROW(Physics2D::SetGravity({NAN, 0}), std::exception);
    // The refused size has not replaced the old one, not even in the component that was valid.
    EXPECT_EQ(box->Size(), Vector2(1, 1));
}

}  // namespace
}  // namespace engine

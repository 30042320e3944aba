/*
 * Checks that a listener on a collider's object passes physics contacts on to the handlers added
 * to its events. The handlers append to one shared string, and each test steps the 3D or 2D
 * simulation by hand and then compares the whole string, so the order and number of calls count as
 * much as the names. The last test also compares allocations with and without the listener.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/base/support/AllocationCounter.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "world/features/CollisionEventListener.h"

namespace test {
namespace {

using namespace engine;

// Shared by the tests in one process, so each clears it first.
std::string g_heard;

// Adds one entry such as "first:Part " with its closing space, which the expected strings
// therefore end in too; an empty handle is written as none.
void Note(const char* what, Handle<GameObject> other) {
    g_heard += std::string(what) + ":" + (other ? std::string(other->Name()) : "none") + " ";
}

TEST(CollisionEventListener, ATriggerPassesTheOtherCollidersOwnObjectAndHandlersRunInOrder) {
    const test::FreshScene fresh;
    g_heard.clear();
    const Handle<GameObject> zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetTrigger(true);
    const Handle<CollisionEventListener> listener = zone->AddComponent<CollisionEventListener>();

    // The collider lies on a child of the mover's root, so the root's name would show a fault.
    const Handle<GameObject> root = GameObject::Create("Root");
    // A kinematic body is not moved by gravity or contacts, so SetPosition alone decides when the
    // boxes overlap.
    root->AddComponent<Rigidbody>()->SetKinematic(true);
    const Handle<GameObject> part = GameObject::Create("Part");
    part->GetTransform()->SetParent(root->GetTransform());
    part->AddComponent<BoxCollider>();
    root->GetTransform()->SetPosition({5, 0, 0});

    const CollisionEventListener::ContactEvent::Listener first = [](Handle<GameObject> o) { Note("first", o); };
    const CollisionEventListener::ContactEvent::Listener second = [](Handle<GameObject> o) { Note("second", o); };
    listener->Add(listener->onTriggerEnter, first);
    listener->Add(listener->onTriggerEnter, second);
    listener->Add(listener->onTriggerEnter, first);
    // The list is first, second, first, and one removal takes out the last match, leaving first,
    // second. Taking the earlier one would leave second, first and change the string expected
    // below.
    listener->Remove(listener->onTriggerEnter, first);
    listener->Add(listener->onTriggerExit, first);

    Physics::Simulate(0.02f);
    root->GetTransform()->SetPosition({0, 0, 0});
    Physics::Simulate(0.02f);
    Physics::Simulate(0.02f);  // a stay, which nobody hears
    root->GetTransform()->SetPosition({5, 0, 0});
    Physics::Simulate(0.02f);
    EXPECT_EQ(g_heard, "first:Part second:Part first:Part ");
}

TEST(CollisionEventListener, A2DBodyThatLandsFiresTheEnterOnce) {
    const test::FreshScene fresh;
    g_heard.clear();
    const Handle<GameObject> ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});
    const Handle<CollisionEventListener> listener = ground->AddComponent<CollisionEventListener>();
    listener->Add(listener->onCollisionEnter2D, [](Handle<GameObject> o) { Note("enter", o); });

    const Handle<GameObject> crate = GameObject::Create("Crate");
    crate->GetTransform()->SetPosition({0, 2, 0});
    crate->AddComponent<BoxCollider2D>();
    crate->AddComponent<Rigidbody2D>();
    for (int step = 0; step < 100; ++step) {
        Physics2D::Simulate(0.02f);
    }
    EXPECT_EQ(g_heard, "enter:Crate ");
}

// A crate resting on the ground touches it in every step: a listener that nobody has given a handler adds no allocation
// to those contacts, and the handler of another event hears nothing.
TEST(CollisionEventListener, AContactWithoutHandlersCostsNothing) {
    const test::FreshScene fresh;
    g_heard.clear();
    const Handle<GameObject> ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});
    const Handle<CollisionEventListener> listener = ground->AddComponent<CollisionEventListener>();
    // The ground's collider is no trigger, so the landing raises collision events and this handler
    // must stay silent.
    listener->Add(listener->onTriggerEnter2D, [](Handle<GameObject> o) { Note("trigger", o); });
    const Handle<GameObject> crate = GameObject::Create("Crate");
    crate->GetTransform()->SetPosition({0, 1.5f, 0});
    crate->AddComponent<BoxCollider2D>();
    crate->AddComponent<Rigidbody2D>();
    const auto allocationsIn = [](int steps) {
        const AllocationCounter counter;
        for (int step = 0; step < steps; ++step) {
            Physics2D::Simulate(0.02f);
        }
        return counter.Count();
    };
    // The result is dropped: landing is a different load from resting, and the two measurements of
    // 50 steps must both see the crate at rest.
    allocationsIn(100);  // it lands, and rests
    const long withListener = allocationsIn(50);
    DestroyImmediate(listener.Get());
    allocationsIn(1);
    const long without = allocationsIn(50);
    // The simulation may allocate on its own, so the count is compared with a run without the
    // listener rather than with zero.
    EXPECT_EQ(withListener, without);
    EXPECT_EQ(g_heard, "");
}

}  // namespace
}  // namespace test

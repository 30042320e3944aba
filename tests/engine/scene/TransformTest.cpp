#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "tests/engine/scene/Probe.h"

namespace test {
namespace {

using namespace engine;

class FancyTransform : public Transform {
    BRASK_CLASS(FancyTransform, Transform)
};

void FancyTransform::Describe(ClassBuilder<FancyTransform>&) {}

Handle<Transform> Node(std::string name, Handle<Transform> parent = {}) {
    const Handle<Transform> node = GameObject::Create(std::move(name))->GetTransform();
    node->SetParent(parent, false);
    return node;
}

TEST(Transform, ComposesWithItsParentAndKeepsItsWorldPoseWhenMoved) {
    const Handle<Transform> parent = Node("parent");
    const Handle<Transform> child = Node("child", parent);
    child->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(child->Position(), Vector3(0, 0, 1));

    parent->SetLocalPose({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    EXPECT_EQ(child->Position(), Vector3(12, 0, 0));
    EXPECT_EQ(child->Forward(), Vector3::Right());
    EXPECT_EQ(child->InverseTransformPoint({14, 0, 0}), Vector3(0, 0, 1));

    child->SetParent(nullptr);
    EXPECT_EQ(child->LocalPosition(), Vector3(12, 0, 0));
    EXPECT_EQ(child->LocalScale(), Vector3(2, 2, 2));
    child->SetParent(parent);
    EXPECT_EQ(child->LocalPosition(), Vector3(0, 0, 1));
    EXPECT_EQ(child->LocalRotation(), Quaternion::Identity());
    EXPECT_THROW(parent->SetParent(child), Error);
}

TEST(Transform, TellsAListenerOncePerRead) {
    struct Listener : TransformListener {
        void OnTransformMoved() override { ++moves; }
        int moves = 0;
    } listener;
    const Handle<Transform> parent = Node("parent");
    const Handle<Transform> child = Node("child", parent);
    child->AddListener(listener);
    parent->Translate({1, 0, 0});
    parent->Translate({1, 0, 0});
    EXPECT_EQ(listener.moves, 1);
    child->Position();
    parent->Translate({1, 0, 0});
    EXPECT_EQ(listener.moves, 2);
    child->RemoveListener(listener);
}

TEST(Transform, HandlesFollowWhenItsKindIsReplaced) {
    const Handle<Transform> parent = Node("parent");
    const Handle<Transform> middle = Node("middle", parent);
    const Handle<Transform> leaf = Node("leaf", middle);
    middle->SetLocalPosition({1, 2, 3});
    middle->GetGameObject()->AddComponent<FancyTransform>();
    RunShortFrames();

    EXPECT_TRUE(middle->Is<FancyTransform>());
    EXPECT_EQ(parent->GetChild(0), middle);
    EXPECT_EQ(leaf->Parent(), middle);
    EXPECT_EQ(leaf->Position(), Vector3(1, 2, 3));
}

TEST(GameObject, IsFoundByNameOrPathOnlyWhileActive) {
    const Handle<Transform> root = Node("Root");
    const Handle<GameObject> map = Node("Map", Node("Hud", root))->GetGameObject();
    for (const char* path : {"Map", "Hud/Map", "/Root/Hud/Map"}) {
        EXPECT_EQ(GameObject::Find(path), map) << path;
    }
    for (const char* path : {"ap", "/Hud/Map", "Root/Map", "OldMap"}) {
        EXPECT_FALSE(GameObject::Find(path)) << path;
    }
    map->AddComponent<Probe>();
    map->SetActive(false);
    EXPECT_FALSE(GameObject::Find("Map"));
    EXPECT_FALSE(root->GetComponentInChildren<Probe>());
    EXPECT_TRUE(root->GetComponentInChildren<Probe>(true));
    EXPECT_TRUE(root->Find("Hud/Map"));
}

}  // namespace
}  // namespace test

/*
 * Finds named sockets and tagged hit zones in a model's tree and checks which object wins when
 * several could match. In CharacterMountPoints, Find fills the Points list and InitDictionary
 * builds the index that GetPoint reads, so after a change to the list GetPoint keeps its old
 * answers until InitDictionary runs. CharacterMountPoint has a field for each fixed socket
 * instead, and CharacterHitParts gathers zones by their tag and can then strip their colliders.
 */
#include <gmock/gmock.h>

#include "character/mounts/CharacterHitParts.h"
#include "character/mounts/CharacterMountPoints.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using Type = CharacterMountPoints::MountPointType;

// Attached first and placed afterwards, so the place counts from the parent and not from the
// world.
Handle<Transform> Child(Transform& parent, std::string_view name, const Vector3& place = {}) {
    const Handle<Transform> child = GameObject::Create(std::string(name))->GetTransform();
    child->SetParent(&parent, false);
    child->SetLocalPosition(place);
    return child;
}

/// A model whose sockets lie at several depths. "Thead01" is both deep in the skeleton and a child of the root.
class MountPointsTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    MountPointsTest() {
        Transform& root = *model->GetTransform();
        root.SetPosition({10, 0, 0});
        const Handle<Transform> hips = Child(root, "Bip001", {0, 1, 0});
        spine = Child(*hips, "Tspine01", {0, 0.3f, 0});
        deepHead = Child(*Child(*spine, "Bip001 Neck"), "Thead01");
        // The skeleton was attached before this child, so a plain depth-first search would meet
        // the deep head first. That makes the pair a real test of which one wins.
        head = Child(root, "Thead01");
        weapon = Child(*Child(*hips, "Bip001 R Hand"), "Tweapon01");
        // The sockets already exist when the component is added, yet it lists none of them until
        // Find is called.
        points = model->AddComponent<CharacterMountPoints>();
        SetGlobal("model", model);
    }

    const Handle<GameObject> model = GameObject::Create("Model");
    Handle<Transform> spine, deepHead, head, weapon;
    Handle<CharacterMountPoints> points;
};

TEST_F(MountPointsTest, FindsTheSocketsByTheirNamesAndAddsAnAimPointAtTheSpine) {
    Run("model:GetComponent(CharacterMountPoints):Find()");
    ASSERT_EQ(points->Points.size(), 5u);
    const struct {
        Type type;
        Handle<Transform> point;
    } kFound[] = {{Type::Spine, spine},
                  {Type::Head, head},  // A child of the root comes before one deeper down.
                  {Type::Weapon01, weapon},
                  {Type::RightHand, weapon->Parent()}};
    // The order of the list is checked as well as its content: these four, then the aim point as
    // the fifth and last.
    for (size_t index = 0; index < std::size(kFound); ++index) {
        EXPECT_EQ(points->Points[index].Type, kFound[index].type) << index;
        EXPECT_EQ(points->Points[index].Point, kFound[index].point) << index;
    }
    const Handle<Transform> aim = points->Points.back().Point;
    EXPECT_EQ(points->Points.back().Type, Type::AimPoint);
    EXPECT_EQ(aim->Parent(), model->GetTransform());
    // The model stands at x = 10 with the hips 1 up and the spine another 0.3, hence (10, 1.3, 0).
    // The aim point takes that place but hangs on the model's root.
    EXPECT_THAT(aim->Position(), IsNear(Vector3(10, 1.3f, 0)));

    // Found again, the aim point is taken as it stands.
    aim->SetPosition({0, 5, 0});
    // The second search must fill the list anew with five entries, not grow it to ten, and add no
    // second child for the aim point.
    points->Find();
    EXPECT_EQ(points->Points.size(), 5u);
    EXPECT_EQ(points->Points.back().Point, aim);
    EXPECT_EQ(std::ranges::count(model->GetTransform()->Children(), "AimPoint", &Transform::Name), 1);
}

TEST_F(MountPointsTest, LooksUpThroughAnIndexThatIsBuiltAgainOnlyWhenAsked) {
    // The index was built when the component came, before anything was found.
    points->Find();
    EXPECT_TRUE(Eval<bool>("model:GetComponent(CharacterMountPoints):GetPoint(6) == nil"));
    // This lookup finds the weapon while the index still misses it.
    EXPECT_EQ(points->GetPointInEditMode(Type::Weapon01), weapon);
    points->InitDictionary();
    EXPECT_EQ(points->GetPoint(Type::Weapon01), weapon);
    EXPECT_TRUE(Eval<bool>("model:GetComponent(CharacterMountPoints):GetPoint(6) ~= nil"));
    EXPECT_FALSE(points->GetPoint(Type::Root)) << "the root is only where a template lists it";

    const test::GameLog log;
    // The head is listed twice, the deep one first. Building the index logs one message that names
    // the type and keeps the entry it already has.
    points->Points = {{Type::Root, model->GetTransform()}, {Type::Head, deepHead}, {Type::Head, head}};
    points->InitDictionary();
    EXPECT_EQ(log.Count("这个物体的CharacterMountPoints脚本中有两个相同类型的挂点，请检查！，类型为 Head"), 1);
    EXPECT_EQ(points->GetPoint(Type::Head), deepHead) << "the first of a type wins";
    EXPECT_EQ(points->GetPoint(Type::Root), model->GetTransform());
}

TEST_F(MountPointsTest, TheFixedSocketsAreFoundByTheirNames) {
    const Handle<Transform> back = Child(*spine, "backpoint");
    const Handle<Transform> sword = Child(*weapon, "weaponpoint");
    // The two sockets made above lie deep in the skeleton. A field whose socket is missing stays
    // null.
    const Handle<CharacterMountPoint> sockets = model->AddComponent<CharacterMountPoint>();
    sockets->Find();
    EXPECT_EQ(sockets->BackPoint, back);
    EXPECT_EQ(sockets->WeaponPoint, sword);
    EXPECT_FALSE(sockets->DecoPoint);
    EXPECT_FALSE(sockets->MinarmPoint);
}

TEST(CharacterHitParts, CollectsTaggedZonesParentsFirstAndClearsTheirColliders) {
    const test::FreshScene fresh;
    const Handle<GameObject> model = GameObject::Create("Model");
    const auto zone = [](Transform& parent, std::string_view name, std::string_view tag) {
        const Handle<Transform> child = Child(parent, name);
        child->GetGameObject()->SetTag(tag);
        child->GetGameObject()->AddComponent<BoxCollider>();
        return child->GetGameObject();
    };
    const Handle<GameObject> body = zone(*model->GetTransform(), "Body", "Body");
    const Handle<GameObject> head = zone(*body->GetTransform(), "Head", "Head");
    const Handle<GameObject> cloak = zone(*model->GetTransform(), "Cloak", "Untagged");
    // The tag decides the type, not the name: "Arm" is expected among the limbs.
    const Handle<GameObject> arm = zone(*body->GetTransform(), "Arm", "Limbs");
    const Handle<CharacterHitParts> parts = model->AddComponent<CharacterHitParts>();
    // The list follows the tree: the body, then its children in the order they were attached. The
    // cloak is passed over for its tag although it has a collider.
    parts->FindHitParts();
    ASSERT_EQ(parts->HitParts.size(), 3u);
    EXPECT_EQ(parts->HitParts[0].Part, body);
    EXPECT_EQ(parts->HitParts[0].Type, CharacterHitPartType::Body);
    EXPECT_EQ(parts->HitParts[1].Part, head);
    EXPECT_EQ(parts->HitParts[1].Type, CharacterHitPartType::Head);
    EXPECT_EQ(parts->HitParts[2].Part, arm);
    EXPECT_EQ(parts->HitParts[2].Type, CharacterHitPartType::Limbs);

    // Works on the list that FindHitParts filled, so it has to come after it. The colliders are
    // gone when the call returns, with no frame in between.
    parts->ClearCollider();
    EXPECT_TRUE(parts->HitParts.empty());
    EXPECT_FALSE(head->GetComponent<Collider>());
    EXPECT_FALSE(arm->GetComponent<Collider>());
    EXPECT_TRUE(cloak->GetComponent<Collider>()) << "not a zone";
}

}  // namespace

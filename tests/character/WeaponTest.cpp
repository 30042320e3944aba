/*
 * A sword is moved between the sockets of a small character, and its parent and pose are checked.
 * Pluck takes it to the socket named by HandMountPoint and Retract to that of SpineMountPoint,
 * both looked up in the CharacterMountPoints above the weapon. The calls come from C++, from Lua
 * through the global sword, and as messages to the weapon or to the character's ActionListener.
 */
#include <gmock/gmock.h>

#include "character/events/ActionListener.h"
#include "character/mounts/CharacterMountPoints.h"
#include "character/mounts/Weapon.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using Type = CharacterMountPoints::MountPointType;

// The place is in the parent's space: the hand at (0.5, 1, 0) below a character at (10, 0, 0)
// stands at (10.5, 1, 0) in the world.
Handle<Transform> Child(Transform& parent, std::string_view name, const Vector3& place = {}) {
    const Handle<Transform> child = GameObject::Create(std::string(name))->GetTransform();
    child->SetParent(&parent, false);
    child->SetLocalPosition(place);
    return child;
}

/// A character at (10, 0, 0) with a hand and a spine socket, and a sword lying loose below its model, turned and
/// moved off its sockets.
class WeaponTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    WeaponTest() {
        Transform& root = *character->GetTransform();
        root.SetPosition({10, 0, 0});
        const Handle<Transform> model = Child(root, "Model");
        hand = Child(*model, "Hand", {0.5f, 1, 0});
        hand->SetLocalEulerAngles({0, 90, 0});
        spine = Child(*model, "Spine", {0, 1.4f, -0.2f});
        const Handle<CharacterMountPoints> points = character->AddComponent<CharacterMountPoints>();
        points->Points = {{Type::RightHand, hand}, {Type::Spine, spine}};
        // Sockets are found through what InitDictionary makes of Points, so it has to run after
        // Points is filled, and again after a later change, as in the LeftHand test.
        points->InitDictionary();

        // The loose sword is off both sockets in place and in turn, so a draw that reset just one
        // of the two would fail the checks.
        const Handle<Transform> loose = Child(*model, "Sword", {3, 2, 1});
        loose->SetLocalEulerAngles({30, 0, 0});
        effect = Child(*loose, "Glow")->GetGameObject();
        sword = loose->GetGameObject()->AddComponent<Sword>();
        sword->EffectPoint = effect;
        SetGlobal("sword", sword);
    }

    Transform& SwordTransform() const { return *sword->GetTransform(); }

    // Base classes are constructed before members, so the fresh scene is there when this object is
    // created, and the object is there when the constructor's body hangs the sockets on it.
    const Handle<GameObject> character = GameObject::Create("Character");
    Handle<Transform> hand, spine;
    Handle<GameObject> effect;
    Handle<Sword> sword;
};

TEST_F(WeaponTest, DrawingAndSheathingMoveTheWeaponOntoItsSockets) {
    Run("sword:Pluck()");
    EXPECT_EQ(SwordTransform().Parent(), hand);
    EXPECT_THAT(SwordTransform().Position(), IsNear(Vector3(10.5f, 1, 0)));
    EXPECT_THAT(SwordTransform().LocalEulerAngles(), IsNear(Vector3::Zero()));
    EXPECT_THAT(SwordTransform().EulerAngles(), IsNear(Vector3(0, 90, 0)));

    Run("sword:Retract()");
    EXPECT_EQ(SwordTransform().Parent(), spine);
    EXPECT_THAT(SwordTransform().Position(), IsNear(Vector3(10, 1.4f, -0.2f)));
    EXPECT_THAT(SwordTransform().EulerAngles(), IsNear(Vector3::Zero()));
}

TEST_F(WeaponTest, ScriptsChooseTheSocketsAndTheKind) {
    const Handle<Transform> left = Child(*character->GetTransform(), "LeftHand", {-0.5f, 1, 0});
    character->GetComponent<CharacterMountPoints>()->Points.push_back({Type::LeftHand, left});
    character->GetComponent<CharacterMountPoints>()->InitDictionary();
    // Pluck reads the field at the time of the call, so a socket chosen from Lua takes effect
    // without a further step. SpineMountPoint is not assigned here and shows its default.
    Run(R"(
        sword.HandMountPoint = CharacterMountPoints.MountPointType.LeftHand
        sword.Type = WeaponType.Umbrella
        sword:Pluck()
        handPoint, kind, spinePoint = sword.HandMountPoint, sword.Type, sword.SpineMountPoint
    )");
    EXPECT_EQ(SwordTransform().Parent(), left);
    EXPECT_EQ(sword->Type, WeaponType::Umbrella);
    EXPECT_EQ(Eval<int>("handPoint"), static_cast<int>(Type::LeftHand));
    EXPECT_EQ(Eval<int>("kind"), 3);
    EXPECT_EQ(Eval<int>("spinePoint"), static_cast<int>(Type::Spine));
    EXPECT_EQ(Eval<std::string>("sword.EffectPoint.name"), "Glow");
}

TEST_F(WeaponTest, AWeaponWithoutItsSocketStaysWhereItIs) {
    const Vector3 before = SwordTransform().Position();
    const Handle<Transform> parent = SwordTransform().Parent();
    sword->HandMountPoint = Type::Head;  // the character has no head socket
    sword->Pluck();
    EXPECT_EQ(SwordTransform().Parent(), parent);

    const Handle<Sword> stray = GameObject::Create("Stray")->AddComponent<Sword>();
    stray->GetTransform()->SetPosition({1, 2, 3});
    stray->Pluck();
    stray->Retract();
    EXPECT_FALSE(stray->GetTransform()->Parent()) << "no mount points above it";
    EXPECT_THAT(stray->GetTransform()->Position(), IsNear(Vector3(1, 2, 3)));
    EXPECT_THAT(SwordTransform().Position(), IsNear(before));
}

TEST_F(WeaponTest, AnimationEventsShowTheEffectOnlyForPositiveValues) {
    // The 2 rules out a test for exactly 1, and the -1 a test for anything but 0. From the second
    // row on, the expected state changes with every call, so a call that did nothing would be
    // noticed.
    const struct {
        int visible;
        bool active;
    } cases[] = {{1, true}, {0, false}, {2, true}, {-1, false}};
    for (const auto& row : cases) {
        sword->GetGameObject()->SendMessage("SetEffectVisible", Value(row.visible));
        EXPECT_EQ(effect->ActiveSelf(), row.active) << row.visible;
    }
    sword->EffectPoint = nullptr;
    // The last row left the effect hidden, so it would show again if this call still reached it.
    sword->SetEffectVisible(1);  // nothing to show
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(WeaponTest, TheListenerDrawsTheWeaponWhenNoScriptTakesTheEvent) {
    const Handle<ActionListener> listener = character->AddComponent<ActionListener>();
    character->SendMessage("Pluck");
    EXPECT_EQ(SwordTransform().Parent(), hand);
    character->SendMessage("Retract");
    EXPECT_EQ(SwordTransform().Parent(), spine);

    SetGlobal("listener", listener);
    Run(R"(
        plucks = 0
        listener.LuaTable = {}
        listener:SetPluckCallBack(function() plucks = plucks + 1 end)
    )");
    // The Retract above left the sword on the spine, so it would be in the hand now if the
    // listener had called the weapon as well as the script.
    character->SendMessage("Pluck");
    EXPECT_EQ(Eval<int>("plucks"), 1);
    EXPECT_EQ(SwordTransform().Parent(), spine) << "the script took it";

    sword->Pluck();
    sword->GetGameObject()->SetActive(false);
    // No callback is set for Retract, so this takes the path to the weapon as it did before; the
    // weapon's being inactive is what stops it.
    character->SendMessage("Retract");
    EXPECT_EQ(SwordTransform().Parent(), hand) << "an inactive weapon is not sheathed";
}

}  // namespace

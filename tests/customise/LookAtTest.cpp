/*
 * Steps two gaze controllers, LookAtCtrl and LookAtForHead, through frames on a small hand-built
 * bone rig and checks how far the bones turn. The LookAt fixture leaves the character inactive,
 * because LookAtCtrl looks its bones up by name when it is activated; a test activates it, moves
 * the camera's transform and calls Run. EditorLookAt reuses that rig, turns LookAtCtrl's aiming
 * off, and gives LookAtForHead its bones and aiming objects before calling Init. It also raises a
 * static lock flag, which its destructor has to lower again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "customise/LookAtCtrl.h"
#include "customise/LookAtForHead.h"
#include "customise/editor/ViewDirection.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/customise/support/ClientLines.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

// The weight expectations rest on this length: ten frames are a third of a second.
constexpr double kFrame = 1.0 / 30;

// The position is set after the parenting, so it is an offset in the parent's space: a neck at (0,
// 0.1, 0) under a spine at height 1.3 stands at 1.4.
Handle<Transform> Child(Handle<Transform> parent, std::string name, Vector3 position) {
    const Handle<GameObject> made = GameObject::Create(std::move(name));
    made->GetTransform()->SetParent(parent, false);
    made->GetTransform()->SetLocalPosition(position);
    return made->GetTransform();
}

// The result is in degrees, for unit quaternions. The absolute value is needed because q and -q
// are the same rotation, and the cap at 1 because rounding can push the dot product just past it,
// where acos gives NaN.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2 * std::acos(std::min(dot, 1.0f)) * 57.29578f;
}

/// A character at the origin facing +z, whose neck, head and eyes rest turned, and a main camera.
class LookAt : public test::FreshSceneTest {
protected:
    LookAt() {
        character = GameObject::Create("Character");
        character->SetActive(false);
        const Handle<Transform> root = character->GetTransform();
        const Handle<Transform> spine = Child(root, "Spine", {0, 1.3f, 0});
        bones["neck"] = Child(spine, "Bip001 Neck", {0, 0.1f, 0});
        bones["head"] = Child(bones["neck"], "Bip001 Head", {0, 0.1f, 0});
        bones["left"] = Child(bones["head"], "Jnt_Eye_L", {0.03f, 0.05f, 0.08f});
        bones["right"] = Child(bones["head"], "Jnt_Eye_R", {-0.03f, 0.05f, 0.08f});
        // The turns are local and add up down the chain, so in the world the neck rests at 5
        // degrees, the head at 10 and the eyes at 15.
        for (auto& [name, bone] : bones) {
            bone->SetLocalRotation(Quaternion::Euler(0, 5, 0));
        }
        look = character->AddComponent<LookAtCtrl>();
        look->moveSpeed = AnimationCurve::Linear(0, 0, 1, 1);
        look->enableLookat = true;

        const Handle<GameObject> camera = GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        view = camera->GetTransform();
        view->SetPosition({0, 1.55f, 2});
    }

    // This body runs before the base fixture's destructor. The camera is reached through its
    // transform, so a test must leave that object alive.
    ~LookAt() override {
        DestroyImmediate(character);
        DestroyImmediate(view->GetGameObject());
    }

    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            FrameLoop::RunFrame(kFrame);
        }
    }

    Handle<GameObject> character;
    // Keyed by the tests' short names, not by the scene names that LookAtCtrl searches for.
    std::map<std::string, Handle<Transform>> bones;
    Handle<LookAtCtrl> look;
    Handle<Transform> view;
};

TEST_F(LookAt, TheWeightRisesToOneInAThirdOfASecondWhileTheCameraIsSeenAndTheBonesTurnToIt) {
    character->SetActive(true);
    ASSERT_TRUE(look->inited);
    EXPECT_EQ(look->lookAtCtrl->Parent(), character->GetTransform()) << "an aiming frame of its own";
    // To the front and 26.57 degrees to the side of the head, which stands at (0, 1.5, 0).
    view->SetPosition({1, 1.55f, 2});

    // Five frames are a sixth of a second; at 1.5 a second that adds 0.25 to the starting 0.5.
    // Five more reach 1, and the last thirty let the bones settle.
    Run(5);
    EXPECT_NEAR(look->visionWeight, 0.75f, 1e-4f);
    Run(5);
    EXPECT_NEAR(look->visionWeight, 1.0f, 1e-4f);
    Run(30);
    // Each bone keeps the turn it rested with against the aiming frame: 5 degrees a bone.
    EXPECT_NEAR(bones["neck"]->EulerAngles().y, 26.57f + 5, 0.3f);
    EXPECT_NEAR(bones["head"]->EulerAngles().y, 26.57f + 10, 0.3f);
    EXPECT_NEAR(bones["left"]->EulerAngles().y, 26.57f + 15, 0.3f);
}

TEST_F(LookAt, BehindTheCharacterTheWeightFallsToNothingAndTheEyesComeToRest) {
    character->SetActive(true);
    view->SetPosition({0, 1.55f, -2});
    Run(10);
    EXPECT_NEAR(look->visionWeight, 0.0f, 1e-4f) << "from 0.5 at 1.5 a second";
    // Rest is the fixture's local 5 degrees, so eyes that went back to no rotation at all would
    // fail.
    EXPECT_LT(AngleBetween(bones["left"]->LocalRotation(), Quaternion::Euler(0, 5, 0)), 0.01f);
    EXPECT_LT(AngleBetween(bones["right"]->LocalRotation(), Quaternion::Euler(0, 5, 0)), 0.01f);
}

TEST_F(LookAt, StraightAboveTheHeadTheBonesKeepLastFramesTurn) {
    character->SetActive(true);
    view->SetPosition({0.5f, 1.55f, 2});
    Run(3);
    // After three frames the weight is still on its way, near 0.65, so two ordinary frames would
    // shift it by 0.1 and be noticed.
    const Quaternion head = bones["head"]->LocalRotation();
    const float weight = look->visionWeight;
    // The offset is purely vertical and so holds no sideways direction to turn to.
    view->SetPosition(bones["head"]->Position() + Vector3(0, 2, 0));
    Run(2);
    EXPECT_LT(AngleBetween(bones["head"]->LocalRotation(), head), 0.01f);
    EXPECT_FLOAT_EQ(look->visionWeight, weight);
}

TEST_F(LookAt, AMissingBoneIsToldAndLeavesItUninitialisedUntilItIsEnabledAgain) {
    bones["right"]->GetGameObject()->SetName("Eye");
    std::vector<std::string> warnings;
    {
        // The capture has to be in place before the activation, which is when the warning is
        // logged.
        const test::ClientLines captured(LogType::Warning);
        character->SetActive(true);
        warnings = captured.Lines();
    }
    EXPECT_THAT(warnings, testing::ElementsAre("Character没有Jnt_Eye_R，无法转右眼球"));
    EXPECT_FALSE(look->inited);

    bones["right"]->GetGameObject()->SetName("Jnt_Eye_R");
    // Switching the component off and on repeats the bone search, now with the name restored.
    look->SetEnabled(false);
    look->SetEnabled(true);
    EXPECT_TRUE(look->inited);
    look->SetEnabled(false);
    EXPECT_FALSE(look->inited);
}

/// The editor's head: its aiming objects hang from the root, and the line-of-sight lock is on.
class EditorLookAt : public LookAt {
protected:
    EditorLookAt() {
        const Handle<Transform> root = character->GetTransform();
        head = character->AddComponent<LookAtForHead>();
        head->headBoneForHead = bones["head"];
        head->neckBoneForHead = bones["neck"];
        head->leftEye = bones["left"];
        head->rightEye = bones["right"];
        // Aim stands at the head's height and Forward one unit ahead of it, so the line between
        // them follows the character's facing when the root turns.
        head->lookAtCtrl = Child(root, "Aim", {0, 1.5f, 0});
        head->eyeLookAtCtrl = Child(root, "EyeAim", {0, 1.55f, 0.08f});
        head->lookAtForward = Child(root, "Forward", {0, 1.5f, 1});
        head->speed = 3;
        head->setTarget(view);
        look->enableLookat = false;
        character->SetActive(true);
        head->Init();
        ViewDirection::enableViewDir = true;
    }

    // The flag is static and would otherwise stay on for later tests in the same process.
    ~EditorLookAt() override { ViewDirection::enableViewDir = false; }

    Handle<LookAtForHead> head;
};

TEST_F(EditorLookAt, TheHeadTakesSevenTenthsOfTheAimsTurnAndTheNeckThreeTenths) {
    // The aim turns by -10 degrees, which it reads as 350.
    view->SetPosition(Vector3(0, 1.5f, 0) + Quaternion::Euler(0, -10, 0) * Vector3(0, 0, 2));
    // Of the -10 degrees the head takes -7 and the neck -3, ending at 3 and 2. Shares of a literal
    // 350 would be 245 and 105.
    Run(60);
    const float headYaw = bones["head"]->EulerAngles().y;
    const float neckYaw = bones["neck"]->EulerAngles().y;
    // The head rested at 10 degrees in the world and the neck at 5.
    EXPECT_NEAR(headYaw, 10 - 7, 0.2f);
    EXPECT_NEAR(neckYaw, 5 - 3, 0.2f);
}

TEST_F(EditorLookAt, FacingAwayItEasesBackToRestWhateverTheTarget) {
    view->SetPosition({1.5f, 1.5f, 1});
    Run(20);
    // Without this check the test would also pass if the bones had not moved in the first place.
    ASSERT_GT(AngleBetween(bones["neck"]->LocalRotation(), Quaternion::Euler(0, 5, 0)), 3.0f);
    character->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));
    Run(120);
    EXPECT_LT(AngleBetween(bones["neck"]->LocalRotation(), Quaternion::Euler(0, 5, 0)), 0.5f);
    EXPECT_LT(AngleBetween(bones["head"]->LocalRotation(), Quaternion::Euler(0, 5, 0)), 0.5f);
}

TEST_F(EditorLookAt, WithoutTheLockOrATargetNothingMoves) {
    view->SetPosition({1.5f, 1.5f, 1});
    ViewDirection::enableViewDir = false;
    Run(10);
    EXPECT_LT(AngleBetween(bones["neck"]->LocalRotation(), Quaternion::Euler(0, 5, 0)), 0.01f);

    ViewDirection::enableViewDir = true;
    // The neck is still at rest from the first half, so any movement from here on would come from
    // running without a target.
    head->target = {};
    head->Init();
    Run(10);
    EXPECT_LT(AngleBetween(bones["neck"]->LocalRotation(), Quaternion::Euler(0, 5, 0)), 0.01f);
}

}  // namespace

#include <gmock/gmock.h>

#include <cmath>

#include "character/Character.h"
#include "character/animator/AnimatorBoneInfoAsset.h"
#include "character/climbing/ClimbingAbility.h"
#include "character/climbing/JumpClimbing.h"
#include "character/ik/AnimatorHeadLookAtCtrl.h"
#include "character/ik/AnimatorHumanBoneLock.h"
#include "character/ik/AnimatorIK.h"
#include "character/ik/IKSolver.h"
#include "character/ik/IdleAnimatorFloorIK.h"
#include "core/GameState.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/animation/support/Hero.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/navigation/support/Yard.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using enum HumanBodyBones;

constexpr int kFloorLayer = 8;

class PoseTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    PoseTest() {
        test::AddHero(content);
        Layers::SetLayerName(kFloorLayer, "Floor");
    }

    Handle<Animator> Spawn(const Vector3& position = {}) {
        const auto hero = Instantiate(&content.Load<GameObject>("hero.prefab"), position, Quaternion());
        return hero->GetComponent<Animator>();
    }

    static Handle<GameObject> Box(const Vector3& centre, const Vector3& size, int layer = kFloorLayer) {
        const Handle<GameObject> box = GameObject::Create("Box");
        box->SetLayer(layer);
        box->GetTransform()->SetPosition(centre);
        box->AddComponent<BoxCollider>()->SetSize(size);
        return box;
    }

    static void RunFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            FrameLoop::RunFrame(1.0 / 30);
        }
    }

    test::PackedContent content;
};

TEST_F(PoseTest, OnAStepEachFootStandsOnItsOwnFloor) {
    // The left foot, at x = -0.085, is over a step 0.1 high; the right one over the ground.
    Box({-0.5f, 0.05f, 0}, {1, 0.1f, 2});
    Box({0.5f, -0.5f, 0}, {1, 1, 2});
    const Handle<Animator> hero = Spawn();
    SetGlobal("hero", hero->GetGameObject());
    Run("hero:AddComponent(IdleAnimatorFloorIK):IsOpen(true)");
    RunFrames(3);
    // The ankles stand as high above their floors as the feet of the idle pose above the ground.
    const float ankle = 0.08f;
    EXPECT_NEAR(hero->GetBoneTransform(LeftFoot)->Position().y, 0.1f + ankle, 0.01f);
    EXPECT_NEAR(hero->GetBoneTransform(RightFoot)->Position().y, 0 + ankle, 0.01f);

    Run("hero:GetComponent(IdleAnimatorFloorIK):IsOpen(false)");
    RunFrames(1);
    EXPECT_NEAR(hero->GetBoneTransform(LeftFoot)->Position().y, ankle, 0.01f) << "off, the pose is the clip's";
}

TEST_F(PoseTest, TheHeadTurnsToATargetWithinItsLimitsAndBackBeyondThem) {
    // Far away, so that the angles from the head are those from the root. The default chain turns 0.7 of the way, but
    // lags by 10 degrees at most, and returns at once beyond its limit, 60 unless the scripts set another.
    const struct {
        float yaw, turned;
        float limit = 60;  ///< Of the first segment, each way.
    } kTargets[] = {{30, 21}, {-50, 40}, {90, 0}, {30, 0, 15}, {30, 21, 25}};
    for (const auto& target : kTargets) {
        const Handle<Animator> still = Spawn({0, 0, 0});
        const Handle<Animator> looking = Spawn({0, 0, 0});
        const Handle<GameObject> mark = GameObject::Create("Mark");
        const Vector3 head = looking->GetBoneTransform(Head)->Position();
        mark->GetTransform()->SetPosition(head + Quaternion::Euler(0, target.yaw, 0) * Vector3::Forward() * 1000);
        SetGlobal("hero", looking->GetGameObject());
        SetGlobal("mark", mark->GetTransform());
        // The facade adds the component, with a warning.
        Run("PerfTuner.SetAnimatorHeadLookAt(hero, nil, false, false)");
        Run(fmt::format("PerfTuner.SetHeadLookAtAngleLimit(hero, {0}, {1}, -45, 45)", -target.limit, target.limit));
        Run("PerfTuner.SetAnimatorHeadLookAt(hero, mark, true, true)");
        RunFrames(1);
        const Quaternion from = still->GetBoneTransform(Head)->Rotation();
        const Quaternion to = looking->GetBoneTransform(Head)->Rotation();
        EXPECT_NEAR(Quaternion::Angle(from, to), target.turned, 1) << target.yaw;
        const Vector3 turn = (to * Quaternion::Inverse(from)).EulerAngles();
        EXPECT_NEAR(Mathf::DeltaAngle(0, turn.y), target.turned * (target.yaw < 0 ? -1 : 1), 1) << target.yaw;
        DestroyImmediate(&*still->GetGameObject());
        DestroyImmediate(&*looking->GetGameObject());
    }
}

/// A bare neck and head, far from the mark at which it looks, so that the angles from the head are those from the root.
class NeckTest : public test::FreshSceneTest {
protected:
    using Segment = Halvar::Animator::BendingSegment;

    NeckTest() {
        neck->SetParent(model, false);
        neck->SetLocalPosition({0, 1.5f, 0});
        head->SetParent(neck, false);
        head->SetLocalPosition({0, 0.1f, 0});
        lookAt = model->GetGameObject()->AddComponent<Halvar::Animator::AnimatorHeadLookAtCtrl>();
        lookAt->HeadTargetObj = mark;
    }

    void Aim(float yaw, float pitch = 0) const {
        mark->SetPosition(Quaternion::Euler(pitch, yaw, 0) * Vector3::Forward() * 1000);
    }
    void Step(bool isImmediate = false) const {
        if (isImmediate) {
            lookAt->LookImmediate();
        }
        FrameLoop::RunFrame(1.0 / 30);
    }
    Segment& First() const { return lookAt->segments.front(); }

    const Handle<Transform> model = GameObject::Create("Model")->GetTransform();
    const Handle<Transform> neck = GameObject::Create("Bip001 Neck")->GetTransform();
    const Handle<Transform> head = GameObject::Create("Bip001 Head")->GetTransform();
    const Handle<Transform> mark = GameObject::Create("Mark")->GetTransform();
    Handle<Halvar::Animator::AnimatorHeadLookAtCtrl> lookAt;
};

TEST_F(NeckTest, TheFirstChainHoldsNearItsLimitsAndReturnsBeyondThem) {
    // The default chain: 0.7 of the angle, lagging by 10 at most, so a yaw of h beyond 33 is a goal of h - 10; its
    // limits are 60 each way, 45 up and down.
    lookAt->EnableLookAt(true);
    Aim(30);
    Step(true);
    EXPECT_NEAR(First().angleH, 21, 1e-2f);
    Aim(69.9f);  // 0.1 inside the limit: held.
    Step();
    EXPECT_NEAR(First().angleH, 21, 1e-2f);
    Aim(69.7f);  // 0.3 inside: followed, at 6 a second.
    Step();
    EXPECT_NEAR(First().angleH, 21 + (59.7f - 21) * 0.2f, 1e-2f);
    const float before = First().angleH;
    Aim(71);  // 1 beyond: back at 3 a second, even in a frame that is to reach its goal.
    Step(true);
    EXPECT_TRUE(First().needBack);
    EXPECT_NEAR(First().angleH, before * 0.9f, 1e-2f);
    Aim(0, -70);  // High above: clamped, not a return.
    Step(true);
    EXPECT_FALSE(First().needBack);
    EXPECT_NEAR(First().angleH, 0, 1e-2f);
    EXPECT_NEAR(First().angleV, -45, 1e-2f);
}

TEST_F(NeckTest, AChainMayTurnTheOtherWayAndFollowTheOneBeforeBack) {
    lookAt->segments = {Segment{.firstTransform = neck,
                                .lastTransform = neck,
                                .bendingMultiplier = -0.6f,
                                .maxAngleDifference = 90,
                                .maxBendingAngle = {-20, 20, -80, 80}},
                        Segment{.firstTransform = head, .lastTransform = head, .followPrevBack = true}};
    lookAt->InitSegments();
    lookAt->EnableLookAt(true);
    Aim(30);
    Step(true);
    EXPECT_NEAR(First().angleH, -18, 1e-2f);
    // The head measures from the turned neck: 48, of which it turns 0.6.
    EXPECT_NEAR(lookAt->segments[1].angleH, 28.8f, 1e-2f);
    Aim(40);  // -24 is beyond the first chain's limit; the second's goal is within its own.
    Step(true);
    EXPECT_TRUE(First().needBack);
    EXPECT_TRUE(lookAt->segments[1].needBack);
}

TEST_F(NeckTest, SwitchingOffCutsAtOnceAndArmsAFadeThatADirectWriteRuns) {
    Aim(30);
    lookAt->EnableLookAt(true);
    Step(true);
    const Quaternion atStart = lookAt->segments.front().angleAnimOrigRotations.back();
    head->SetLocalRotation(Quaternion::Euler(0, 10, 0));
    lookAt->EnableLookAt(true);
    EXPECT_EQ(lookAt->segments.front().angleAnimOrigRotations.back(), atStart) << "a second switch-on takes no pose";

    model->GetGameObject()->SetActive(false);
    lookAt->EnableLookAt(false);
    EXPECT_TRUE(lookAt->enableLookAt) << "ignored while inactive";
    model->GetGameObject()->SetActive(true);
    lookAt->EnableLookAt(false);
    EXPECT_FALSE(lookAt->enableLookAt);
    lookAt->ImmediatelyEnableLookAt();  // While off it stops nothing, not even the arming.
    Step();
    // Armed: written on, the look-at fades back to the pose that it began from, and ends switched off.
    lookAt->enableLookAt = true;
    Step(true);
    EXPECT_FALSE(lookAt->enableLookAt);
    EXPECT_NEAR(Quaternion::Angle(head->LocalRotation(), atStart), 0, 1e-2f);

    // Pooled while arming: nothing is armed, and a direct write runs the look-at itself.
    lookAt->EnableLookAt(true);
    Step();
    lookAt->EnableLookAt(false);
    lookAt->PoolReset();
    Step();
    lookAt->HeadTargetObj = mark;
    lookAt->enableLookAt = true;
    Step(true);
    EXPECT_NEAR(First().angleH, 21, 1e-2f);
}

TEST_F(PoseTest, TheBodyAndTheHeadShareTheTrackedYawAndTheHeadAloneFacesATarget) {
    const Handle<Animator> still = Spawn();
    const Handle<Animator> hero = Spawn();
    hero->GetGameObject()->AddComponent<Character>();
    SetGlobal("ik", hero->GetGameObject()->AddComponent<AnimatorIK>());
    const auto turn = [&](HumanBodyBones bone) {
        const Quaternion by =
            hero->GetBoneTransform(bone)->Rotation() * Quaternion::Inverse(still->GetBoneTransform(bone)->Rotation());
        return Mathf::DeltaAngle(0, by.EulerAngles().y);
    };
    // Spine and chest take 0.8 of the yaw between them, up to 90, and the head 0.8 of the rest.
    const struct {
        const char* setting;
        float chest, head;
    } kSettings[] = {
        {"ik.HorizontalHeadTrack = true ik.HeadAngleY = 30", 24, 24 + 4.8f},
        {"ik.HeadAngleY = 150", 72, 72 + 24},
        {"ik.HeadAngleY = nil ik.HorizontalHeadTrack = false ik.FaceToTarget = mark", 0, 45},
        {"ik:PoolReset()", 0, 0},
    };
    SetGlobal("mark", Box({100, 0, 0}, Vector3::One())->GetTransform());
    for (const auto& [setting, chest, head] : kSettings) {
        Run(setting);
        RunFrames(60);
        EXPECT_NEAR(turn(Chest), chest, 0.1f) << setting;
        EXPECT_NEAR(turn(Head), head, 0.1f) << setting;
    }
}

TEST_F(PoseTest, AnUpperStateHoldsTheHipsAsRecordedAndTurnsTheThighs) {
    // Layer 2 plays a clip of 1 s at 30 frames a second.
    content.Add("upper.anim", R"({"wrapMode": "Loop", "duration": 1, "frameRate": 30})");
    content.Add("locked.controller", R"({"layers": [{"states": [{"name": "Idle", "clip": "hero.glb#hero^idle"}]},
        {"states": [{"name": "Idle", "clip": "hero.glb#hero^idle"}]},
        {"weight": 1, "states": [{"name": "Upper", "clip": "upper.anim"}]}]})");
    content.Add("locked.prefab", R"({"template": "hero.glb",
        "components": {"Animator": {"runtimeAnimatorController": "locked.controller"}}})");
    const Handle<GameObject> hero = Instantiate(&content.Load<GameObject>("locked.prefab"));
    const Handle<Animator> animator = hero->GetComponent<Animator>();
    const Handle<AnimatorHumanBoneLock> lock = hero->AddComponent<AnimatorHumanBoneLock>();
    const Handle<Animator> still = Spawn();
    const Handle<AnimatorBoneInfoAsset> record = CreateObject<AnimatorBoneInfoAsset>();
    std::vector<Vector3> frames(30);
    frames[7] = {0, 0, 33};
    record->List = {{.StateNameHash = Animator::StringToHash("Upper"), .RotationData = frames},
                    {.StateNameHash = Animator::StringToHash("Empty")}};
    lock->SetLegTest(record);
    RunFrames(1);

    const Handle<Transform> hips = hero->GetTransform()->Find("Bip001");
    const auto thighTurn = [&] {
        const Quaternion turn = hero->GetTransform()->Find("Bip001/Bip001 Pelvis/Bip001 L Thigh")->Rotation() *
                                Quaternion::Inverse(still->GetBoneTransform(LeftUpperLeg)->Rotation());
        return Mathf::DeltaAngle(0, turn.EulerAngles().y);
    };
    const struct {
        const char* state;
        float hipsRoll;   ///< Of the recorded frame, when the state has a record.
        float thighTurn;  ///< Degrees about the world's up.
    } kStates[] = {{"Upper", 33, 20}, {"Empty", 0, 20}, {"Missing", 0, 0}};
    for (const auto& [state, hipsRoll, turn] : kStates) {
        AnimatorStateInfo info = {.shortNameHash = Animator::StringToHash(state)};
        lock->ExitUpperStateName(info, 2);
        lock->EnterUpperStateName(info, 2);
        EXPECT_TRUE(lock->isRuntime) << state;
        // The frame of the normalised time 2.25 of the clip, which the next frame reaches.
        animator->Play("Upper", 2, 2.25f - 1.0f / 30);
        RunFrames(1);
        EXPECT_EQ(lock->GetCurrFrame(2), 7) << state;
        if (hipsRoll != 0) {
            EXPECT_NEAR(hips->LocalEulerAngles().z, hipsRoll, 1e-3f) << state;
        }
        EXPECT_NEAR(thighTurn(), turn, 0.5f) << state;
    }
}

TEST_F(PoseTest, TheFacadeAddsTheLookAtWhereItIsMissingAndPassesOverNoObject) {
    const Handle<GameObject> hero = Spawn()->GetGameObject();
    const Handle<GameObject> limited = Spawn()->GetGameObject();
    SetGlobal("hero", hero);
    SetGlobal("limited", limited);
    const test::GameLog log;
    EXPECT_FALSE(Run("return PerfTuner.SetAnimatorHeadLookAt(nil, nil, true, true)").As<bool>());
    Run("PerfTuner.SetHeadLookAtAngleLimit(nil, -10, 20, -5, 15) PerfTuner.SetSwayBoneState(nil, false)");
    EXPECT_EQ(log.Text(), "") << "no object: nothing, and not a word";

    EXPECT_TRUE(Run("return PerfTuner.SetAnimatorHeadLookAt(hero, nil, true, false)").As<bool>());
    EXPECT_TRUE(Run("return PerfTuner.SetAnimatorHeadLookAt(hero, nil, false, false)").As<bool>());
    EXPECT_EQ(log.Count("SetAnimatorHeadLookAt 错误：" + hero->Name() + "预设体上无 AnimatorHeadLookAtCtrl 脚本"), 1)
        << log.Text();
    ASSERT_TRUE(hero->GetComponent<Halvar::Animator::AnimatorHeadLookAtCtrl>());

    Run("PerfTuner.SetHeadLookAtAngleLimit(limited, -10, 20, -5, 15)");
    const auto lookAt = limited->GetComponent<Halvar::Animator::AnimatorHeadLookAtCtrl>();
    ASSERT_TRUE(lookAt) << "added, without a word";
    EXPECT_EQ(log.Count("预设体上无"), 1);
    EXPECT_EQ(lookAt->segments.front().maxBendingAngle, Vector4(-10, 20, -5, 15));
}

TEST(IKSolver, TheJointStaysWhereBothBonesReach) {
    const test::FreshScene fresh;
    // Bones of 1 and 1 from the origin, bending toward +y. Out of reach, the goal is drawn in to 0.999 of 2.
    const IKSolver solver(nullptr, nullptr, nullptr);
    const float along = 0.999f, aside = std::sqrt(1 - along * along);
    const struct {
        Vector3 goal, joint;
    } kGoals[] = {
        {{0, 0, 1.2f}, {0, 0.8f, 0.6f}},
        {{0, 0, 3}, {0, aside, along}},
        {{0, 0, 2}, {0, aside, along}},
        {{0, 0, 50}, {0, aside, along}},
    };
    for (const auto& [goal, joint] : kGoals) {
        const Vector3 found = solver.GetHintPosition({}, goal, 1, 1, Vector3::Up());
        EXPECT_TRUE(found.IsFinite()) << goal.z;
        EXPECT_NEAR(found.y, joint.y, 1e-3f) << goal.z;
        EXPECT_NEAR(found.z, joint.z, 1e-3f) << goal.z;
    }
}

class ClimbingTest : public PoseTest {
protected:
    ClimbingTest() {
        climber = GameObject::Create("Climber")->AddComponent<ClimbingSystem::ClimbingAbility>();
        climber->m_ClimbableMask = Layers::Bit(kFloorLayer);
        RunFrames(1);
    }

    static Handle<GameObject> Ledge(const Vector3& centre, const Vector3& size) {
        const Handle<GameObject> box = Box(centre, size);
        box->SetTag("JumpCube");
        return box;
    }

    Handle<ClimbingSystem::ClimbingAbility> climber;
};

TEST_F(ClimbingTest, AClimbEndsOnTheTopOfTheLedgeAhead) {
    // A wall 1 ahead whose top is 1.5 high.
    Ledge({0, 0.75f, 2}, {4, 1.5f, 2});
    SetGlobal("climber", climber);
    const Vector3 top = Run(R"(
        local top = climber:HasFoundLedge(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(0, 0, 1))
        climber.transform.position = top
        return top)")
                            .As<Vector3>();
    EXPECT_NEAR(top.y, 1.5f, 1e-3f);
    // 0.05 beyond the wall's face, along the way from the climber to where the probe hit it, (0, 0.5, 1).
    EXPECT_NEAR(top.z, 1 + 0.05f / std::sqrt(1.25f), 1e-3f);
    EXPECT_EQ(climber->IsHandAmend(), 0);
    EXPECT_THAT(climber->GetTransform()->Position(), IsNear(top));

    // A step on the ledge under the second probe, which lies on the climber's left, raises where he ends.
    Ledge({-0.45f, 1.55f, 1.5f}, {0.4f, 0.1f, 1});
    climber->GetTransform()->SetPosition({});
    EXPECT_NEAR(climber->HasFoundLedge({}, Vector3::Forward()).y, 1.6f, 1e-3f);
    EXPECT_EQ(climber->IsHandAmend(), 0);
}

TEST_F(ClimbingTest, WhatCannotBeClimbedGivesZero) {
    const Handle<GameObject> wall = Ledge({0, 0.75f, 2}, {4, 1.5f, 2});
    wall->SetTag("Untagged");
    EXPECT_EQ(climber->HasFoundLedge({}, Vector3::Forward()), Vector3::Zero()) << "not a jump box";
    wall->SetTag("JumpCube");
    const Handle<GameObject> ceiling = Ledge({0, 3, 0}, {1, 0.2f, 1});
    EXPECT_EQ(climber->HasFoundLedge({}, Vector3::Forward()), Vector3::Zero()) << "no room above";
    DestroyImmediate(&*ceiling);
    EXPECT_NE(climber->HasFoundLedge({}, Vector3::Forward()), Vector3::Zero());
    for (const float step : {0.0f, -0.5f, Mathf::kNaN}) {
        EXPECT_EQ(climber->GetJumpBoxPointNearSelf({}, 3, 1, step), Vector3::Zero()) << "a search that would not end";
    }
}

TEST_F(ClimbingTest, AHandOverALowerOrMissingLedgeIsMarked) {
    // The first probe lies 0.3 to the climber's right, the second 0.35 to his left; the ledge's top is 1.5 high.
    const struct {
        float left, right;  ///< Of the ledge, along x.
        float rightTop;     ///< Of what lies to the right of the ledge, if anything.
        int amend;
        Vector3 firstHand, secondHand;
    } kLedges[] = {
        {-2, 0.2f, 1.48f, 2, {0.3f, 1.48f, 1}, {-0.35f, 1.5f, 1}},    // A notch 0.02 lower under the first.
        {-2, 0.2f, 1.495f, 0, {0.3f, 1.495f, 1}, {-0.35f, 1.5f, 1}},  // Within 0.01: not marked.
        {-0.2f, 0.2f, 0, 3, {0, 1.5f, 1}, {0, 1.5f, 1}},              // Both probes miss.
        {-0.2f, 2, 0, 1, {0.3f, 1.5f, 1}, {0, 1.5f, 1}},              // Only the second misses.
    };
    for (const auto& ledge : kLedges) {
        std::vector<Handle<GameObject>> boxes = {
            Ledge({(ledge.left + ledge.right) / 2, 0.75f, 2}, {ledge.right - ledge.left, 1.5f, 2})};
        if (ledge.rightTop > 0) {
            boxes.push_back(Box({ledge.right + 1, ledge.rightTop / 2, 2}, {2, ledge.rightTop, 2}));
        }
        const Vector3 top = climber->HasFoundLedge({}, Vector3::Forward());
        EXPECT_NEAR(top.y, 1.5f, 1e-4f) << "the top is raised only by a higher hand";
        EXPECT_EQ(climber->IsHandAmend(), ledge.amend);
        // Along z the probes stand 0.05 beyond the face, as the top does.
        EXPECT_THAT(climber->HandLeftPos(), IsNear(ledge.firstHand.WithZ(top.z), 1e-4f)) << ledge.amend;
        EXPECT_THAT(climber->HandRightPos(), IsNear(ledge.secondHand.WithZ(top.z), 1e-4f)) << ledge.amend;
        for (const Handle<GameObject> box : boxes) {
            DestroyImmediate(&*box);
        }
    }
}

TEST_F(PoseTest, AClimbingHandIsPulledToTheLedgeOverTheFramesThatTheEventGives) {
    // A narrow ledge 1 high just ahead, which neither hand probe finds: both points are the top itself.
    Box({0, 0.5f, 0.55f}, {0.4f, 1, 0.5f})->SetTag("JumpCube");
    const Handle<Animator> still = Spawn();
    const Handle<Animator> hero = Spawn();
    const auto climbing = hero->GetGameObject()->AddComponent<ClimbingSystem::ClimbingAbility>();
    climbing->m_ClimbableMask = Layers::Bit(kFloorLayer);
    const auto hands = hero->GetGameObject()->AddComponent<JumpClimbing>();
    RunFrames(1);
    const Vector3 top = climbing->HasFoundLedge({}, Vector3::Forward());
    ASSERT_EQ(climbing->IsHandAmend(), 3);
    const auto reach = [&](HumanBodyBones bone) {
        return Vector3::Distance(hero->GetBoneTransform(bone)->Position(), top);
    };
    const float before = reach(LeftHand);

    hands->OnAnimatorEventIK(3);  // Finds the probes, and binds either hand at once.
    RunFrames(1);
    EXPECT_LT(reach(LeftHand), 0.01f);
    hands->OnAnimatorEventIKExcessive(15);  // Binds again from nothing, over 15 frames of the clip: about 0.5 s.
    RunFrames(1);
    EXPECT_GT(reach(LeftHand), before * 0.8f);
    RunFrames(15);
    EXPECT_LT(reach(LeftHand), 0.01f) << "the left hand goes to the point of the second probe";
    EXPECT_THAT(hero->GetBoneTransform(RightHand)->Position(),
                IsNear(still->GetBoneTransform(RightHand)->Position(), 1e-4f))
        << "only the first rule that applies is followed";

    hands->PoolReset();
    RunFrames(1);
    EXPECT_THAT(hero->GetBoneTransform(LeftHand)->Position(),
                IsNear(still->GetBoneTransform(LeftHand)->Position(), 1e-4f));
}

TEST(ClimbingAlongAWall, TheNearestWalkableSpotWithAJumpBoxAheadIsFoundOnEitherSide) {
    const test::FreshScene fresh;
    // On the yard's floor, facing +z, 3 short of a wall of jump boxes 1 deep; the boxes of the search are 1 high.
    test::LoadYard();
    Layers::SetLayerName(kFloorLayer, "Floor");
    const auto climber = GameObject::Create("Climber")->AddComponent<ClimbingSystem::ClimbingAbility>();
    climber->m_ClimbableMask = Layers::Bit(kFloorLayer);
    climber->GetTransform()->SetPosition({0, 0, -5});
    FrameLoop::RunFrame(1.0 / 30);
    const auto box = [](float x, float height) {
        const Handle<GameObject> made = GameObject::Create("Box");
        made->SetLayer(kFloorLayer);
        made->SetTag("JumpCube");
        made->GetTransform()->SetPosition({x, height / 2, -2.5f});
        made->AddComponent<BoxCollider>()->SetSize({0.4f, height, 1});
        return made;
    };
    box(0, 1.5f);
    ASSERT_NE(climber->HasFoundLedge({0, 0, -5}, Vector3::Forward()), Vector3::Zero());
    ASSERT_THAT(climber->GetHitNormal(), IsNear(Vector3::Back()));

    // From 3 to 1 on the right, then from -1.5 to -3 on the left, in steps of 0.5; each spot lies 0.5 off the wall's
    // way, toward the wall's normal.
    const struct {
        float boxAt;
        float found;  ///< 0 for none.
    } kSearches[] = {{2, 2}, {1, 1}, {-2, -2}, {0.5f, 0}, {-3.5f, 0}};
    for (const auto& [boxAt, found] : kSearches) {
        const Handle<GameObject> target = box(boxAt, 1);
        const Vector3 spot = climber->GetJumpBoxPointNearSelf({0, 0, -5}, 3, 1, 0.5f);
        if (found == 0) {
            EXPECT_EQ(spot, Vector3::Zero()) << boxAt;
        } else {
            EXPECT_THAT(spot, IsNear(Vector3(found, 0, -5.5f), 1e-4f)) << boxAt;
            // On the box's face, as high as its top.
            EXPECT_THAT(climber->GetEndPointByPoint(), IsNear(Vector3(found, 1, -3), 1e-3f)) << boxAt;
            EXPECT_THAT(climber->GetHitNormalByPoint(), IsNear(Vector3::Back(), 1e-4f)) << boxAt;
        }
        DestroyImmediate(&*target);
    }
    EXPECT_EQ(climber->GetJumpBoxPointNearSelf({100, 0, 100}, 3, 1, 0.5f), Vector3::Zero()) << "off the map";
}

TEST_F(ClimbingTest, TheEditorShowsWhereTheLastProbeStarted) {
    Ledge({0, 0.75f, 2}, {4, 1.5f, 2});
    BraskClient::GameState::IsEditor = true;
    climber->HasFoundLedge({}, Vector3::Forward());
    RunFrames(1);
    ASSERT_EQ(DebugLines::OfThisFrame().size(), 1u);
    // The second hand's probe, from 5 above the climber's feet.
    const DebugLines::Line line = DebugLines::OfThisFrame().front();
    EXPECT_NEAR(line.from.y, 5, 1e-4f);
    EXPECT_THAT(line.to, IsNear(line.from + Vector3::Down() * 5));
}

}  // namespace

/*
 * Checks a human rig from import to inverse kinematics: bone mapping, blend shapes, root motion,
 * cross fades, culling, and limbs pulled to goals. In the IK tests the goals are set from inside
 * the animator's IK pass, through a component or a state behaviour, because weights do not last
 * from one pass to the next. Solve installs such a callback and evaluates with no time, so the
 * limbs can be compared with the same pose before and after. A last test builds a bare stick leg
 * whose bones are named by an avatar file, with numbers small enough to work out by hand.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/animation/support/Hero.h"
#include "tests/engine/base/support/AllocationCounter.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {
namespace {

using namespace engine;
using enum HumanBodyBones;

// Runs whatever function a test has put into setGoals. The function must be set before a pass
// runs, since calling an empty std::function throws. It stays installed after Solve returns, so
// the locals that it captures by reference must outlive later evaluations too.
class GoalSetter : public Behaviour, public IAnimatorIK {
    BRASK_CLASS(GoalSetter, Behaviour)

public:
    void OnAnimatorIK(int /*layer*/) override { setGoals(); }

    std::function<void()> setGoals;
};

void GoalSetter::Describe(ClassBuilder<GoalSetter>& /*type*/) {}

/// Pulls the left foot to a place in its state's IK pass.
class FootPlanter : public StateMachineBehaviour {
    BRASK_CLASS(FootPlanter, StateMachineBehaviour)

public:
    void OnStateIK(Animator& animator, const AnimatorStateInfo& /*state*/, int /*layer*/) override {
        // Both the place and the weight are set anew in every pass; a place alone, with no weight,
        // would not pull the foot.
        animator.SetIKPosition(AvatarIKGoal::LeftFoot, goal);
        animator.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1);
    }

    Vector3 goal;
};

void FootPlanter::Describe(ClassBuilder<FootPlanter>& type) {
    // Describing the field lets a controller file fill it in: the stick figure's state gives its
    // goal this way.
    type.Field("goal", &FootPlanter::goal, Saved);
}

class HumanoidTest : public test::FreshSceneTest {
protected:
    HumanoidTest() { AddHero(content); }

    void Spawn(const Vector3& position = {}, float yaw = 0) {
        const auto hero = Instantiate(&content.Load<GameObject>("hero.prefab"), position, Quaternion::Euler(0, yaw, 0));
        animator = hero->GetComponent<Animator>();
    }

    // Replaces the callback of an earlier call, so goals and hints set by that one do not carry
    // over. Evaluating zero seconds runs the pass on an unchanged moment of the clip.
    void Solve(std::function<void()> setGoals) {
        animator->GetGameObject()->GetOrAddComponent<GoalSetter>()->setGoals = std::move(setGoals);
        animator->Evaluate(0);
    }

    void Pull(AvatarIKGoal goal, const Vector3& position, float weight = 1) {
        animator->SetIKPosition(goal, position);
        animator->SetIKPositionWeight(goal, weight);
    }

    Vector3 PlaceOf(HumanBodyBones bone) const { return animator->GetBoneTransform(bone)->Position(); }

    PackedContent content;
    Handle<Animator> animator;
};

TEST_F(HumanoidTest, TheHeroImportsWithHisBonesOnTheRightSidesAndAFaceThatBlinks) {
    Spawn();
    // LastBone is the end marker and not a bone, so the loop stops before it.
    for (int bone = 0; bone < static_cast<int>(LastBone); ++bone) {
        ASSERT_TRUE(animator->GetBoneTransform(static_cast<HumanBodyBones>(bone))) << bone;
    }
    EXPECT_THAT(PlaceOf(RightToes), IsNear(Vector3(0.085f, 0.02f, 0.11f)));
    animator->Evaluate(2.5f);
    const auto face = animator->GetTransform()->Find("Face")->GetComponent<SkinnedMeshRenderer>();
    EXPECT_NEAR(face->GetBlendShapeWeight(face->SharedMesh()->GetBlendShapeIndex("Blink")), 100, 0.1f);
    EXPECT_NEAR(face->GetBlendShapeWeight(face->SharedMesh()->GetBlendShapeIndex("Smile")), 30, 0.1f);
}

TEST_F(HumanoidTest, TheStandingFootOfTheWalkKeepsPaceWithTheGround) {
    Spawn();
    animator->Play("Walk", 0, 0.15f);
    animator->Evaluate(0);
    const Vector3 planted = PlaceOf(RightFoot);
    animator->Evaluate(0.1f);
    // Without root motion the model walks on the spot, so a foot that stands on the ground slides
    // back under it: 0.13 in 0.1 seconds, a pace of 1.3 a second. Its height stays at 0.08
    // meanwhile.
    EXPECT_THAT(PlaceOf(RightFoot), IsNear(Vector3(planted.x, 0.08f, planted.z - 0.13f), 0.005f));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(HumanoidTest, OptionsTurnTheTravelOfTheHipsIntoRootMotion) {
    // The options are added before the first load of the model, and use the clip's name in the
    // file, not the state name "Attack".
    content.Add("hero.glb.options", R"({"clips": {"hero^attack": {"rootMotion": "Bip001"}}})");
    Spawn();
    animator->SetAppliesRootMotion(true);
    animator->Play("Attack");
    animator->Evaluate(0.5f);  // He has lunged 0.1 forward and 0.12 down.
    EXPECT_THAT(animator->GetTransform()->Position(), IsNear(Vector3(0, 0, 0.1f)));
    // Only the travel over the ground moves to the root. The drop stays with the hips, and the 0.1
    // forward counts once: they would stand at 0.2 if the clip still moved them as well.
    EXPECT_THAT(PlaceOf(Hips), IsNear(Vector3(0, 0.78f, 0.1f)));
}

TEST_F(HumanoidTest, ASteadyCrossFadeAllocatesNothing) {
    Spawn();
    animator->CrossFadeInFixedTime("Run", 10);
    // Two evaluations come first, so that anything set up on first use is done before the count
    // starts. The fade lasts 10 seconds, so the third one still blends both states.
    animator->Evaluate(0.1f);
    animator->Evaluate(0.1f);
    const AllocationCounter allocations;
    animator->Evaluate(0.1f);
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(HumanoidTest, TheJumpIsDrawnAndGoesOnOnlyWhileACameraSeesIt) {
    constexpr float kPixelsInMetre = 100;
    const Stage stage(256, 256);
    // Any pixel that is not black counts as the hero, so he needs the light below to stand out
    // from the background.
    const auto shows = [](int x, int y) { return !testing::Matches(LooksLike(Color::Black()))(Stage::Pixel(x, y)); };
    GameObject::Create()->AddComponent<Light>()->SetType(LightType::Directional);
    Spawn({128, 0, 0}, 180);
    animator->GetTransform()->SetLocalScale(Vector3::One() * kPixelsInMetre);
    animator->SetCullingMode(AnimatorCullingMode::CullCompletely);
    Stage::RunFrame();
    // At 100 pixels to the metre this looks at a leg, 0.09 to the side and 0.2 up. The other point
    // is 2.05 up, above his head when he stands. In mid-jump the two must swap.
    EXPECT_TRUE(shows(128 + 9, 20));
    EXPECT_FALSE(shows(128, 205));

    animator->Play("Jump", 0, 0.5f);
    Stage::RunFrame();
    Stage::Screenshot("hero-jump");
    EXPECT_FALSE(shows(128 + 9, 20));
    EXPECT_TRUE(shows(128, 205));

    animator->GetTransform()->SetPosition({-1000, 0, 0});
    // One frame passes out of sight before the time is read, so the check does not depend on
    // whether that first frame still advanced the state.
    Stage::RunFrame();
    const float stoppedAt = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Stage::RunFrame();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, stoppedAt);
}

TEST_F(HumanoidTest, AFootReachesItsGoalWithTheKneeForward) {
    Spawn({5, 0, 0}, 90);
    const Vector3 step(5.2f, 0.35f, 0.1f);
    const Quaternion slope = Quaternion::Euler(-20, 90, 0);
    Vector3 posedRightFoot;
    Solve([&] {
        // Read before the body is lowered, this is where the clip alone puts the foot.
        posedRightFoot = animator->GetIKPosition(AvatarIKGoal::RightFoot);
        animator->SetBodyPosition(animator->BodyPosition() + Vector3(0, -0.1f, 0));
        Pull(AvatarIKGoal::LeftFoot, step);
        // No position is set for this foot, so its goal stays where the clip had it. The weight
        // then holds it there while the body sinks.
        animator->SetIKPositionWeight(AvatarIKGoal::RightFoot, 1);
        animator->SetIKRotation(AvatarIKGoal::LeftFoot, slope);
        animator->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 1);
    });
    // A second pass runs the same callback, which lowers the body again. The hips must end 0.1
    // below the clip's pose and not 0.2, so each pass has to start from a fresh pose.
    animator->Evaluate(0);
    EXPECT_THAT(PlaceOf(LeftFoot), IsNear(step));
    EXPECT_THAT(PlaceOf(RightFoot), IsNear(posedRightFoot));
    EXPECT_THAT(animator->GetBoneTransform(LeftFoot)->Rotation(), IsNear(slope, 0.1f));
    // He faces +x, so a knee beyond 5.3 is ahead of the foot at 5.2 and bends the natural way.
    EXPECT_GT(PlaceOf(LeftLowerLeg).x, 5.3f);
    EXPECT_NEAR(PlaceOf(Hips).y, 0.788f, 1e-3f);
}

TEST_F(HumanoidTest, OnlyWhatHearsOfThePassMovesALimb) {
    Spawn();
    animator->Evaluate(0);
    const Vector3 posed = PlaceOf(RightHand);
    const Vector3 goal = PlaceOf(RightUpperArm) + Vector3(0, 0, 0.3f);
    const Vector3 halfway = (posed + goal) / 2;
    // Weights given outside the pass are gone when it begins.
    Pull(AvatarIKGoal::RightHand, goal, 0.5f);
    animator->Evaluate(0);
    EXPECT_THAT(PlaceOf(RightHand), IsNear(posed));

    Solve([&] { Pull(AvatarIKGoal::RightHand, goal, 0.5f); });
    EXPECT_THAT(PlaceOf(RightHand), IsNear(halfway));
    // The goals come from the component, so switching it off must give the arm back to the clip at
    // once, and switching it on must bring the pull back.
    animator->GetGameObject()->GetComponent<GoalSetter>()->SetEnabled(false);
    animator->Evaluate(0);
    EXPECT_THAT(PlaceOf(RightHand), IsNear(posed));
    animator->GetGameObject()->GetComponent<GoalSetter>()->SetEnabled(true);
    animator->Evaluate(0);
    EXPECT_THAT(PlaceOf(RightHand), IsNear(halfway));
}

TEST_F(HumanoidTest, AHandFollowsWeightHintAndReach) {
    Spawn();
    // An empty callback gives the pose that the pass leaves when nobody pulls, as the base for the
    // checks below.
    Solve([] {});
    const Vector3 posed = PlaceOf(RightHand);
    const Vector3 shoulder = PlaceOf(RightUpperArm);
    const Vector3 goal = shoulder + Vector3(0, 0, 0.3f);

    Solve([&] { Pull(AvatarIKGoal::RightHand, goal, 0.5f); });
    EXPECT_THAT(PlaceOf(RightHand), IsNear((posed + goal) / 2));

    Solve([&] {
        Pull(AvatarIKGoal::RightHand, goal);
        animator->SetIKHintPosition(AvatarIKHint::RightElbow, shoulder + Vector3::Right());
        animator->SetIKHintPositionWeight(AvatarIKHint::RightElbow, 1);
    });
    EXPECT_THAT(PlaceOf(RightHand), IsNear(goal));
    // Shoulder, goal and hint lie at one height, so the elbow does as well. With arm parts of
    // 0.2392 and 0.2161 and a goal 0.3 away, it stands about 0.17 out to the right, well over the
    // 0.1 asked for.
    EXPECT_NEAR(PlaceOf(RightLowerArm).y, shoulder.y, 1e-3f);
    EXPECT_GT(PlaceOf(RightLowerArm).x, shoulder.x + 0.1f);

    Solve([&] { Pull(AvatarIKGoal::RightHand, shoulder + Vector3(0, 9, 0)); });
    // A goal 9 up is out of reach: the arm stretches straight towards it and ends at the sum of
    // its two lengths.
    EXPECT_THAT(PlaceOf(RightHand), IsNear(shoulder + Vector3(0, 0.2392f + 0.2161f, 0)));

    Solve([&] { Pull(AvatarIKGoal::RightHand, {Mathf::kNaN, 0, 0}); });
    // A goal that is not a number must leave the hand in its pose, not spread into the bones.
    EXPECT_THAT(PlaceOf(RightHand), IsNear(posed));
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST(AvatarTest, AnAvatarFileNamesTheBonesAndAStateBehaviourBendsTheLeg) {
    const test::FreshScene fresh;
    // The controller below refers to this behaviour by name, so it has to be known before the
    // prefab is loaded.
    Register<FootPlanter>();
    PackedContent content;
    content
        .Add("Stick.avatar", R"({"bones": {"Hips": "pelvis", "LeftUpperLeg": "thigh.l", "LeftLowerLeg": "shin.l",
            "LeftFoot": "foot.l"}})")
        .Add("Stick.controller", R"({"layers": [{"ikPass": true, "states": [
            {"name": "Stand", "behaviours": [{"class": "FootPlanter", "goal": [0.1, 0.3, 0.3]}]}]}]})")
        .Add("Stick.prefab", R"({"components": {"Animator": {"avatar": "Stick.avatar",
            "runtimeAnimatorController": "Stick.controller"}}, "children": [
            {"name": "pelvis", "position": [0, 1, 0], "children": [
                {"name": "thigh.l", "position": [0.1, 0, 0], "children": [
                    {"name": "shin.l", "position": [0, -0.5, 0], "children": [
                        {"name": "foot.l", "position": [0, -0.5, 0]}]}]}]}]})");
    const auto animator = Instantiate(&content.Load<GameObject>("Stick.prefab"))->GetComponent<Animator>();
    ASSERT_TRUE(animator->IsHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftLowerLeg)->Name(), "shin.l");
    // The avatar names four bones and the right foot is not one of them. The rig still counts as
    // human, and an unmapped bone gives an empty handle.
    EXPECT_FALSE(animator->GetBoneTransform(HumanBodyBones::RightFoot));
    EXPECT_THAT(animator->BodyPosition(), IsNear(Vector3(0, 1, 0)));

    animator->Evaluate(0);
    // Both halves are 0.5 long, and the hip is 0.7616 from the goal: the knee stands 0.324 out from the middle of
    // that line, forward, in the plane x = 0.1.
    EXPECT_THAT(animator->GetBoneTransform(HumanBodyBones::LeftFoot)->Position(), IsNear(Vector3(0.1f, 0.3f, 0.3f)));
    // The middle of the line from hip to goal is (0.1, 0.65, 0.15). Going 0.324 along the forward
    // normal (0, 0.394, 0.919) adds 0.128 to y and 0.298 to z, which gives the knee's place.
    EXPECT_THAT(animator->GetBoneTransform(HumanBodyBones::LeftLowerLeg)->Position(),
                IsNear(Vector3(0.1f, 0.7776f, 0.4478f), 1e-3f));
    // Solving bends the leg at the joints but leaves the hip where it hangs from the pelvis.
    EXPECT_THAT(animator->GetBoneTransform(HumanBodyBones::LeftUpperLeg)->Position(), IsNear(Vector3(0.1f, 1, 0)));
}

}  // namespace
}  // namespace test

/*
 * Poses a small puppet with short clips and compares where its parts end up with places worked out
 * by hand. Most tests spawn it with a controller written as JSON, request a state or fade, step
 * the animator and then read world positions. A request takes effect in the next step, so
 * `Evaluate(0)` serves to apply one without moving time on. Two tests work without the puppet: one
 * asks a mask about paths, the other binds clips directly to a rig.
 */
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/internal/Rig.h"
#include "tests/engine/animation/Puppet.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {
namespace {

using namespace engine;
using PoseTest = Puppet;

// A layer begins in its first state, so tests that never call `Play` start in Slide. The states
// have no transitions, so only the test's own requests change them.
constexpr std::string_view kThreeStates = R"({"layers": [{"states": [{"name": "Slide", "clip": "Slide.anim"},
    {"name": "Lift", "clip": "Lift.anim"}, {"name": "Bend", "clip": "Bend.anim"}]}]})";

TEST_F(PoseTest, TheMiddleOfACrossFadeIsHalfOfEachRunningClip) {
    Animator& animator = Spawn(kThreeStates);
    animator.Evaluate(0.25f);
    // The last argument starts Lift 1 s in. A quarter second later the 0.5 s fade is half done,
    // and the leg is at the mean of the two clips: x = 2 / 2 and y = 16.25 / 2.
    animator.CrossFadeInFixedTime("Lift", 0.5f, 0, 1);
    animator.Evaluate(0.25f);
    // Slide is at 0.5 s, (2, 0); Lift at 1.25 s, (0, 16.25).
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(1, 8.125f, 0)));
    EXPECT_TRUE(IsIn("Slide"));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Base Layer.Lift"));
    EXPECT_FLOAT_EQ(animator.GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);

    // This step outlasts the 0.25 s that the fade has left, yet Lift gets the whole of it: 1.25 +
    // 0.5 = 1.75 s, so y = 10 + 5 * 1.75 = 18.75.
    animator.Evaluate(0.5f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(0, 18.75f, 0)));
}

TEST_F(PoseTest, ANormalisedCrossFadeLastsAShareOfTheOldStateAndFillsGapsFromTheRestPose) {
    Animator& animator = Spawn(kThreeStates);
    animator.Play("Lift");
    // Puts Lift in place before the fade is requested, so that Lift is the state being left and
    // its length sets the duration.
    animator.Evaluate(0);
    // Both numbers are shares here. The fade lasts half of Lift's 2 s, which is 1 s, and Bend
    // starts a quarter of the way in. After 0.5 s the fade is half done and Bend is at 0.25 + 0.5
    // = 0.75.
    animator.CrossFade("Bend", 0.5f, 0, 0.25f);
    animator.Evaluate(0.5f);
    // The arm is between y = 12.5 and its rest at 1, and turned by 45 degrees.
    EXPECT_THAT(PlaceOf("Arm/Hand"), IsNear(Vector3(0.7071f, 6.75f + 0.7071f, 0)));
    EXPECT_FLOAT_EQ(animator.GetNextAnimatorStateInfo(0).normalizedTime, 0.75f);
}

TEST_F(PoseTest, InterruptingACrossFadeDoesNotJump) {
    Animator& animator = Spawn(kThreeStates);
    animator.CrossFadeInFixedTime("Lift", 1);
    animator.Evaluate(0.4f);
    const Vector3 before = PlaceOf("Arm/Hand");
    animator.CrossFadeInFixedTime("Bend", 1);
    // The second fade has to start from the mixture of Slide and Lift on show, not from either
    // clip alone. A step of no length would reveal a jump.
    animator.Evaluate(0);
    EXPECT_THAT(PlaceOf("Arm/Hand"), IsNear(before));
    animator.Evaluate(1);
    // With the fade over, only Bend is left. It has no position for the arm, which returns to its
    // rest at y = 1, and the quarter turn puts the hand 1 above that.
    EXPECT_THAT(PlaceOf("Arm/Hand"), IsNear(Vector3(0, 2, 0)));
}

TEST_F(PoseTest, ALayerChangesOnlyWhatItsMaskCoversByItsWeight) {
    Animator& animator = Spawn(R"({"layers": [{"states": [{"name": "Slide", "clip": "Slide.anim"}]},
        {"name": "Upper", "mask": {"include": ["Arm"]},
         "states": [{"name": "Lift", "clip": "Lift.anim"}, {"name": "None"}]}]})");
    animator.Evaluate(0.5f);
    EXPECT_THAT(PlaceOf("Arm"), IsNear(Vector3(0, 12.5f, 0)));
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(2, 0, 0)));

    // At a quarter of its weight the upper layer mixes with the one below: x = 0.75 * 2 = 1.5 and
    // y = 0.75 * 1 + 0.25 * 12.5 = 3.875.
    animator.SetLayerWeight(animator.GetLayerIndex("Upper"), 0.25f);
    animator.Evaluate(0);
    EXPECT_THAT(PlaceOf("Arm"), IsNear(Vector3(1.5f, 3.875f, 0)));

    // No layer is given, and the state is found on the second one. As it has no clip, the arm
    // falls back to what Slide gives it on the first layer.
    animator.Play("None");
    animator.Evaluate(0);
    EXPECT_THAT(PlaceOf("Arm"), IsNear(Vector3(2, 1, 0)));
}

TEST(AnimatorMaskTest, TheLongestPathDecides) {
    const test::FreshScene fresh;
    const AnimatorMask mask = {.include = {"Hips", "Hips/Spine/Head"}, .exclude = {"Hips/Spine"}};
    // Paths match by whole names: "Hips/Spine2" is not below the excluded "Hips/Spine", nor is
    // "Hipster" below "Hips". The eye is covered because the included head is a longer match than
    // the excluded spine.
    for (const char* covered : {"Hips", "Hips/Leg", "Hips/Spine2", "Hips/Spine/Head/Eye"}) {
        EXPECT_TRUE(mask.Covers(covered)) << covered;
    }
    for (const char* spared : {"", "Hipster", "Hips/Spine", "Hips/Spine/Arm"}) {
        EXPECT_FALSE(mask.Covers(spared)) << spared;
    }
}

TEST_F(PoseTest, AnOverrideSwapsClipsWithoutRestartingTheState) {
    content.Add("Strong.overrides", R"({"controller": "Puppet.controller", "clips": {"Slide": "Lift.anim"}})");
    Animator& animator = Spawn(kThreeStates);
    animator.Evaluate(0.5f);
    auto& overrides = content.Load<AnimatorOverrideController>("Strong.overrides");
    animator.SetController(&overrides);
    // The share of the clip played is what survives the swap, not the seconds. Slide was at 0.5,
    // and 0.5 s of the 2 s Lift adds 0.25, so y = 10 + 10 * 0.75 = 17.5. Keeping seconds would
    // give 15.
    animator.Evaluate(0.5f);
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(0, 17.5f, 0)));
    EXPECT_EQ(overrides.GetClip("Slide")->Name(), "Lift");
    EXPECT_EQ(overrides.GetClip("Bend")->Name(), "Bend");
    EXPECT_FALSE(overrides.GetClip("Unknown"));

    // Null removes the override, so the controller's own Slide is back, still at 0.75 of its
    // length: x = 3. The running animator notices without being given the controller again.
    overrides.SetClip("Slide", nullptr);
    animator.Evaluate(0);
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(3, 0, 0)));
}

TEST_F(PoseTest, ABlendTreeKeepsItsClipsInPhase) {
    Animator& animator = Spawn(R"({"parameters": [{"name": "Speed"}], "layers": [{"states": [
        {"name": "Move", "blendParameter": "Speed", "blendTree": [[4, "Lift.anim"], [2, "Slide.anim"]]}]}]})");
    // Speed 3 lies midway between the thresholds 2 and 4, which are deliberately usable out of
    // order. The length is mixed too: half of 1 s and half of 2 s make 1.5 s.
    animator.SetFloat("Speed", 3);
    animator.Evaluate(0.75f);  // Half of the blended length.
    // Values outside the thresholds take the nearest clip alone. Since the phase stays at one
    // half, Slide gives x = 2 and Lift y = 15 whichever speed came before.
    const std::pair<float, Vector3> cases[] = {{3, {1, 7.5f, 0}}, {-1, {2, 0, 0}}, {9, {0, 15, 0}}};
    for (const auto& [speed, place] : cases) {
        animator.SetFloat("Speed", speed);
        animator.Evaluate(0);
        EXPECT_THAT(PlaceOf("Leg"), IsNear(place)) << speed;
    }
}

TEST_F(PoseTest, APartThatAClipLeavesAloneKeepsItsRestEvenWhenAnotherClipDrivesIt) {
    Animator& animator = Spawn(kThreeStates);
    // The turn is made after `Spawn` has set the controller but before the first step, and still
    // has to count as the arm's rest.
    root->GetTransform()->Find("Arm")->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    animator.Play("Lift");
    animator.Evaluate(1);
    // Lift moves the arm to (0, 15) and leaves its turn, which Bend drives, as it was: the hand is 1 above it.
    EXPECT_THAT(PlaceOf("Arm/Hand"), IsNear(Vector3(0, 16, 0)));
}

TEST(RigTest, AClipCoversTheRigOnlyWhenItSamplesAllThatTheRigDrives) {
    const test::FreshScene fresh;
    const Handle<GameObject> root = GameObject::Create("Root");
    GameObject::Create("Arm")->GetTransform()->SetParent(root->GetTransform());
    const auto clipOf = [](std::vector<std::pair<const char*, BoneTrack::Target>> parts) {
        ClipTracks tracks;
        for (const auto& [path, target] : parts) {
            // One key at time 0 is enough, as only the presence of a track matters. A rotation
            // needs the identity quaternion, because four zeros are no rotation.
            tracks.bones.push_back(
                {path, target, {0}, {target == BoneTrack::Target::Rotation ? Vector4(0, 0, 0, 1) : Vector4()}});
        }
        const Handle<AnimationClip> clip = CreateObject<AnimationClip>();
        clip->SetTracks(std::move(tracks));
        return clip;
    };
    using enum BoneTrack::Target;
    const Handle<AnimationClip> moves = clipOf({{"Arm", Position}, {"Leg", Rotation}});
    const Handle<AnimationClip> turns = clipOf({{"Arm", Rotation}});
    const Handle<AnimationClip> both = clipOf({{"Arm", Rotation}, {"Arm", Position}});
    Rig rig(*root->GetTransform());
    const PoseSlots moveSlots = rig.Bind(*moves);
    // The object has no "Leg", so that track drives nothing and the arm's position is all there is
    // to cover.
    EXPECT_TRUE(rig.IsCoveredBy(*moves, moveSlots));
    const PoseSlots turnSlots = rig.Bind(*turns);
    // Binding a second clip can undo the answer for the first: the rig now drives the arm's
    // rotation too, which `moves` does not sample.
    EXPECT_FALSE(rig.IsCoveredBy(*moves, moveSlots));
    EXPECT_FALSE(rig.IsCoveredBy(*turns, turnSlots));
    EXPECT_TRUE(rig.IsCoveredBy(*both, rig.Bind(*both)));
}

TEST_F(PoseTest, EachFrameRewritesWhatIsAnimatedAndNothingElse) {
    Animator& animator = Spawn(kThreeStates);
    animator.Play("Bend", 0, 1);
    const Handle<Transform> arm = root->GetTransform()->Find("Arm");
    RunFrames(1, 0.1);
    arm->SetLocalScale({2, 2, 2});
    arm->Rotate({0, 0, 30});
    RunFrames(1, 0.1);
    // The turn is written anew as 90 degrees, dropping the extra 30, while the scale is not
    // animated and stays. The hand is therefore 2 above the arm's y of 1.
    EXPECT_THAT(PlaceOf("Arm/Hand"), IsNear(Vector3(0, 3, 0)));
}

TEST_F(PoseTest, SurvivesTheLossOfBonesClipsAndController) {
    Animator& animator = Spawn(kThreeStates);
    RunFrames(1, 0.25);
    DestroyImmediate(root->GetTransform()->Find("Arm")->GetGameObject());
    RunFrames(1, 0.25);
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(2, 0, 0)));
    DestroyImmediate(&content.Load<AnimationClip>("Slide.anim"));
    RunFrames(2, 0.25);
    // With its clip gone the state still runs, but nothing drives the leg, so it goes back to its
    // rest instead of keeping the last pose.
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(0, 0, 0)));
    content.Unload();
    RunFrames(2, 0.25);
    EXPECT_EQ(animator.LayerCount(), 0);
}

}  // namespace
}  // namespace test

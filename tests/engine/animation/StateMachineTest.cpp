/*
 * Drives animator controllers through their states and checks times, parameters and the order of
 * callbacks. Most tests share one fighter controller and either step the animator directly with
 * `Evaluate` or run whole frames, which also bring in the clock, culling and enabling.
 * `StateWitness` lines tell which states were entered and left. Further tests cover name hashes,
 * use from Lua, and the messages with which bad assets are refused at packing.
 */
#include <fmt/core.h>

#include "engine/scene/Instantiate.h"
#include "tests/engine/animation/Puppet.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;
using StateMachineTest = Puppet;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Idle comes first and is where the layer starts. Hit needs its trigger and Weapon 2 together, and
// fades in over 0.2 s. The way back has only an exit time: half of the 2 s Lift, so 1 s. Dead can
// be reached from any state by its flag, or from Idle at half a lap when Speed is above 5, and
// plays at double speed.
constexpr std::string_view kFighter = R"({
    "parameters": [{"name": "Speed"}, {"name": "Weapon", "type": "Int", "defaultInt": 1},
                   {"name": "Hit", "type": "Trigger"}, {"name": "Dead", "type": "Bool"}],
    "layers": [{
        "anyStateTransitions": [{"to": "Dead", "conditions": [["Dead"]]}],
        "states": [
            {"name": "Idle", "clip": "Slide.anim", "behaviours": [{"class": "StateWitness", "label": "idle"}],
             "transitions": [{"to": "Hit", "conditions": [["Hit"], ["Weapon", "Equals", 2]], "duration": 0.2},
                             {"to": "Dead", "conditions": [["Speed", "Greater", 5]], "exitTime": 0.5}]},
            {"name": "Hit", "clip": "Lift.anim", "behaviours": [{"class": "StateWitness", "label": "hit"}],
             "transitions": [{"to": "Idle", "exitTime": 0.5}]},
            {"name": "Dead", "clip": "Bend.anim", "speed": 2}]}]})";

// Normalised time counts laps and does not wrap: 1.4 in a looping state is 0.4 into the second
// lap.
float TimeOf(Animator& animator) {
    return animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
}

TEST(AnimatorHashTest, IsTheSignedCrc32) {
    const test::FreshScene fresh;
    // The unsigned value 3421780262 has its top bit set, so as a signed 32-bit number it is
    // 3421780262 - 4294967296 = -873187034.
    EXPECT_EQ(Animator::StringToHash("123456789"), -873187034);  // The check value of CRC-32, 0xCBF43926.
}

TEST_F(StateMachineTest, ATriggerWaitsForTheOtherConditionsAndIsUsedUpOnce) {
    Animator& animator = Spawn(kFighter);
    animator.SetTrigger("Hit");
    // Weapon is still 1, so the transition is not taken and the trigger has to stay set.
    RunFrames(2, 0.1);
    EXPECT_THAT(witness->Take(), ElementsAre("+idle"));
    animator.SetInteger("Weapon", 2);
    RunFrames(1, 0.1);
    // Hit is entered as the fade begins, while Idle is left only when the fade ends. That is why
    // "-idle" comes with the next batch of lines.
    EXPECT_THAT(witness->Take(), ElementsAre("+hit"));
    EXPECT_FALSE(animator.GetBool("Hit"));
    // These 2 s see the fade out, pass Hit's exit at 1 s and return to Idle. Weapon is still 2, so
    // a trigger that had not been used up would bring a second "+hit".
    RunFrames(20, 0.1);
    EXPECT_THAT(witness->Take(), ElementsAre("-idle", "-hit", "+idle"));
}

TEST_F(StateMachineTest, AnExitTimeHandsOnTheRestOfTheStepAndComesRoundInEachLap) {
    Animator& animator = Spawn(kFighter);
    animator.Play("Hit");
    animator.Evaluate(0.9f);
    animator.Evaluate(0.9f);
    EXPECT_TRUE(IsIn("Idle"));
    // Hit has run for 1.8 s, but its exit lies at 1 s. The 0.8 s beyond it go to Idle, whose clip
    // lasts 1 s.
    EXPECT_NEAR(TimeOf(animator), 0.8f, 1e-5f);

    animator.SetFloat("Speed", 6);
    // Idle goes from 0.8 to 1.4. The exit at 0.5 recurs at 1.5, which this step does not reach;
    // the next, to 1.6, does.
    animator.Evaluate(0.6f);
    EXPECT_NEAR(TimeOf(animator), 1.4f, 1e-5f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).loop);
    animator.Evaluate(0.2f);
    EXPECT_TRUE(IsIn("Dead"));
}

TEST_F(StateMachineTest, AnyStateInterruptsAFadeButDoesNotRestartItself) {
    Animator& animator = Spawn(kFighter);
    animator.CrossFadeInFixedTime("Hit", 1);
    animator.Evaluate(0.5f);
    animator.SetBool("Dead", true);
    RunFrames(10, 0.1);
    // Cutting into the fade leaves both of its states, the older first. Dead has no witness and
    // adds no line.
    EXPECT_THAT(witness->Take(), ElementsAre("+idle", "+hit", "-idle", "-hit"));
    // One second at double speed makes two laps of the 1 s clip. The flag stays true throughout,
    // so a transition that restarted its own state would hold the time near 0.
    EXPECT_NEAR(TimeOf(animator), 2, 1e-5f);
}

TEST_F(StateMachineTest, PlayRestartsAStateOnlyWhenGivenATime) {
    Animator& animator = Spawn(kFighter);
    animator.Evaluate(0.3f);
    animator.Play("Idle");
    animator.Evaluate(0.3f);
    EXPECT_FLOAT_EQ(TimeOf(animator), 0.6f);
    animator.Play("Hit");
    // Replaces the request for Hit before any step has applied it, so no "+hit" appears. With a
    // time given, Idle is left and entered again even though it is the current state.
    animator.Play(Animator::StringToHash("Idle"), 0, 0.1f);
    animator.Evaluate(0);
    EXPECT_FLOAT_EQ(TimeOf(animator), 0.1f);
    EXPECT_THAT(witness->Take(), ElementsAre("+idle", "-idle", "+idle"));
}

TEST_F(StateMachineTest, DisablingPausesAndDeactivatingStartsOver) {
    Animator& animator = Spawn(kFighter);
    animator.SetInteger("Weapon", 7);
    RunFrames(2, 0.1);
    const auto idle = animator.GetBehaviours<StateWitness>().at(0);
    animator.SetEnabled(false);
    RunFrames(2, 0.1);
    animator.SetEnabled(true);
    RunFrames(1, 0.1);
    EXPECT_NEAR(TimeOf(animator), 0.3f, 1e-5f);
    // Two frames before the pause and one after it; the two frames spent disabled add neither
    // updates nor time.
    EXPECT_EQ(idle->updateCount, 3);

    root->SetActive(false);
    EXPECT_FALSE(animator.IsInitialized());
    root->SetActive(true);
    EXPECT_EQ(TimeOf(animator), 0);
    EXPECT_EQ(animator.GetInteger("Weapon"), 1);
    // One call comes from disabling the animator, the other from deactivating its object. The
    // behaviour itself is kept, so its counts go on across both.
    EXPECT_EQ(idle->disableCount, 2);
    EXPECT_EQ(animator.GetBehaviours<StateWitness>().at(0), idle);
    // A copy of the animator gets behaviours of its own, which start with fresh counts.
    EXPECT_EQ(Instantiate(&animator)->GetBehaviours<StateWitness>().at(0)->updateCount, 0);
}

TEST_F(StateMachineTest, DeactivatingKeepsTheStateWhenAsked) {
    Animator& animator = Spawn(kFighter);
    animator.SetKeepStateOnDisable(true);
    animator.SetInteger("Weapon", 7);
    RunFrames(2, 0.1);
    root->SetActive(false);
    root->SetActive(true);
    // The time of the two frames and the changed parameter both outlast deactivation. Below, with
    // the setting off again, the same two calls bring back time 0 and the default Weapon of 1.
    EXPECT_NEAR(TimeOf(animator), 0.2f, 1e-5f);
    EXPECT_EQ(animator.GetInteger("Weapon"), 7);

    animator.SetKeepStateOnDisable(false);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(TimeOf(animator), 0);
    EXPECT_EQ(animator.GetInteger("Weapon"), 1);
}

TEST_F(StateMachineTest, FollowsSpeedClockAndCulling) {
    Animator& animator = Spawn(kFighter);
    Time::SetTimeScale(0.5f);
    animator.SetSpeed(2);
    RunFrames(1, 0.1);
    // 0.1 s at half time scale and double speed is 0.1 s. Unscaled, the next frame counts 0.1 * 2
    // = 0.2 s and brings the time to 0.3.
    EXPECT_NEAR(TimeOf(animator), 0.1f, 1e-5f);
    animator.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    RunFrames(1, 0.1);
    EXPECT_NEAR(TimeOf(animator), 0.3f, 1e-5f);

    animator.SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);
    RunFrames(1, 0.1);
    animator.SetCullingMode(AnimatorCullingMode::CullCompletely);
    RunFrames(1, 0.1);
    // The first culled frame still moves time on, by 0.2, but writes no transforms. The second
    // does neither, so the leg remains where 0.3 put it, at x = 4 * 0.3 = 1.2.
    EXPECT_NEAR(TimeOf(animator), 0.5f, 1e-5f);
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(1.2f, 0, 0)));
}

TEST_F(StateMachineTest, ACallbackMayStepReplaceOrDestroyItsAnimator) {
    Animator& animator = Spawn(kFighter);
    // Runs inside the callback for entering Idle, so this step is nested in the frame's own. When
    // the outer step resumes it must not bring Idle back.
    witness->reaction = [&] {
        animator.Play("Dead");
        animator.Evaluate(0);
    };
    RunFrames(1, 0.1);
    EXPECT_TRUE(IsIn("Dead"));

    // Entering Hit now resets the animator in the middle of its step, and the fade under way must
    // be dropped: the state is Idle again.
    witness->reaction = [&] { animator.Rebind(); };
    animator.CrossFadeInFixedTime("Hit", 1);
    RunFrames(1, 0.1);
    EXPECT_TRUE(IsIn("Idle"));

    // The object goes while its animator is calling back. The second frame shows that nothing of
    // it is still being run. From then on `animator` refers to a destroyed component, so only the
    // handle may be asked.
    witness->reaction = [&] { DestroyImmediate(root); };
    animator.CrossFadeInFixedTime("Hit", 1);
    RunFrames(2, 0.1);
    EXPECT_FALSE(root);
}

TEST_F(StateMachineTest, BadArgumentsWarnAndChangeNothing) {
    Animator& animator = Spawn(kFighter);
    const LogCapture log;
    animator.Play("Dance");
    animator.Play("Hit", 3);
    animator.SetTrigger(-1);
    // A NaN added to the state's time would stay there for good, so the step must be refused
    // whole. The valid step after it then puts Slide at exactly 0.5 s and the leg at x = 2.
    animator.Evaluate(Mathf::kNaN);
    animator.Evaluate(0.5f);
    EXPECT_TRUE(log.Contains("no state \"Dance\""));
    EXPECT_TRUE(log.Contains("on layer 3"));
    EXPECT_TRUE(log.Contains("no parameter -1"));
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(2, 0, 0)));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(-1).shortNameHash, 0);
}

TEST_F(StateMachineTest, ScriptsDriveItByNameAndByHash) {
    const LuaSnippets lua;
    // Half a second takes the script past the 0.2 s fade and to 0.5 / 2 = 0.25 of Lift. Lists
    // count from 1 in Lua, so `parameters[2]` is Weapon, the second one declared.
    lua.SetGlobal("animator", Handle<Animator>(&Spawn(kFighter)));
    lua.Run(R"(
        animator:SetInteger("Weapon", 2)
        animator:SetTrigger(Engine.Animator.StringToHash("Hit"))
        animator:Update(0.5)
        local state = animator:GetCurrentAnimatorStateInfo(0)
        assert(state:IsName("Hit") and state.normalizedTime == 0.25 and not state.loop)
        assert(animator.parameters[2].type == Engine.AnimatorControllerParameterType.Int)

        local overrides = Engine.AnimatorOverrideController.New(animator.runtimeAnimatorController)
        overrides:SetClip("Slide", overrides:GetClip("Bend"))
        animator.runtimeAnimatorController = overrides
        animator:Play("Idle")
        animator:Update(0)
        assert(animator:GetCurrentAnimatorClipInfo(0)[1].clip.name == "Bend"))");
}

TEST_F(StateMachineTest, EachConditionModeComparesAsItSays) {
    // One layer per row, each with its own transition out of "Wait", so that one step tries them all.
    const struct {
        const char* condition;
        bool taken;
    } cases[] = {
        {R"(["Off"])", false},
        {R"(["Off", "IfNot"])", true},
        {R"(["Two", "Greater", 2])", false},
        {R"(["Two", "Greater", 1.5])", true},
        {R"(["Two", "Less", 2])", false},
        {R"(["Two", "Less", 2.5])", true},
        {R"(["Two", "Equals", 2])", true},
        {R"(["Two", "NotEqual", 2])", false},
        {R"(["Two", "NotEqual", 3])", true},
    };
    std::string layers;
    // The row number doubles as the layer index that is checked below. In the format string,
    // doubled braces stand for single ones in the JSON. The comma goes before every layer but the
    // first, since JSON allows none at the end.
    for (size_t row = 0; row < std::size(cases); ++row) {
        layers += fmt::format(R"({}{{"name": "L{}", "states": [{{"name": "Wait", "transitions": [
            {{"to": "Gone", "conditions": [{}]}}]}}, {{"name": "Gone"}}]}})",
                              row == 0 ? "" : ",", row, cases[row].condition);
    }
    Animator& animator = Spawn(fmt::format(R"({{"parameters": [{{"name": "Off", "type": "Bool"}},
        {{"name": "Two", "defaultFloat": 2}}], "layers": [{}]}})",
                                           layers));
    // Off is false and Two is 2 by default. Rows that compare Two with 2 itself show that Greater
    // and Less are strict, and a condition without a mode asks for true.
    animator.Evaluate(0.1f);
    for (size_t row = 0; row < std::size(cases); ++row) {
        EXPECT_EQ(IsIn("Gone", static_cast<int>(row)), cases[row].taken) << cases[row].condition;
    }
}

TEST_F(StateMachineTest, ATransitionMayLastAShareOfTheStateItLeavesAndStartPartWayIn) {
    Animator& animator = Spawn(R"({"parameters": [{"name": "Go", "type": "Trigger"}], "layers": [{"states": [
        {"name": "Lift", "clip": "Lift.anim", "transitions": [{"to": "Slide", "conditions": [["Go"]],
         "duration": 0.25, "fixedDuration": false, "offset": 0.5}]},
        {"name": "Slide", "clip": "Slide.anim"}]}]})");
    // Enters Lift without moving it on, so that the fade starts from time 0 and the sums below
    // hold.
    animator.Evaluate(0);
    animator.SetTrigger("Go");
    animator.Evaluate(0.25f);
    // A quarter of the 2 s lift is 0.5 s, half of which has passed: Lift is at 0.25 s, (0, 11.25), and Slide at
    // 0.75 of its length, (3, 0).
    EXPECT_FLOAT_EQ(animator.GetAnimatorTransitionInfo(0).duration, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetNextAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(1.5f, 5.625f, 0)));
}

TEST_F(StateMachineTest, AnAnyStateTransitionRestartsItsOwnStateOnlyWhenAllowed) {
    Animator& animator =
        Spawn(R"({"parameters": [{"name": "Again", "type": "Trigger"}, {"name": "Back", "type": "Trigger"}],
        "layers": [{"anyStateTransitions": [{"to": "Lift", "conditions": [["Again"]], "toSelf": true},
                                            {"to": "Slide", "conditions": [["Back"]]}],
                    "states": [{"name": "Slide", "clip": "Slide.anim"}, {"name": "Lift", "clip": "Lift.anim"}]}]})");
    // The second "Again" starts Lift (2 s) over; the second "Back" leaves Slide (1 s) going.
    const std::pair<const char*, float> steps[] = {{"Again", 0.25f}, {"Again", 0.25f}, {"Back", 0.5f}, {"Back", 1}};
    for (const auto& [trigger, time] : steps) {
        animator.SetTrigger(trigger);
        animator.Evaluate(0.5f);
        EXPECT_FLOAT_EQ(TimeOf(animator), time) << trigger;
    }
    EXPECT_TRUE(IsIn("Slide"));
    // A transition that is passed over because its state is already current leaves its trigger
    // set.
    EXPECT_TRUE(animator.GetBool("Back"));
}

TEST_F(StateMachineTest, HasStateKnowsNamesPathsAndHashesOfEachLayer) {
    Animator& animator = Spawn(kFighter);
    EXPECT_TRUE(animator.HasState(0, "Hit"));
    // The controller gives its layer no name, so the full path uses "Base Layer".
    EXPECT_TRUE(animator.HasState(0, "Base Layer.Hit"));
    EXPECT_TRUE(animator.HasState(0, Animator::StringToHash("Dead")));
    EXPECT_FALSE(animator.HasState(0, "Dance"));
    // There is only layer 0; an index outside the range yields false.
    EXPECT_FALSE(animator.HasState(1, "Hit"));
    EXPECT_FALSE(animator.HasState(-1, "Hit"));
}

TEST(AnimationImportTest, ThePackerNamesWhatIsWrong) {
    const test::FreshScene fresh;
    const struct {
        const char* path;
        const char* source;
        const char* complaint;
    } cases[] = {
        {"A.controller", R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})", "\"B\""},
        {"A.controller", R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})", "a condition"},
        {"A.controller", R"({"layers": [{"states": [{"name": "A", "speedParameter": "Pace"}]}]})", "\"Pace\""},
        {"A.controller", R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "name of its own"},
        {"A.anim", R"({"bones": {"Arm": {"scale": [[1, 1, 1, 1], [0, 2, 2, 2]]}}})", "order of time"},
        {"A.anim", R"({"bones": {"Arm": {"position": [[0, 1]]}}})", "[time, x, y, z]"},
        {"A.anim", R"({"curves": [{"component": "Lamp", "property": "x"}]})", "\"Lamp\""},
        {"A.anim", R"({"curves": [{"component": "Transform", "property": "localScale.w"}]})", "\"localScale.w\""},
        {"A.avatar", R"({"bones": {"Hipz": "pelvis"}})", "Hipz"},
        {"A.controller", R"({"parameters": [{"name": "P", "type": "Double"}]})", "Double"},
    };
    for (const auto& [path, source, complaint] : cases) {
        PackedContent content({{path, source}});
        // Each case gets content of its own, as many share a path and an earlier bad file would
        // fail the later ones too. Only a part of the message is compared: the name or rule at
        // fault.
        EXPECT_THAT([&] { content.Pack(); }, ThrowsMessage<std::exception>(HasSubstr(complaint)));
    }
}

}  // namespace
}  // namespace test

/*
 * Tests the PerfTuner calls that scripts make on animators, and the table of action ids behind
 * some of them. PerfTuner remembers things between calls, such as clip lengths and the last state
 * and trigger of an animator, so the fixture resets it before each test. ActionHashMgr::InitAction
 * has to fill the id table before a trigger can be set by id. Such a trigger waits until its
 * animator is ready, for which CoroutineManager needs a host.
 */
#include <gmock/gmock.h>

#include "character/PerfTuner.h"
#include "character/animator/ActionHashMgr.h"
#include "core/CoroutineManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;

// Wave is on the second layer alone, so a state can exist in the controller and still be missing
// on the layer that is asked. The carets in the clip names matter to the length lookup.
constexpr char kController[] = R"({"parameters": [{"name": "Speed"}, {"name": "Hit", "type": "Trigger"},
    {"name": "Jump", "type": "Trigger"}], "layers": [
    {"states": [{"name": "Idle", "clip": "./Idle.anim"}, {"name": "Attack", "clip": "./Hero^Attack.anim"}]},
    {"name": "Upper", "states": [{"name": "Wave", "clip": "./^Wave.anim"}]}]})";

/// A hero with two layers; the clips last 1, 2 and 3 seconds.
class PerfTunerAnimatorTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    PerfTunerAnimatorTest() {
        // The clip lengths are kept in static storage and would otherwise carry over from one test
        // to the next.
        PerfTuner::Reset();
        hero->SetController(controller);
        // A step of zero lets the animator take up its controller without any time passing.
        hero->Evaluate(0);
        SetGlobal("hero", hero);
    }

    // Members are initialised in the order of declaration: the assets have to be running before
    // the controller below is loaded from them.
    test::RunningAssets assets{[](test::PackedPackage& package) {
        package.Add("Anim/Idle.anim", R"({"wrapMode": "Loop", "duration": 1})");
        package.Add("Anim/Hero^Attack.anim", R"({"wrapMode": "Once", "duration": 2})");
        package.Add("Anim/^Wave.anim", R"({"wrapMode": "Once", "duration": 3})");
        package.Add("Anim/Hero.controller", kController);
    }};
    const Handle<RuntimeAnimatorController> controller = test::RunningAssets::Load<RuntimeAnimatorController>("Hero");
    const Handle<Animator> hero = GameObject::Create("Hero")->AddComponent<Animator>();
};

TEST_F(PerfTunerAnimatorTest, ClipLengthsAnswerToTheNameAfterTheCaretAndAreKeptUntilReset) {
    struct Row {
        const char* name;
        float seconds;
    };
    // "Hero^Attack" answers to the part after the caret and not to its full name. With nothing
    // before the caret the name stays whole, so "^Wave" gives 3 and "Wave" gives 0. An unknown
    // name gives 0 as well.
    for (const Row& row : {Row{"Idle", 1}, Row{"Attack", 2}, Row{"Hero^Attack", 0}, Row{"Wave", 0}, Row{"^Wave", 3},
                           Row{"Missing", 0}}) {
        EXPECT_EQ(Eval<float>(std::string("PerfTuner.GetAnimationClipLength(hero, '") + row.name + "')"), row.seconds)
            << row.name;
    }
    // A replacement counts from then on only once the cache is cleared.
    const auto overrides = CreateObject<AnimatorOverrideController>(controller);
    // After the reset the replacing clips count under their own names: no clip is called "Attack"
    // any more, which gives 0, and "Idle" is the one-second clip in the attack's place. Under the
    // names of the replaced clips the answers would be 1 and 3.
    overrides->SetClip("Idle", test::RunningAssets::Load<AnimationClip>("^Wave"));
    overrides->SetClip("Hero^Attack", test::RunningAssets::Load<AnimationClip>("Idle"));
    hero->SetController(overrides);
    EXPECT_EQ(PerfTuner::GetAnimationClipLength(hero, "Attack"), 2);
    Run("PerfTuner.Reset()");
    EXPECT_EQ(PerfTuner::GetAnimationClipLength(hero, "Attack"), 0);
    EXPECT_EQ(PerfTuner::GetAnimationClipLength(hero, "Idle"), 1);
    EXPECT_EQ(PerfTuner::GetAnimationClipLength(nullptr, "Idle"), 0);
}

TEST_F(PerfTunerAnimatorTest, ATriggerByNameResetsTheOneBeforeAndActsInThisFrame) {
    Run("PerfTuner.SetTrigger(hero, 'Hit', 2)");
    EXPECT_TRUE(hero->GetBool("Hit"));
    // The last argument becomes the speed of the animator.
    EXPECT_EQ(hero->Speed(), 2);
    Run("PerfTuner.SetTrigger(hero, 'Jump', 1)");
    // Nothing has consumed the first trigger, so it would still be set if the second call did not
    // take it back.
    EXPECT_FALSE(hero->GetBool("Hit"));
    EXPECT_TRUE(hero->GetBool("Jump"));
    EXPECT_FALSE(Eval<bool>("pcall(PerfTuner.SetTrigger, nil, 'Hit', 1)")) << "a missing animator is a Lua error";
    EXPECT_EQ(Eval<int>("PerfTuner.LastTrigger(hero)"), 0) << "only the calls by action id count";
}

TEST_F(PerfTunerAnimatorTest, StatesArePlayedFoundAndRemembered) {
    const int attack = Animator::StringToHash("Attack");
    const int wave = Animator::StringToHash("Wave");
    EXPECT_EQ(PerfTuner::GetAnimationLayerIndex(hero, wave), 1);
    EXPECT_EQ(PerfTuner::GetAnimationLayerIndex(hero, attack), 0);
    EXPECT_EQ(PerfTuner::GetAnimationLayerIndex(hero, Animator::StringToHash("Fly")), -1);
    // The hero has a controller by now, but no state was played through PerfTuner yet, so nothing
    // is remembered.
    EXPECT_EQ(PerfTuner::GetCurrentStateHash(hero), 0);

    SetGlobal("attack", attack);
    Run("PerfTuner.PlayInNormalizedTime(hero, attack, 0.5, 0)");
    // The play request is applied at the next evaluation; a step of zero does so without moving
    // the time on from 0.5.
    hero->Evaluate(0);
    EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_NEAR(hero->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_EQ(Eval<int>("PerfTuner.GetCurrentStateHash(hero)"), attack);
    // Here the clip's name comes back whole, with the part before the caret, unlike in the length
    // lookup.
    EXPECT_EQ(Eval<std::string>("PerfTuner.GetCurrentClipName(hero)"), "Hero^Attack");
    Run("PerfTuner.CacheState(hero, 7)");
    // The answer is the remembered number and not the animator's own state: 7 comes back while
    // Attack is still playing.
    EXPECT_EQ(PerfTuner::GetCurrentStateHash(hero), 7);

    Run("PerfTuner.PlayAnimationWhenExist(hero, 'Wave', 0, 3, 0)");
    hero->Evaluate(0);
    EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Attack")) << "layer 0 has no wave";
    // When the layer lacks the state, the speed is left alone too: 1, not the 3 that was passed.
    EXPECT_EQ(hero->Speed(), 1);
    Run("PerfTuner.PlayAnimationWhenExist(hero, 'Idle', 0.25, 3, 0)");
    hero->Evaluate(0);
    EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(hero->Speed(), 3);
    EXPECT_EQ(PerfTuner::GetCurrentClipName(nullptr), "");
}

TEST_F(PerfTunerAnimatorTest, ACopyTakesTheControllerAndSettingsAndADeadAnimatorCountsAsReady) {
    const Handle<Animator> copy = GameObject::Create("Copy")->AddComponent<Animator>();
    hero->SetAppliesRootMotion(true);
    hero->SetCullingMode(AnimatorCullingMode::CullCompletely);
    SetGlobal("copy", copy);
    EXPECT_FALSE(PerfTuner::AnimatorIsInitialized(copy)) << "no controller yet";
    // The second call has no source and must leave what the first one copied.
    Run("PerfTuner.CompyAnimator(copy, hero); PerfTuner.CompyAnimator(copy, nil)");
    EXPECT_EQ(copy->Controller(), controller);
    EXPECT_TRUE(copy->AppliesRootMotion());
    EXPECT_EQ(copy->CullingMode(), AnimatorCullingMode::CullCompletely);
    EXPECT_TRUE(PerfTuner::AnimatorIsInitialized(copy));
    // Counting a null animator as ready keeps a wait for it from lasting for ever.
    EXPECT_TRUE(PerfTuner::AnimatorIsInitialized(nullptr));
}

TEST(ActionHashMgr, FillsFromTheShorterListAndStopsAtARepeatedId) {
    const test::FreshScene fresh;
    using BraskClient::ActionHashMgr;
    const int a = Animator::StringToHash("a");
    const int b = Animator::StringToHash("b");
    struct Row {
        std::vector<int> ids;
        std::vector<std::string> names;
        const char* error;
        std::vector<int> hashes;  ///< Of ids 1, 2 and 3.
    };
    // Each row starts the table anew: the second finds -1 for ids that the first had filled. In
    // the first row the shorter list sets the limit, so id 3 stays unknown. In the third the
    // repeated id 1 keeps its first hash and ends the filling, so id 2 is missing although its own
    // pair comes later in the lists.
    for (const Row& row : {
             Row{{1, 2, 3}, {"a", "b"}, "InitAction Fail Length not right", {a, b, -1}},
             Row{{}, {"a"}, "InitAction Fail no data", {-1, -1, -1}},
             Row{{1, 1, 2}, {"a", "b", "b"}, "is given twice", {a, -1, -1}},
         }) {
        const test::GameLog log;
        ActionHashMgr::InitAction(row.ids, row.names);
        EXPECT_EQ(log.Count(row.error), 1) << row.error;
        EXPECT_EQ((std::vector{ActionHashMgr::GetActionHash(1), ActionHashMgr::GetActionHash(2),
                               ActionHashMgr::GetActionHash(3)}),
                  row.hashes)
            << row.error;
    }
    const test::GameLog log;
    ActionHashMgr::GetActionHash(9);
    EXPECT_EQ(log.Count("ActionHashMgr can not find action id9"), 1);
}

TEST_F(PerfTunerAnimatorTest, ATriggerByActionIdWaitsForTheAnimatorAndIsRemembered) {
    // The host has to be in place before a trigger by id is made to wait.
    CoroutineManager::Init(GameObject::Create("Host")->AddComponent<CoroutineBehaviour>());
    Run(R"(BraskClient.ActionHashMgr.InitAction({4, 5}, {"Hit", "Jump"}))");
    Run("PerfTuner.SetTrigger(hero, 4)");
    EXPECT_TRUE(hero->GetBool("Hit"));
    EXPECT_EQ(Eval<int>("PerfTuner.LastTrigger(hero)"), Animator::StringToHash("Hit"));
    Run("PerfTuner.ResetTrigger(hero, 4)");
    EXPECT_FALSE(hero->GetBool("Hit"));

    // An inactive object's animator waits; one destroyed while waiting is dropped.
    const Handle<Animator> waiting = GameObject::Create("Waiting")->AddComponent<Animator>();
    const Handle<Animator> dropped = GameObject::Create("Dropped")->AddComponent<Animator>();
    for (const Handle<Animator>& animator : {waiting, dropped}) {
        animator->GetGameObject()->SetActive(false);
        animator->SetController(controller);
        PerfTuner::SetTrigger(*animator, 5);
        // The trigger is remembered at once, even though the animator cannot take it yet.
        EXPECT_EQ(PerfTuner::LastTrigger(animator), Animator::StringToHash("Jump"));
    }
    FrameLoop::RunFrame(1.0 / 30);
    // A frame has run, but the object is still inactive, so the trigger is held back.
    EXPECT_FALSE(waiting->GetBool("Jump"));
    // Destroyed with its trigger still pending; the next frame has to drop the wait without
    // touching the dead animator.
    DestroyImmediate(dropped->GetGameObject());
    waiting->GetGameObject()->SetActive(true);
    FrameLoop::RunFrame(1.0 / 30);
    EXPECT_TRUE(waiting->GetBool("Jump"));
    // Neither the earlier ResetTrigger nor the calls on the other animators change what is
    // remembered for the hero.
    EXPECT_EQ(PerfTuner::LastTrigger(hero), Animator::StringToHash("Hit")) << "each animator has its own";
}

}  // namespace

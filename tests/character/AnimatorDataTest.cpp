/*
 * Checks the data behind animator state changes: the table between state names and hashes, the
 * loading of controllers with their transition stores, and the lookup of a transition for a pair
 * of states. Assets come from small packages built in memory, and a load has to be settled before
 * its result can be read. The runtime assets are driven through Lua, where a counter records the
 * callbacks. The last tests join the parts: PerfTuner hands a store to a hero, and a cross-fade
 * without a duration takes its timing from there.
 */
#include <gmock/gmock.h>

#include <optional>

#include "character/PerfTuner.h"
#include "character/animator/AnimatorHash.h"
#include "character/animator/AnimatorRuntimeAssets.h"
#include "character/animator/AnimatorTransition.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/scene/GameObject.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

// Idle comes first and is the state an animator starts in. Run shares the walk's clip, so three
// states need two clips.
constexpr char kController[] = R"({"parameters": [{"name": "Speed"}], "layers": [{"states": [
    {"name": "Idle", "clip": "./Idle.anim"}, {"name": "Walk", "clip": "./Walk.anim"},
    {"name": "Run", "clip": "./Walk.anim"}]}]})";
constexpr char kClip[] = R"({"wrapMode": "Loop", "duration": 1})";

TEST(AnimatorHash, HashesAsTheEngineDoesAndNamesWhatItKnows) {
    const test::FreshScene fresh;
    const int walk = Animator::StringToHash("Walk");
    EXPECT_EQ(AnimatorHash::GetHash("Walk"), walk);
    // Asked twice on purpose: the second answer, for a name already known, must equal the first.
    EXPECT_EQ(AnimatorHash::GetHash("Walk"), walk);
    // A hash cannot be turned back into text, so this works because GetHash remembered the name it
    // was given.
    EXPECT_EQ(AnimatorHash::GetName(walk), "Walk");
    EXPECT_EQ(AnimatorHash::GetName(12345), "12345") << "an unknown hash gives its number";
}

TEST(AnimatorHash, KnowsTheNamesOfTheAssetFromTheStart) {
    const test::FreshScene fresh;
    const test::RunningAssets assets({{"Anim/AnimatorStateNameAsset.asset",
                                       R"({"class": "AnimatorStateNameAsset", "StateNameList": ["Jump", "Swim"]})"}});
    // Init only starts the load. Until it has settled, the names of the asset are not there to be
    // found.
    AnimatorHash::Init();
    test::RunningAssets::Settle();
    // Asked by hash only: the names came from the asset.
    EXPECT_EQ(AnimatorHash::GetName(Animator::StringToHash("Jump")), "Jump");
    EXPECT_EQ(AnimatorHash::GetName(Animator::StringToHash("Swim")), "Swim");
}

TEST(AnimatorHash, SaysSoWhenTheAssetIsOfAnotherKind) {
    const test::FreshScene fresh;
    const test::RunningAssets assets({{"Anim/AnimatorStateNameAsset.txt", "Climb"}});
    const test::LogCapture log;
    // The file has the expected name but holds plain text, so the load succeeds and the type check
    // has to turn it down. One message is logged, and the hash of its word stays unknown.
    AnimatorHash::Init();
    test::RunningAssets::Settle();
    EXPECT_EQ(log.Count("加载NameHashAsset失败！"), 1);
    EXPECT_EQ(AnimatorHash::GetName(Animator::StringToHash("Climb")), std::to_string(Animator::StringToHash("Climb")));
}

TEST(AnimatorStateNameAsset, AddsEachNameOnce) {
    const test::FreshScene fresh;
    AnimatorStateNameAsset names;
    for (const char* name : {"Idle", "Walk", "Idle"}) {
        names.AddName(name);
    }
    EXPECT_THAT(names.StateNameList, testing::ElementsAre("Idle", "Walk"));
}

/// The runtime assets of two bodies and careers, as the scripts load them.
class AnimatorRuntimeAssetsTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    // Runs after the members below are built, so the package is mounted before a script touches
    // the assets. Nothing has loaded yet, and setting the callback must not call it: otherwise the
    // first test would count 2 instead of 1.
    AnimatorRuntimeAssetsTest() {
        Run(R"(done = 0
            assets = AnimatorRuntimeAssets.Instance
            assets:SetLoadedCallBack(function() done = done + 1 end))");
    }

    test::RunningAssets assets{[](test::PackedPackage& package) {
        package.Add("Anim/Idle.anim", kClip);
        package.Add("Anim/Walk.anim", kClip);
        package.Add("Anim/Hero.controller", kController);
        package.Add("Anim/Male_Ovr_ctrl.overrides", R"({"controller": "./Hero.controller"})");
        // A child's body takes the store of the grown one.
        package.Add("Anim/Little_Male_Ovr_ctrl.overrides", R"({"controller": "./Hero.controller"})");
        package.Add("Anim/Male_Transition_data.asset", R"({"class": "AnimatorTransitionStore", "List": []})");
    }};
    // Collects messages from before the first load, so the tests can count the Load and Reset
    // lines of a whole run.
    const test::GameLog log;
};

TEST_F(AnimatorRuntimeAssetsTest, LoadsAControllerAndItsStoreAndCallsBackOnceWhenAllHaveCome) {
    // Both loads are requested before either can end. The callback waits for the two together,
    // which is why done is 1 afterwards and not 2.
    Run(R"(assets:Load(1, 2, "Male_Ovr_ctrl"); assets:Load(3, 4, "Little_Male_Ovr_ctrl"))");
    EXPECT_FALSE(Eval<bool>("assets:IsLoadDone()"));
    test::RunningAssets::Settle();
    EXPECT_TRUE(Eval<bool>("assets:IsLoadDone()"));
    EXPECT_EQ(Eval<int>("done"), 1);
    // The reference is used again after Reset, which empties the instance but does not replace it.
    const auto& instance = *AnimatorRuntimeAssets::Instance();
    EXPECT_TRUE(instance.GetOverrideController(1, 2));
    EXPECT_EQ(instance.GetTransitionAsset(3, 4), instance.GetTransitionAsset(1, 2));
    EXPECT_TRUE(instance.GetTransitionAsset(3, 4));
    // Body 1 and career 4 were each loaded, but not together. The key is the pair.
    EXPECT_FALSE(instance.GetOverrideController(1, 4)) << "another career";
    EXPECT_EQ(log.Count("AnimatorRuntimeAssets  Load"), 2);

    // What is there is not loaded again, and the callback has had its one call.
    Run(R"(assets:ResetLoadCount(); assets:Load(1, 2, "Male_Ovr_ctrl"))");
    test::RunningAssets::Settle();
    EXPECT_EQ(Eval<int>("done"), 1);
    Run("assets:SetLoadedCallBack(function() done = done + 10 end)");
    // The count was 1, and the new callback adds 10 straight away, with no frame in between.
    EXPECT_EQ(Eval<int>("done"), 11) << "a callback set after the end is called at once";

    Run("assets:Reset()");
    EXPECT_EQ(log.Count("AnimatorRuntimeAssets  Reset"), 1);
    EXPECT_FALSE(Eval<bool>("assets:IsLoadDone()"));
    EXPECT_FALSE(instance.GetOverrideController(1, 2));
    EXPECT_FALSE(instance.GetTransitionAsset(1, 2));
    Run(R"(assets:Load(1, 2, "Male_Ovr_ctrl"))");
    test::RunningAssets::Settle();
    // Reset drops the assets but keeps the callback, so the new load adds another 10 to the 11.
    EXPECT_EQ(Eval<int>("done"), 21) << "after a reset, the kept callback fires again";
}

TEST_F(AnimatorRuntimeAssetsTest, AFailedLoadStillEndsTheWaitAndLeavesNothing) {
    // Neither this controller nor a store for it is in the package. A failure has to count as an
    // ended load, or whoever waits for the callback would wait for ever.
    Run(R"(assets:Load(5, 6, "Female_Ovr_ctrl"))");
    // The loads fail at once; the callback comes with the next frame.
    test::RunningAssets::RunFor(0.1);
    EXPECT_EQ(Eval<int>("done"), 1);
    EXPECT_TRUE(Eval<bool>("assets:GetOverrideController(5, 6) == nil"));
    EXPECT_TRUE(Eval<bool>("assets:GetTransitionAsset(5, 6) == nil"));
}

class AnimatorTransitionTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    // A fixed duration is in seconds, so this one lasts half a second whatever the length of the
    // clip. Without the flag, as in kQuick, the duration is a share of the state's length.
    static constexpr AnimatorTransitionData kSlow{.FixedDuration = true, .TransitionDuration = 0.5f};
    static constexpr AnimatorTransitionData kQuick{.TransitionDuration = 0.1f, .TransitionOffset = 0.25f};

    // The pair from idle to walk is listed twice with different settings, so a lookup shows which
    // entry wins.
    AnimatorTransitionTest() { store->List = {{idle, walk, kSlow}, {idle, walk, kQuick}, {walk, run, kQuick}}; }

    // The animator gets its controller before the transition component joins it, and the store
    // comes last, through the facade. A null store is allowed here.
    Handle<AnimatorTransition> Add(const Handle<AnimatorTransitionStore>& withStore) const {
        const Handle<GameObject> hero = GameObject::Create("Hero");
        hero->AddComponent<Animator>()->SetController(controller);
        const Handle<AnimatorTransition> transition = hero->AddComponent<AnimatorTransition>();
        PerfTuner::SetTransitionAsset(*hero, withStore);
        return transition;
    }

    const int idle = Animator::StringToHash("Idle");
    const int walk = Animator::StringToHash("Walk");
    const int run = Animator::StringToHash("Run");
    test::RunningAssets assets{[](test::PackedPackage& package) {
        package.Add("Anim/Idle.anim", kClip);
        package.Add("Anim/Walk.anim", kClip);
        package.Add("Anim/Hero.controller", kController);
    }};
    // The members are built in the order they are declared: this load needs the package mounted
    // above it, and the constructor's list needs the three hashes.
    const Handle<RuntimeAnimatorController> controller = test::RunningAssets::Load<RuntimeAnimatorController>("Hero");
    const Handle<AnimatorTransitionStore> store = CreateObject<AnimatorTransitionStore>();
};

TEST_F(AnimatorTransitionTest, FindsTheFirstSettingOfAPairInAStoreThatAllItsUsersShare) {
    const Handle<AnimatorTransition> first = Add(store);
    const Handle<AnimatorTransition> second = Add(store);
    const std::optional<AnimatorTransitionData> found = first->GetTransitionData(idle, walk);
    // The first entry is the one of half a second. If a later duplicate replaced it, the duration
    // would be 0.1.
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->FixedDuration);
    EXPECT_EQ(found->TransitionDuration, 0.5f);
    EXPECT_FALSE(first->GetTransitionData(walk, idle)) << "a pair goes one way";
    EXPECT_FALSE(first->GetTransitionData(idle, run));
    EXPECT_TRUE(store->Contain(walk, run));
    EXPECT_FALSE(store->Contain(run, walk));

    // The store is indexed once for all: a change shows to both only after it is indexed again.
    store->List.insert(store->List.begin(), {run, idle, kQuick});
    EXPECT_FALSE(second->GetTransitionData(run, idle));
    // Indexing again through the first user makes the new pair visible to the second, so the index
    // lives in the store and not in the component.
    first->InitDictionary();
    EXPECT_TRUE(second->GetTransitionData(run, idle));
    store->Clear();
    EXPECT_FALSE(store->Contain(walk, run));
}

TEST_F(AnimatorTransitionTest, WithoutAStoreItOnlyWarns) {
    const Handle<AnimatorTransition> transition = Add(nullptr);
    // Started after Add, so the count covers the warning from InitDictionary alone.
    const test::LogCapture log;
    transition->InitDictionary();
    EXPECT_EQ(log.Count(" AnimatorTransition no StoreAsset!"), 1);
    EXPECT_FALSE(transition->GetTransitionData(idle, walk));
}

TEST_F(AnimatorTransitionTest, ACrossFadeTakesTheStoredTransitionFromThePreviousState) {
    const Handle<AnimatorTransition> transition = Add(store);
    Animator& animator = *transition->GetComponent<Animator>();
    // A step of no length still puts the animator into Idle. The stored transition is looked up
    // from the state being left, so there has to be one.
    animator.Evaluate(0);
    SetGlobal("hero", Handle<Animator>(&animator));
    // In Lua 0/0 is NaN, the value that asks for the stored transition in place of a given
    // duration.
    Run(R"(PerfTuner.CrossFade(hero, Engine.Animator.StringToHash("Walk"), 1, 0, 0/0))");
    animator.Evaluate(0.1f);
    // Half a second, fixed: a fifth of the way after 0.1 s.
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_NEAR(animator.GetAnimatorTransitionInfo(0).normalizedTime, 0.2f, 1e-3f);
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Walk"));

    // The remaining 0.4 s of the fade pass within this step, so the walk is the current state when
    // the next request comes.
    animator.Evaluate(1);
    Run(R"(PerfTuner.CrossFade(hero, Engine.Animator.StringToHash("Idle"), 1, 0, 0/0))");
    animator.Evaluate(0);
    EXPECT_FALSE(animator.IsInTransition(0)) << "no transition is stored from the walk to the idle";
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

}  // namespace

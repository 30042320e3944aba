/*
 * Tests how PerfTuner fills the clip slots of animator controllers from asynchronously loaded
 * assets. The fixture packs clips and controllers, gives a hero an override controller with empty
 * slots, and defines a Lua function that counts callbacks. A typical test makes the request, lets
 * the asset system settle, and then looks at the slot, the counter and the log. Until it has
 * settled the load is still under way, and some tests use that gap to swap the controller or
 * destroy the animator.
 */
#include <gmock/gmock.h>

#include "assets/AssetNode.h"
#include "character/PerfTuner.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/scene/GameObject.h"
#include "tests/assets/support/AssetQueries.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;

// Slots of an override controller go by the name of the clip, not of the state: the state Dynamic
// is reached as "dynamic_clip" in the tests below.
constexpr char kController[] = R"({"parameters": [{"name": "Speed"}], "layers": [{"states": [
    {"name": "Idle", "clip": "./Idle.anim"}, {"name": "Attack", "clip": "./Attack.anim"},
    {"name": "Dynamic", "clip": "./dynamic_clip.anim"}]}]})";
constexpr char kClip[] = R"({"wrapMode": "Loop", "duration": 1})";
constexpr char kLongClip[] = R"({"wrapMode": "Once", "duration": 2})";

/// A hero whose controller has an empty slot "Attack", and the clip "act@Attack01" that fills it.
class PerfTunerClipsTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    // The override controller is made from the loaded one and gets no clips of its own, so its
    // slots start empty. The global hero is the Animator here, not its game object.
    PerfTunerClipsTest() {
        hero->SetController(CreateObject<AnimatorOverrideController>(controller));
        SetGlobal("hero", hero);
        Run("done = 0; function count() done = done + 1 end");
    }

    // Null when the current controller is a plain one, which is why tests assert the result before
    // using it where the controller may have been replaced.
    Handle<AnimatorOverrideController> Overrides() const { return hero->Controller().As<AnimatorOverrideController>(); }

    // Declared before the controller, because members are initialised in this order and the
    // controller is loaded from this package. The text file stands under a name a trigger clip
    // would have, to give a load that finds something other than a clip.
    test::RunningAssets assets{[](test::PackedPackage& package) {
        package.Add("Anim/Idle.anim", kClip);
        package.Add("Anim/Attack.anim", kClip);
        package.Add("Anim/dynamic_clip.anim", kClip);
        package.Add("Anim/act@Attack01.anim", kLongClip);
        package.Add("Anim/Hero@AttackFBX.anim", kLongClip);
        package.Add("Anim/Hero@HitFBX.txt", "not a clip");
        package.Add("Anim/Ctl_Hero.controller", kController);
        package.Add("Anim/Hero.controller", kController);
    }};
    const test::GameLog log;
    const Handle<RuntimeAnimatorController> controller = test::RunningAssets::Load<RuntimeAnimatorController>("Hero");
    const Handle<Animator> hero = GameObject::Create("Hero")->AddComponent<Animator>();
};

// The check answers true when nothing needs loading. A null animator, a plain controller and an
// unknown slot name therefore count as true, and false is left for a slot that exists and is
// empty.
TEST_F(PerfTunerClipsTest, OnlyAnEmptySlotOfAnOverrideControllerIsMissing) {
    const Handle<Animator> plain = GameObject::Create("Plain")->AddComponent<Animator>();
    plain->SetController(controller);
    SetGlobal("plain", plain);
    EXPECT_TRUE(Eval<bool>(R"(PerfTuner.CheckAnimationClip(nil, "Attack"))"));
    EXPECT_TRUE(Eval<bool>(R"(PerfTuner.CheckAnimationClip(plain, "Attack"))")) << "a plain controller";
    EXPECT_FALSE(Eval<bool>(R"(PerfTuner.CheckAnimationClip(hero, "Attack"))"));
    EXPECT_TRUE(Eval<bool>(R"(PerfTuner.CheckAnimationClip(hero, "Jump"))")) << "no slot of that name";
    Overrides()->SetClip("Attack", test::RunningAssets::Load<AnimationClip>("Idle"));
    EXPECT_TRUE(Eval<bool>(R"(PerfTuner.CheckAnimationClip(hero, "Attack"))"));
}

// The second row passes an empty clip name, so the name comes from the table: Hero and Attack lead
// to "Attack01", and the clip that arrives is "act@Attack01".
TEST_F(PerfTunerClipsTest, LoadsAClipIntoItsSlotByNameOrThroughTheSkillTableAndThenCallsBack) {
    struct Row {
        const char* setup;
        const char* call;
    };
    for (const Row& row : {
             Row{"", R"(PerfTuner.PreloadAnimationClipWithCallback(hero, "Attack", "act@Attack01", count))"},
             Row{R"(PerfTuner.SetSkillResNameData({Hero = {Attack = "Attack01"}}))",
                 R"(PerfTuner.PreloadAnimationClipWithCallback(hero, "Attack", "", count))"},
         }) {
        // A new override controller empties the slot again; otherwise the second row would pass on
        // the clip the first one loaded.
        hero->SetController(CreateObject<AnimatorOverrideController>(controller));
        Run(std::string("done = 0; ") + row.setup);
        Run(row.call);
        EXPECT_EQ(Eval<int>("done"), 0) << row.call << ": the load takes frames";
        test::RunningAssets::Settle();
        EXPECT_EQ(Eval<int>("done"), 1) << row.call;
        ASSERT_TRUE(Overrides()->GetClip("Attack")) << row.call;
        EXPECT_EQ(Overrides()->GetClip("Attack")->Name(), "act@Attack01") << row.call;
        EXPECT_TRUE(Eval<bool>(R"(PerfTuner.CheckAnimationClip(hero, "Attack"))")) << row.call;
    }
    EXPECT_FALSE(log.HasErrors()) << log.Text();
}

// Three requests that must end early: no table at all, a table whose Hero entry lacks Attack while
// another character has it, and a null animator with a valid clip name.
TEST_F(PerfTunerClipsTest, WithoutANameToLoadNothingHappensAndNothingCallsBack) {
    Run(R"(PerfTuner.SetSkillResNameData(nil)
        PerfTuner.PreloadAnimationClipWithCallback(hero, "Attack", "", count)
        PerfTuner.SetSkillResNameData({Hero = {Idle = "Idle01"}, Other = {Attack = "Attack01"}})
        PerfTuner.PreloadAnimationClipWithCallback(hero, "Attack", "", count)
        PerfTuner.PreloadAnimationClipWithCallback(nil, "Attack", "act@Attack01", count))");
    test::RunningAssets::RunFor(0.2);
    EXPECT_EQ(Eval<int>("done"), 0);
    EXPECT_FALSE(Overrides()->HasOwnClip("Attack"));
    EXPECT_FALSE(hero->GetComponent<AssetNode>()) << "no asset node is needed";
}

TEST_F(PerfTunerClipsTest, AClipThatFindsNoSlotOrNoAnimatorIsDroppedWithoutACall) {
    Run(R"(PerfTuner.PreloadAnimationClipWithCallback(hero, "Attack", "act@Attack01", count))");
    // The controller is swapped while the clip is still loading, so the clip arrives at an
    // animator without slots. That is logged once and the callback is left out.
    hero->SetController(controller);
    test::RunningAssets::Settle();
    EXPECT_EQ(Eval<int>("done"), 0);
    EXPECT_EQ(log.Count("is no override controller"), 1);

    const Handle<Animator> gone = GameObject::Create("Gone")->AddComponent<Animator>();
    gone->SetController(CreateObject<AnimatorOverrideController>(controller));
    SetGlobal("gone", gone);
    Run(R"(PerfTuner.PreloadAnimationClipWithCallback(gone, "Attack", "act@Attack01", count))");
    // Here the animator itself dies during the load, and the counter must still read 0 after the
    // clip has had time to arrive.
    DestroyImmediate(gone->GetGameObject());
    test::RunningAssets::Settle();
    EXPECT_EQ(Eval<int>("done"), 0);
}

TEST_F(PerfTunerClipsTest, PlayAnimSetsTheSpeedParameterAndPlaysFromTheTime) {
    hero->SetController(controller);
    // Evaluating by 0 seconds updates the state machine without moving time on, so the normalized
    // time read at the end is still the 0.25 that was asked for.
    hero->Evaluate(0);
    Run(R"(PerfTuner.PlayAnim(hero, "Attack", 0.25, 2, 0))");
    hero->Evaluate(0);
    EXPECT_EQ(hero->GetFloat("Speed"), 2);
    EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_NEAR(hero->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
}

TEST_F(PerfTunerClipsTest, ADynamicClipTakesTheSlotOfTheOneBeforeAndCallsBackWithTheTable) {
    hero->SetController(controller);
    // Both requests are made before either load can finish. Each returns true straight away and
    // each callback gets its own table, while the slot ends up with the clip asked for last.
    Run(R"(got = {}
        ok1 = PerfTuner.SetDynamicAnimationClip(hero, "Idle", function(t) got[#got + 1] = t.n end, {n = 1})
        ok2 = PerfTuner.SetDynamicAnimationClip(hero, "act@Attack01", function(t) got[#got + 1] = t.n end, {n = 2}))");
    EXPECT_TRUE(Eval<bool>("ok1 and ok2"));
    ASSERT_TRUE(Overrides()) << "a plain controller is overridden";
    test::RunningAssets::Settle();
    EXPECT_EQ(Eval<std::string>("table.concat(got, ',')"), "1,2");
    EXPECT_EQ(Overrides()->GetClip("dynamic_clip")->Name(), "act@Attack01");
    // A nil clip name empties the slot again.
    Run(R"(PerfTuner.SetDynamicAnimationClip(hero, nil))");
    EXPECT_FALSE(Overrides()->HasOwnClip("dynamic_clip"));

    const Handle<Animator> plain = GameObject::Create("Plain")->AddComponent<Animator>();
    plain->SetController(controller);
    SetGlobal("plain", plain);
    EXPECT_FALSE(Eval<bool>(R"(PerfTuner.SetDynamicAnimationClip(plain, "Missing", nil, {}))"));
    EXPECT_EQ(plain->Controller(), controller) << "an unknown clip leaves the controller";
    plain->SetController(nullptr);
    EXPECT_FALSE(Eval<bool>(R"(PerfTuner.SetDynamicAnimationClip(plain, "Idle", nil, {}))"));
    EXPECT_EQ(log.Count("animator.runtimeAnimatorController is null, objName: Plain"), 1);
}

// The clip name is put together from the model and the trigger: the controller "Ctl_Hero" and
// "Attack" give "Hero@AttackFBX". The new override controller takes over the name of the one it
// replaces.
TEST_F(PerfTunerClipsTest, ATriggerClipOfTheModelComesInANewOverrideController) {
    hero->SetController(test::RunningAssets::Load<RuntimeAnimatorController>("Ctl_Hero"));
    Run(R"(PerfTuner.PreLoadAnimationClip(hero, "Attack"))");
    test::RunningAssets::Settle();
    ASSERT_TRUE(Overrides());
    EXPECT_EQ(Overrides()->GetClip("Attack")->Name(), "Hero@AttackFBX");
    EXPECT_EQ(Overrides()->Name(), "Ctl_Hero");

    const Handle<AnimatorOverrideController> before = Overrides();
    // The asset behind this trigger is the text file of the package, so no clip comes of it. The
    // failure is logged and the animator keeps the very same controller object.
    Run(R"(PerfTuner.PreLoadAnimationClip(hero, "Hit"))");
    test::RunningAssets::Settle();
    EXPECT_EQ(log.Count("找不到资源 Hit,请检查controller名称"), 1);
    EXPECT_EQ(hero->Controller(), before) << "a wrong asset leaves the controller";
}

TEST_F(PerfTunerClipsTest, ATriggerClipPreloadedForTwoCharactersStaysWhileOneOfThemLives) {
    const Handle<RuntimeAnimatorController> model = test::RunningAssets::Load<RuntimeAnimatorController>("Ctl_Hero");
    const Handle<Animator> other = GameObject::Create("Other")->AddComponent<Animator>();
    for (const Handle<Animator>& animator : {hero, other}) {
        animator->SetController(model);
        PerfTuner::PreLoadAnimationClip(animator, "Attack");
    }
    test::RunningAssets::Settle();
    // The count is taken after both loads have settled and compared with itself later, so it does
    // not matter what else holds the clip.
    const int holders = test::HoldersOf("Hero@AttackFBX");
    DestroyImmediate(hero->GetGameObject());
    test::RunningAssets::Settle();
    EXPECT_EQ(test::HoldersOf("Hero@AttackFBX"), holders - 1) << "the dead one's reference only";
    EXPECT_TRUE(test::IsInMemory("Hero@AttackFBX"));
}

}  // namespace

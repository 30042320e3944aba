/*
 * Plays an animated hero frame by frame and checks what his states report to Lua and what pooling
 * does to the components on him. One fixture gathers the reports in two global Lua tables, ends
 * and timeEnds, which the tests read back after running frames; a second fixture builds on it and
 * swaps in a controller that reports at half time and hides children. The remaining tests use a
 * bare model and cover clip events passed to a script function, clip name prefixes by type, and an
 * animator that is kept disabled. Time advances in fixed frames of 1/30 s.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "character/Character.h"
#include "character/animator/AnimatorCompanions.h"
#include "character/events/AnimationEventReceivers.h"
#include "core/GameObjectNodeCache.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/animation/support/Hero.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

/// The hero attacks once, which reports its end when it is left, and then stands.
class StateEventsTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    // The assets must be in content before the prefab is loaded, and the global hero must be set
    // before the Lua snippets use it. The first callback is given on purpose while the listener
    // has no table, which is logged; if it were kept, "too early" would turn up in ends.
    StateEventsTest() {
        test::AddHero(content);
        content.Add("once.controller", R"({"layers": [{"states": [
            {"name": "Attack", "clip": "hero.glb#hero^attack", "behaviours": [{"class": "ExitState"}],
             "transitions": [{"to": "Idle", "exitTime": 1.5, "duration": 0}]},
            {"name": "Idle", "clip": "hero.glb#hero^idle"}]}]})");
        content.Add("once.prefab", R"({"template": "hero.glb",
            "components": {"Animator": {"runtimeAnimatorController": "once.controller"}}})");
        hero = Instantiate(&content.Load<GameObject>("once.prefab"));
        SetGlobal("hero", hero);
        const test::LogCapture log;
        Run(R"(
            ends, timeEnds = {}, {}
            listener = hero:AddComponent(ActionListener)
            listener:SetEndCallBack(function() table.insert(ends, "too early") end))");
        EXPECT_EQ(log.Count("LuaTable is null!"), 1);
        // With LuaTable set, the callbacks receive that table as self, so an end of the attack on
        // layer 0 is recorded as "hero", the hash and 0.
        Run(R"(
            listener.LuaTable = {name = "hero"}
            listener:SetEndCallBack(function(self, hash, layer)
                table.insert(ends, self.name .. " " .. hash .. " " .. layer)
            end)
            listener:SetTimeEndCallBack(function(self, hash, layer) table.insert(timeEnds, hash) end))");
    }

    // Runs whole frames, so a span that is no multiple of 1/30 s is rounded up to the next frame.
    static void RunFor(float seconds) {
        for (float time = 0; time < seconds; time += 1.0f / 30) {
            FrameLoop::RunFrame(1.0 / 30);
        }
    }

    test::PackedContent content;
    Handle<GameObject> hero;
};

TEST_F(StateEventsTest, TheEndOfAStateReachesLua) {
    RunFor(4);
    const int attack = Animator::StringToHash("Attack");
    // Joining the whole list checks the count as well: a second report would add a comma and more
    // text.
    EXPECT_EQ(Eval<std::string>("table.concat(ends, ',')"), fmt::format("hero {} 0", attack))
        << "once, on leaving, and not to the callback given before the table";
    // The time-end report comes when the attack is nearly over, and again when it is left.
    EXPECT_EQ(Eval<int>("timeEnds[1]"), attack);
    EXPECT_EQ(Eval<int>("timeEnds[2]"), attack);
    EXPECT_GE(Eval<int>("#timeEnds"), 2);

    Run("listener:PoolReset()");
    // The callback looks up the global ends at each call, so a report made after this would land
    // in the new table and be counted.
    Run("ends = {}");
    // The hero stands in Idle by now, so the attack is restarted from its beginning to give the
    // listener another end to miss.
    hero->GetComponent<Animator>()->Play("Attack", 0, 0);
    RunFor(4);
    EXPECT_EQ(Eval<int>("#ends"), 0) << "a pooled listener calls nobody";
}

/// The hero attacks, with its end reported at half time, and shows his sword and body again only when the attack is
/// left. He stands from 0.7 of the attack on.
class HalfTimeTest : public StateEventsTest {
protected:
    // The base constructor has already spawned the hero with his listener, so only the controller
    // is exchanged here. The exit at 0.7 comes after the report at 0.5 but before the clip is
    // nearly over, which leaves the leaving itself as the one time end. The odd blanks and the
    // empty entry in ChildrenName are test input.
    HalfTimeTest() {
        content.Add("half.controller", R"({"layers": [{"states": [
            {"name": "Attack", "clip": "hero.glb#hero^attack", "behaviours": [
                {"class": "ExitState", "UseNormalizedTime": true, "NormalizedTime": 0.5},
                {"class": "ChildControlState", "IsEnter": false, "IsActive": false, "ChildrenName": " Sword, Face,,Body "}],
             "transitions": [{"to": "Idle", "exitTime": 0.7, "duration": 0}]},
            {"name": "Idle", "clip": "hero.glb#hero^idle"}]}]})");
        hero->GetComponent<Animator>()->SetController(&content.Load<RuntimeAnimatorController>("half.controller"));
        nodes = hero->AddComponent<GameObjectNodeCache>();
        nodes->InitCache();
    }

    Handle<GameObjectNodeCache> nodes;
};

TEST_F(HalfTimeTest, TheEndIsReportedOnceAtTheGivenTimeAndNotAgainOnLeaving) {
    const Handle<Animator> animator = hero->GetComponent<Animator>();
    const int attack = Animator::StringToHash("Attack");
    float reportedAt = -1;
    // Stops at the first report. The limit of 90 frames, 3 s, keeps a missing report from looping
    // forever: reportedAt then stays -1 and fails the check below.
    for (int frame = 0; frame < 90 && reportedAt < 0; ++frame) {
        FrameLoop::RunFrame(1.0 / 30);
        if (Eval<int>("#ends") > 0) {
            reportedAt = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
            EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, attack) << "before the attack is left";
        }
    }
    EXPECT_GE(reportedAt, 0.5f);
    // A frame advances the normalised time by 1/30/0.8, about 0.042, so the report must be seen
    // below about 0.542.
    EXPECT_LT(reportedAt, 0.5f + 1.0f / 30 / 0.8f) << "in the first frame past half time";
    RunFor(3);
    EXPECT_EQ(Eval<int>("#ends"), 1);
    EXPECT_EQ(Eval<int>("#timeEnds"), 1) << "left at 0.7: only the leave is a time end";
}

TEST_F(HalfTimeTest, ChildrenToHideOnLeavingAreHiddenAtOnceWhenTheModelIsPooledDuringTheState) {
    // About a quarter of the attack, well short of the exit at 0.7, so the state is still running
    // when the model is pooled.
    RunFor(0.2f);
    const Handle<GameObject> sword = nodes->GetNode("Sword");
    const Handle<GameObject> face = nodes->GetNode("Face");
    const Handle<GameObject> body = nodes->GetNode("Body");
    ASSERT_TRUE(sword && face && body);
    EXPECT_TRUE(sword->ActiveSelf() && body->ActiveSelf()) << "only on leaving";
    Run("character = hero:AddComponent(Character); character.Animator = hero:GetComponent(Engine.Animator)");
    // No frame runs between this call and the checks, so the hiding has to happen within PoolReset
    // itself.
    Run("character:PoolReset()");
    EXPECT_FALSE(sword->ActiveSelf()) << "the blanks at the ends of the list are trimmed";
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_TRUE(face->ActiveSelf()) << "a blank beside an inner comma is part of the name";
    EXPECT_TRUE(hero->ActiveSelf()) << "an empty name is no name, not the model itself";
}

}  // namespace

namespace {

TEST(NormalAnimationEventTrigger, PassesClipEventsToTheScriptsFunctionOnceThereIsOne) {
    const test::FreshScene fresh;
    const Handle<GameObject> model = GameObject::Create("Model");
    model->AddComponent<NormalAnimationEventTrigger>();
    {
        const test::GameLog log;
        model->SendMessage("OnEventFunction", 1);
        EXPECT_EQ(log.Count("NormalAnimationEventTrigger _G is null "), 1) << "no scripts yet";
    }
    test::LuaHost lua;
    // This event is dropped, not kept for later: the calls taken below start with 3.
    model->SendMessage("OnEventFunction", 2);  // Nothing to call yet.
    lua.Record({"bookAnimation.onEventFunction"});
    model->SendMessage("OnEventFunction", 3);
    model->SendMessage("OnEventFunction", 4);
    EXPECT_THAT(lua.TakeCalls(),
                testing::ElementsAre("bookAnimation.onEventFunction(3)", "bookAnimation.onEventFunction(4)"));
    // The function has to be recorded anew in the replaced state. A trigger that held on to the
    // function of the former state would not produce the call with 5.
    lua.Replace();
    lua.Record({"bookAnimation.onEventFunction"});
    model->SendMessage("OnEventFunction", 5);
    EXPECT_THAT(lua.TakeCalls(), testing::ElementsAre("bookAnimation.onEventFunction(5)")) << "in the new state";
}

}  // namespace

namespace {

TEST(DynamicState, GivesThePrefixOfTheModelsClipsForEachType) {
    const test::FreshScene fresh;
    test::LuaSnippets lua;
    lua.SetGlobal("state", GameObject::Create("Model")->AddComponent<DynamicState>());
    const struct {
        const char* type;
        const char* prefix;
    } kTypes[] = {{"None", ""},
                  {"PlayerMale", "act@role_male^"},
                  {"PlayerFemale", "act@role_female^"},
                  {"NpcMale", "act@npc_male^"},
                  {"NpcFemale", "act@npc_female^"}};
    for (const auto& [type, prefix] : kTypes) {
        lua.Run(fmt::format("state.Type = DynamicState.StateType.{}", type));
        EXPECT_EQ(lua.Eval<std::string>("state:GetPrefix()"), prefix) << type;
    }
    // The bad number is accepted on assignment; the error comes when the prefix is asked for.
    lua.Run("state.Type = 5");
    EXPECT_THAT(lua.ErrorOf("state:GetPrefix()"), testing::HasSubstr("5 is no DynamicState.StateType."));
}

TEST(AnimatorPoolReset, KeepsTheAnimatorOffFromTheStartAndThroughPooling) {
    const test::FreshScene fresh;
    const Handle<GameObject> model = GameObject::Create("Model");
    const Handle<Animator> animator = model->AddComponent<Animator>();
    const Handle<AnimatorPoolReset> keeper = model->AddComponent<AnimatorPoolReset>();
    // Adding the keeper changes nothing yet; the first frame switches the animator off.
    EXPECT_TRUE(animator->IsEnabled()) << "until the start";
    FrameLoop::RunFrame(1.0 / 30);
    EXPECT_FALSE(animator->IsEnabled());
    for (void (AnimatorPoolReset::*step)() :
         {&AnimatorPoolReset::PoolReset, &AnimatorPoolReset::PoolReuse, &AnimatorPoolReset::LuaReuse}) {
        // Switched on again before each of the three calls, so that each has to turn the animator
        // off by itself.
        animator->SetEnabled(true);
        ((*keeper).*step)();
        EXPECT_FALSE(animator->IsEnabled());
    }
}

}  // namespace

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/animation/Animator.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/animation/support/Hero.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

/// The hero attacks once, which reports its end when it is left, and then stands.
class StateEventsTest : public ::testing::Test, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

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
        Run(R"(
            listener.LuaTable = {name = "hero"}
            listener:SetEndCallBack(function(self, hash, layer)
                table.insert(ends, self.name .. " " .. hash .. " " .. layer)
            end)
            listener:SetTimeEndCallBack(function(self, hash, layer) table.insert(timeEnds, hash) end))");
    }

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
    EXPECT_EQ(Eval<std::string>("table.concat(ends, ',')"), fmt::format("hero {} 0", attack))
        << "once, on leaving, and not to the callback given before the table";
    // The time-end report comes when the attack is nearly over, and again when it is left.
    EXPECT_EQ(Eval<int>("timeEnds[1]"), attack);
    EXPECT_EQ(Eval<int>("timeEnds[2]"), attack);
    EXPECT_GE(Eval<int>("#timeEnds"), 2);

    Run("listener:PoolReset()");
    Run("ends = {}");
    hero->GetComponent<Animator>()->Play("Attack", 0, 0);
    RunFor(4);
    EXPECT_EQ(Eval<int>("#ends"), 0) << "a pooled listener calls nobody";
}

}  // namespace

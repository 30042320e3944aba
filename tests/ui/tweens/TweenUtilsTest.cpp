/*
 * Calls the tween helpers from Lua and checks the values, completion calls and log lines that come
 * back as frames run. Two concerns recur: where the failure of a script function is reported, and
 * whether a finished tween gives up the functions and tables it was handed, which the fixture
 * counts with a weak table. The last tests turn to the parabola and the health bar, which move
 * engine objects directly.
 */
#include "character/PerfTuner.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/tweens/HPTweener.h"
#include "ui/tweens/TweenUtils.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

// The table holds its keys weakly, so after a full collection CountKept counts the marked values
// that something else still holds. This works for functions and tables; strings are not removed
// from weak tables and would go on counting.
class TweenUtilsTest : public UiFixture {
protected:
    TweenUtilsTest() {
        lua.Run(R"(kept = setmetatable({}, {__mode = 'k'})
            function Kept(value) kept[value] = true return value end
            function CountKept()
                collectgarbage()
                local count = 0
                for _ in pairs(kept) do count = count + 1 end
                return count
            end)");
    }
};

TEST_F(TweenUtilsTest, AnInstantFloatTweenReportsItsEndOnceAndLetsGoOfItsFunction) {
    lua.Run("TweenUtils.TweenFloat(2, 5, 0, Kept(Noting('step')))");
    // Nothing in the script refers to the function any more, so the 1 is the waiting tween's own
    // hold on it.
    EXPECT_EQ(lua.Eval<int>("CountKept()"), 1);
    RunFrame();
    EXPECT_THAT(Calls(), ElementsAre("step(5)"));
    EXPECT_EQ(lua.Eval<int>("CountKept()"), 0);
}

TEST_F(TweenUtilsTest, AFloatTweenCatchesItsUpdateFailuresAndAVectorTweenLeavesThemToTheTweensUpdate) {
    LogCapture log;
    lua.Run("TweenUtils.TweenFloat(0, 1, 0.1, function(v) error('boom') end)");
    RunFramesFor(0.2);
    const int caught = log.Count("A tween's update function failed");
    EXPECT_GE(caught, 2) << "the tween went on";
    lua.Run(
        "TweenUtils.TweenVector3(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(1, 1, 1), 0.1, "
        "function(v) error('loud') end)");
    RunFrame();
    EXPECT_EQ(log.Count("A tween's update function failed"), caught) << "the tweens' own update logs it";
    EXPECT_TRUE(log.Contains("loud"));
}

TEST_F(TweenUtilsTest, CompletionGivesSelfBackAndLetsGoOfTablesOnly) {
    lua.Run(R"(
        local a = TweenUtils.TweenFloat(0, 1, 0.05, function() end)
        TweenUtils.OnComplete(a, Kept(function(self) Note('done', self.name) end), Kept({name = 'panel'}))
        local b = TweenUtils.TweenFloat(0, 1, 0.05, function() end)
        TweenUtils.OnComplete(b, Kept(function(self) Note('done', self) end), 'text')
        local c = TweenUtils.TweenColorAlpha(Engine.Color.New(1, 0, 0, 1), 0, 0.05, function(c) last = c end)
        TweenUtils.OnComplete(c, function() error('late') end))");
    LogCapture log;
    RunFramesFor(0.1);
    EXPECT_THAT(Calls(), ElementsAre("done(panel)", "done(text)"));
    // Both marked functions and the marked table are free again once their tweens have finished.
    EXPECT_EQ(lua.Eval<int>("CountKept()"), 0);
    EXPECT_TRUE(log.Contains("A tween's completion function failed"));
    EXPECT_EQ(lua.Eval<Color>("last"), Color(1, 0, 0, 0));
}

TEST_F(TweenUtilsTest, KillingCompletesOnlyWhenAsked) {
    // A local comes into scope after its own statement, so ended inside the function is a global,
    // which is what the test reads back. The same holds for there in the loop test.
    lua.Run(R"(value = 0
        local kept = TweenUtils.TweenFloat(0, 10, 1, function(v) value = v end)
        TweenUtils.OnComplete(kept, Noting('kept'))
        local ended = TweenUtils.TweenVector2(Engine.Vector2.New(0, 0), Engine.Vector2.New(4, 4), 1,
                                             function(v) ended = v end)
        TweenUtils.OnComplete(ended, Noting('ended'))
        tweens = {kept, ended})");
    RunFramesFor(0.2);
    // The plain kill leaves value at about 2, a fifth of the way to 10, and stays silent; the kill
    // with true jumps to (4, 4) and calls the completion.
    lua.Run("TweenUtils.Kill(tweens[1]); TweenUtils.Kill(tweens[2], true)");
    EXPECT_NEAR(lua.Eval<float>("value"), 2, 0.3);
    EXPECT_EQ(lua.Eval<Vector2>("ended"), Vector2(4, 4));
    EXPECT_THAT(Calls(), ElementsAre("ended()"));
    EXPECT_ANY_THROW(lua.Run("TweenUtils.Kill(tweens[1], true, 3)"));
}

TEST_F(TweenUtilsTest, YoyoLoopsComeBackAndEndlessOnesGoOn) {
    lua.Run(R"(local there = TweenUtils.TweenFloat(0, 1, 0.1, function(v) there = v end)
        TweenUtils.SetLoops(there, 2, true)
        endless = TweenUtils.TweenFloat(0, 1, 0.1, function(v) count = (count or 0) + 1 end)
        TweenUtils.SetLoops(endless, -1)
        TweenUtils.SetDelay(endless, 0.1)
        TweenUtils.SetTarget(endless, 'mine'))");
    // Two yoyo passes take 0.2 s and end where they began. The endless tween waits 0.1 s and then
    // has 0.2 s, about ten frames; a single pass would give about five, so more than 5 means it
    // went round again.
    RunFramesFor(0.3);
    EXPECT_FLOAT_EQ(lua.Eval<float>("there"), 0);
    EXPECT_EQ(Tweens::Find(Value(std::string("mine"))).size(), 1u);
    EXPECT_GT(lua.Eval<int>("count"), 5);
}

TEST_F(TweenUtilsTest, TheSettingsCallsRefuseASequence) {
    lua.Run("sequence = Engine.Tweens.NewSequence()");
    for (const auto& [member, call] : {
             std::pair("SetEase", "TweenUtils.SetEase(sequence, 1)"),
             {"OnComplete", "TweenUtils.OnComplete(sequence, function() end)"},
             {"OnComplete", "TweenUtils.OnComplete(sequence, function() end, {})"},
             {"SetDelay", "TweenUtils.SetDelay(sequence, 2)"},
             {"SetLoops", "TweenUtils.SetLoops(sequence, 3)"},
             {"SetLoops", "TweenUtils.SetLoops(sequence, 3, true)"},
             {"SetTarget", "TweenUtils.SetTarget(sequence, 'mine')"},
             {"Kill", "TweenUtils.Kill(sequence)"},
             {"Kill", "TweenUtils.Kill(sequence, true)"},
         }) {
        try {
            lua.Run(call);
            ADD_FAILURE() << call << " took a sequence";
        } catch (const LuaError& error) {
            EXPECT_THAT(error.what(),
                        testing::HasSubstr(std::string("invalid arguments to method: TweenUtils.") + member))
                << call;
        }
    }
    // The refused calls must leave the sequence untouched: it has not taken the delay of 2 and was
    // not killed.
    EXPECT_EQ(lua.Eval<float>("sequence:Delay()"), 0);
    EXPECT_TRUE(lua.Eval<bool>("sequence:IsActive()"));
}

TEST_F(TweenUtilsTest, AParabolaLiftsByItsHeightHalfWay) {
    const Handle<GameObject> thrown = GameObject::Create("Thrown");
    lua.SetGlobal("thrown", thrown->GetTransform());
    lua.Run("TweenUtils.TweenParabola(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(10, 2, 0), thrown, 3, 1, 1)");
    RunFramesFor(0.5);
    EXPECT_NEAR(thrown->GetTransform()->Position().x, 5, 0.05);
    // Half way, the straight line stands at y 1 and the lift adds its full height. The lift fits 4
    // * h * t * (1 - t): 4 * 3 * 0.5 * 0.5 = 3 here, and 4 * 1 * 2 * -1 = -8 in the last case
    // below, where x stops at 10.
    EXPECT_NEAR(thrown->GetTransform()->Position().y, 1 + 3, 0.05);
    EXPECT_EQ(PerfTuner::Parabola({0, 0, 0}, {10, 0, 0}, 0, 2), Vector3(10, 0, 0));
    EXPECT_EQ(PerfTuner::Parabola({0, 0, 0}, {10, 0, 0}, 1, 2), Vector3(10, -8, 0)) << "the lift takes t unclamped";
    // The object goes with half of the tween's time left; the frames below carry the tween past
    // its end without a target.
    DestroyImmediate(thrown.Get());
    RunFramesFor(0.6);
}

TEST_F(TweenUtilsTest, AHealthBarEasesToItsEndAndHidesItsMarker) {
    Image& bar = AddImage({0, 0, 10, 10}, Color::Red());
    bar.SetType(Image::Type::Filled);
    bar.SetFillAmount(1);
    const Handle<GameObject> marker = GameObject::Create("Marker");
    lua.SetGlobal("bar", Handle<Image>(&bar));
    lua.SetGlobal("marker", marker);
    lua.Run(
        "TweenUtils.TweenSetHP(bar, 0.25, marker); TweenUtils.TweenSetHP(bar, 0.25, nil); TweenUtils.TweenSetHP(nil, 1, nil)");
    // A repeated call reuses the bar's component instead of adding one, and a call with a nil bar
    // is passed over.
    EXPECT_EQ(bar.GetGameObject()->GetComponents<HPTweener>().size(), 1u);
    RunFramesFor(0.1);
    lua.Run("TweenUtils.TweenSetHP(bar, 0.25, marker)");
    RunFrame();
    const float early = bar.FillAmount();
    EXPECT_LT(early, 1);
    RunFramesFor(0.2);
    EXPECT_GT(bar.FillAmount(), 0.25f + (early - 0.25f) * 0.25f) << "eased out, slow at the end";
    RunFramesFor(0.5);
    EXPECT_EQ(bar.FillAmount(), 0.25f) << "the end fill is written";
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_FALSE(bar.GetComponent<HPTweener>()->IsEnabled());
}

}  // namespace

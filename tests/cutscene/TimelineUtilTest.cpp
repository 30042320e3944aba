/*
 * Drives the TimelineUtil helpers and the TimelineTimeScale stepper against a real director. The
 * fixture builds one timeline with three tracks and hands it to the director; the tests then call
 * the static helpers and compare the answers with the director's own state. The Lua test reaches
 * the same helpers through the script globals, so both ways in are held to the same results. The
 * last test lets the stepper take over the director's clock and then give it back.
 */
#include <gtest/gtest.h>

#include "cutscene/TimelineTimeScale.h"
#include "cutscene/TimelineUtil.h"
#include "engine/animation/Animator.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

/// A director whose timeline has the tracks "Hero", "hero" and "Hero" again, at 30 frames a second, 4 s long.
class TimelineUtilTest : public test::LuaFixture {
protected:
    TimelineUtilTest() {
        timeline->editorSettings.frameRate = 30;
        for (const char* name : {"Hero", "hero", "Hero"}) {
            auto track = std::make_shared<PlayableTrack>();
            track->name = name;
            // The clip ends at 1 + 3 = 4 s, and that end is the duration the tests expect of the
            // whole timeline.
            track->clips.push_back({.start = 1, .duration = 3});
            timeline->tracks.push_back(track);
        }
        director->SetPlayableAsset(timeline);
    }
    ~TimelineUtilTest() override {
        // The object goes first and takes the director with it, so no director is left holding a
        // destroyed timeline.
        DestroyImmediate(object);
        DestroyImmediate(timeline);
    }

    // Members are initialised in this order, and the director's initialiser uses the object, so
    // the object must stay declared before it.
    Handle<TimelineAsset> timeline = CreateObject<TimelineAsset>();
    Handle<GameObject> object = GameObject::Create("Cut");
    Handle<PlayableDirector> director = object->AddComponent<PlayableDirector>();
};

TEST_F(TimelineUtilTest, ReadsFrameRateAndDurationAndZeroWithoutTimeline) {
    EXPECT_EQ(TimelineUtil::getFrameRate(director), 30);
    EXPECT_EQ(TimelineUtil::getDurationTime(director), 4);
    director->SetPlayableAsset(nullptr);
    EXPECT_EQ(TimelineUtil::getFrameRate(director), 0);
    EXPECT_EQ(TimelineUtil::getDurationTime(director), 0);
    EXPECT_EQ(TimelineUtil::getFrameRate(nullptr), 0);
    EXPECT_FALSE(TimelineUtil::IsInDebug());
}

TEST_F(TimelineUtilTest, SetTimeScaleSetsTheRootSpeedOrResetsItAndLogsIt) {
    // The speed has no default before Play: reading it throws, so Play has to come first.
    EXPECT_THROW(TimelineUtil::getSpeed(director), std::exception);
    director->Play();
    test::LogCapture log;
    // With true as the last argument the 0.3 is ignored and the speed becomes 1; with false the
    // value is taken as given, even when negative.
    TimelineUtil::setTimeScale(director, 0.3f, true);
    EXPECT_EQ(TimelineUtil::getSpeed(director), 1);
    EXPECT_TRUE(log.Contains("Set playable director scale 1"));
    TimelineUtil::setTimeScale(director, -0.5f, false);
    EXPECT_EQ(TimelineUtil::getSpeed(director), -0.5);
    EXPECT_TRUE(log.Contains("Set playable director scale -0.5"));
}

TEST_F(TimelineUtilTest, BindingsGoToTheFirstTrackOfAnExactName) {
    const Handle<GameObject> hero = GameObject::Create("HeroModel");
    TimelineUtil::setBindings(director, "Hero", hero);
    // No track has this name, so the call binds nothing and does not throw.
    TimelineUtil::setBindings(director, "Nobody", hero);
    EXPECT_EQ(director->GetGenericBinding(timeline->tracks[0]), hero);
    EXPECT_EQ(director->GetGenericBinding(timeline->tracks[1]), nullptr);
    EXPECT_EQ(director->GetGenericBinding(timeline->tracks[2]), nullptr);
    EXPECT_EQ(TimelineUtil::getDirectorBinding(director, "Hero"), hero);
    EXPECT_EQ(TimelineUtil::getDirectorBinding(director, "HERO"), nullptr);
    EXPECT_TRUE(TimelineUtil::hadBindings(director, "Hero"));
    EXPECT_FALSE(TimelineUtil::hadBindings(director, "hero"));

    const auto outputs = TimelineUtil::getDirectorBindings(director);
    // Names are the keys, so three tracks give two entries, and the entry "Hero" keeps the first
    // track rather than the third.
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs.begin()->first, "Hero");
    EXPECT_EQ(outputs.begin()->second.sourceObject, timeline->tracks[0]);
    EXPECT_TRUE(TimelineUtil::getDirectorBindings(nullptr).empty());
    DestroyImmediate(hero);
}

TEST_F(TimelineUtilTest, TheChildAnimatorIsOnTheFirstChildOnly) {
    const Handle<GameObject> holder = GameObject::Create("Holder");
    EXPECT_EQ(TimelineUtil::getChildAnimator(holder), nullptr);
    // An Animator on the holder itself must not count, which is why it is added before there is a
    // child.
    holder->AddComponent<Animator>();
    const Handle<GameObject> child = GameObject::Create("Model");
    child->GetTransform()->SetParent(holder->GetTransform());
    EXPECT_EQ(TimelineUtil::getChildAnimator(holder), nullptr);
    const Handle<Animator> animator = child->AddComponent<Animator>();
    EXPECT_EQ(TimelineUtil::getChildAnimator(holder), animator);
    EXPECT_EQ(TimelineUtil::getChildAnimator(nullptr), nullptr);
    DestroyImmediate(holder);
}

TEST_F(TimelineUtilTest, LuaSeesTheFirstSevenWithTheirNames) {
    SetGlobal("director", director);
    director->Play();
    // The script binds "hero", the second track, which shows that the exact match on case holds
    // from Lua too.
    Run(R"(
        assert(TimelineUtil.getFrameRate(director) == 30)
        assert(TimelineUtil.getDurationTime(director) == 4)
        TimelineUtil.setTimeScale(director, 0.5, false)
        assert(TimelineUtil.getSpeed(director) == 0.5)
        local hero = Engine.GameObject.New("HeroModel")
        TimelineUtil.setBindings(director, "hero", hero)
        assert(TimelineUtil.hadBindings(director, "hero"))
        assert(TimelineUtil.getDirectorBinding(director, "hero") == hero)
        assert(TimelineUtil.getChildAnimator == nil and TimelineUtil.IsInDebug == nil)
        assert(TimelineUtil.New() ~= nil)
    )");
}

TEST_F(TimelineUtilTest, TimeScaleStepsTheDirectorByFramesWhileEnabled) {
    director->Play();
    const Handle<TimelineTimeScale> stepper = object->AddComponent<TimelineTimeScale>();
    // The component starts disabled, yet has already picked up the director on its object and the
    // length of one timeline frame.
    EXPECT_FALSE(stepper->IsEnabled());
    EXPECT_EQ(stepper->director, director);
    EXPECT_FLOAT_EQ(stepper->frameTime, 1.0f / 30);

    stepper->SetEnabled(true);
    EXPECT_EQ(director->timeUpdateMode, DirectorUpdateMode::Manual);
    // Four calls at 0.5 add up to two whole frames, 2 / 30 = 1 / 15 s.
    for (int call = 0; call < 4; ++call) {
        stepper->SetTimeScale(0.5f);
    }
    EXPECT_NEAR(director->GetTime(), 1.0 / 15, 1e-6);
    // In manual mode a passing game frame leaves the time alone; after the stepper is disabled,
    // the same 0.5 s is added to it.
    FrameLoop::RunFrame(0.5);
    EXPECT_NEAR(director->GetTime(), 1.0 / 15, 1e-6);

    stepper->SetEnabled(false);
    EXPECT_EQ(director->timeUpdateMode, DirectorUpdateMode::GameTime);
    FrameLoop::RunFrame(0.5);
    EXPECT_NEAR(director->GetTime(), 1.0 / 15 + 0.5, 1e-6);
}

}  // namespace

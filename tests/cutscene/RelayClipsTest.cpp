/*
 * Puts one or a few clips on the fixture's timeline, plays the director for a counted number of
 * frames, then checks what came out: the Lua calls noted by the host, the director's speed or
 * time, or the global time scale. Clip settings go onto the asset before Play, and a test that
 * tries a second setting stops the director first, so the next Play starts from the changed asset.
 * The fixture's Play runs one frame of its own, so it adds 1/30 s to the frames a test asks for.
 */
#include "cutscene/TimelineUtil.h"
#include "cutscene/clips/PlayableAssetCall.h"
#include "cutscene/clips/PlayableAssetDialog.h"
#include "cutscene/clips/PlayableAssetQTE.h"
#include "cutscene/clips/PlayableAssetSkip.h"
#include "cutscene/clips/PlayableAssetTime.h"
#include "cutscene/clips/PlayableAssetTimeScale.h"
#include "engine/device/Input.h"
#include "engine/scene/Time.h"
#include "tests/core/support/GameLog.h"
#include "tests/cutscene/Stage.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using RelayClips = Stage;

TEST_F(RelayClips, DialogTurnsFramesIntoSecondsOnTheAssetAndHandsTheRowsToLua) {
    auto dialog = AddClip<PlayableAssetDialog>(*AddTrack(), 0.1, 1);
    dialog->endFrame = 90;
    // At 30 frames a second, frames 45 and 60 become 1.5 and 2 s, and the end frame 90 becomes 3
    // s.
    for (const int frame : {45, 60}) {
        auto row = std::make_shared<PlayableAssetDialogData>();
        row->text = "line " + std::to_string(frame);
        row->targetFrame = frame;
        dialog->dialogs.push_back(row);
    }
    // Replaces the recording function with one that notes the values itself. Lua counts from 1, so
    // rows[1] is dialogs[0], and writing to its text shows whether the rows are shared or copied.
    lua.Run(R"(function CutsceneManager.triggerForDialog(self, rows, endTime)
        Note("CutsceneManager.triggerForDialog", self == CutsceneManager, #rows, rows[1].text, rows[1].targetTime,
             rows[2].targetTime, endTime)
        rows[1].text = "changed by Lua"
    end)");
    Play();
    // With a start at 0.1 s, four frames of 1/30 s (0.133 s) are enough to enter the clip.
    RunFrames(4);
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("CutsceneManager.triggerForDialog(true, 2, line 45, 1.5, 2, 3)"));
    EXPECT_FLOAT_EQ(dialog->endTime, 3);
    EXPECT_EQ(dialog->dialogs[0]->text, "changed by Lua") << "Lua gets the asset's own rows";
}

TEST_F(RelayClips, CallPassesItsSettingsInEitherDirection) {
    auto call = AddClip<PlayableAssetCall>(*AddTrack(), 0.2, 0.2);
    call->callType = CutsceneLuaType::ShowBlackBoard;
    call->Param1 = "a";
    call->Param2 = "b";
    Play();
    RunFrames(10);
    // The call type reaches Lua as its number, 11. The prefix match leaves any later arguments
    // unchecked.
    EXPECT_THAT(lua.TakeCalls(),
                ElementsAre(testing::StartsWith("CutsceneManager.triggerCutsceneParam(table, 11, a, b")));
}

/// Dialog and QTE clips test the direction; Call does not.
TEST_F(RelayClips, BackwardsOnlyCallReachesLua) {
    auto track = AddTrack();
    AddClip<PlayableAssetCall>(*track, 0.5, 0.2)->callType = CutsceneLuaType::CommonEvent;
    AddClip<PlayableAssetDialog>(*AddTrack("Dialog"), 0.5, 0.2);
    AddClip<PlayableAssetQTE>(*AddTrack("QTE"), 0.5, 0.2);
    AddClip<PlayableAssetCall>(*track, 1.5, 0.1);
    director->initialTime = 1;
    Play();
    // From about 1 s the director now runs backwards. The 40 frames cover 1.33 s, enough to cross
    // the clips between 0.7 and 0.5 s, while the call at 1.5 s lies the other way and is not
    // reached.
    TimelineUtil::setTimeScale(director, -1, false);
    RunFrames(40);
    const std::vector<std::string> calls = lua.TakeCalls();
    // Must stop the test on failure, since calls[0] is read next.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0], testing::StartsWith("CutsceneManager.triggerCutsceneParam(table, 9,"));
}

TEST_F(RelayClips, AOneFrameCallIsCalledOnceAtTwentyFramesASecond) {
    // The clip spans 0.51 to 0.53 s, less than one 0.05 s step, so frames can land on either side
    // of it, such as 0.483 and 0.533 counting the 1/30 s of Play's own frame. It must still be
    // called, and not twice.
    AddClip<PlayableAssetCall>(*AddTrack(), 0.51, 0.02);
    Play();
    RunFrames(30, 1.0 / 20);
    EXPECT_EQ(lua.TakeCalls().size(), 1u);
}

TEST_F(RelayClips, TimeScaleAppliesDirectlyOrAsksLua) {
    auto track = AddTrack();
    auto direct = AddClip<PlayableAssetTimeScale>(*track, 0.1, 0.5);
    direct->m_timeScale = 0.5f;
    Play();
    RunFrames(5);
    EXPECT_DOUBLE_EQ(TimelineUtil::getSpeed(director), 0.5);
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());

    director->Stop();
    direct->m_conditionType = TimeScaleConditionLuaType::NotSameScene;
    direct->m_param = "town";
    Play();
    RunFrames(5);
    // With a condition set, the clip passes condition, scale and parameter to Lua and leaves the
    // speed alone.
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("CutsceneManager.timeScaleParam(1, 0.5, town)"));
    EXPECT_DOUBLE_EQ(TimelineUtil::getSpeed(director), 1) << "the speed is left to Lua";
}

TEST_F(RelayClips, AQuickTimeEventSlowsTheDirectorUntilLuaResetsIt) {
    auto qte = AddClip<PlayableAssetQTE>(*AddTrack(), 0.1, 1);
    // A pressTime of 2 s is longer than the clip's 1 s and than failFrame, 15 / 30 = 0.5 s. It is
    // logged as an error, and neither Lua nor the speed is touched.
    qte->optType = QTEHandleType::MousePress;
    qte->pressTime = 2;
    qte->failFrame = 15;
    qte->Param1 = "press";
    {
        const LogCapture log;
        Play();
        RunFrames(4);
        EXPECT_EQ(log.Count("pressTime config is error"), 1);
    }
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());
    EXPECT_DOUBLE_EQ(TimelineUtil::getSpeed(director), 1);

    director->Stop();
    qte->pressTime = 0.5f;
    Play();
    RunFrames(4);
    EXPECT_THAT(lua.TakeCalls(), ElementsAre(testing::StartsWith("QTEManager.triggerFromTimeLine(3, ")));
    // The speed is a double holding a widened float, so the expected value must be 0.1f too: the
    // double 0.1 differs by more than this check allows.
    EXPECT_DOUBLE_EQ(TimelineUtil::getSpeed(director), 0.1f);
    RunFrames(60);
    EXPECT_DOUBLE_EQ(TimelineUtil::getSpeed(director), 0.1f) << "the clip never restores the speed";
    // The last argument asks for a reset: the speed becomes 1, not the 0.3 passed along.
    TimelineUtil::setTimeScale(director, 0.3f, true);
    EXPECT_DOUBLE_EQ(TimelineUtil::getSpeed(director), 1);
}

TEST_F(RelayClips, MissingFunctionsAndFrameRatesAreReported) {
    AddClip<PlayableAssetDialog>(*AddTrack(), 0.1, 1);
    lua.Run("CutsceneManager.triggerForDialog = nil");
    const LogCapture log;
    const GameLog gameLog;
    Play();
    RunFrames(4);
    EXPECT_EQ(log.Count("luaFunction is null"), 1);
    director->Stop();
    // Puts a recording function back where nil was, so the empty call list below comes from the
    // frame rate and not from a missing function.
    lua.Record({"CutsceneManager.triggerForDialog"});
    timeline->editorSettings.frameRate = 0;
    Play();
    RunFrames(4);
    EXPECT_EQ(gameLog.Count("frameRate == 0"), 1);
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());
}

TEST_F(RelayClips, ASkipJumpsAtItsStartOrOnATap) {
    auto track = AddTrack();
    auto skip = AddClip<PlayableAssetSkip>(*track, 0.2, 1);
    // Frame 60 at 30 frames a second is 2 s. The call clip ending at 4 s keeps the timeline long
    // enough to jump there, as the skip clip ends at 1.2 s.
    skip->jumpFrame = 60;
    AddClip<PlayableAssetCall>(*track, 3, 1);
    Play();
    RunFrames(10);
    EXPECT_LT(director->GetTime(), 1) << "no tap, no jump";
    Input::PostTap({10, 10});
    RunFrames(2);
    EXPECT_GE(director->GetTime(), 2);

    director->Stop();
    skip->isStartSkip = true;
    Play();
    // Nine frames make 0.3 s at most, so a time of 2 s or more can come from nothing but the jump.
    RunFrames(8);
    EXPECT_GE(director->GetTime(), 2);
}

TEST_F(RelayClips, TimeBendsTheClockByItsCurveUntilTheGraphStopsAndStartsAfreshAfter) {
    auto time = AddClip<PlayableAssetTime>(*AddTrack(), 0, 1);
    // Two equal keys make the curve flat, so the result is 0.2 whichever moment is sampled.
    time->mCurve = AnimationCurve({{0, 0.2f}, {1, 0.2f}});
    Play();
    RunFrames(3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    const auto* behaviour =
        director->GetGraph()->GetRootPlayable(0).GetInput(0).GetInput(0).GetBehaviour<PlayableBehaviourTime>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_GT(behaviour->m_curTime, 0);
    director->Stop();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    // Calls the director itself, not the fixture's Play, whose extra frame could move m_curTime on
    // from 0.
    director->Play();
    const auto* fresh =
        director->GetGraph()->GetRootPlayable(0).GetInput(0).GetInput(0).GetBehaviour<PlayableBehaviourTime>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->m_curTime, 0) << "a new graph counts from 0";
}

}  // namespace
}  // namespace test

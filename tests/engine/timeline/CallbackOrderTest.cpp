/*
 * Checks which callbacks the clips of a timeline receive, in what order and on which frame. Each
 * test builds tracks whose clips write a line per callback into the fixture's journal, moves the
 * director with simulated frames and compares the lines. Taking the lines empties the journal, so
 * a Take without a check drops those of the setup. Some tests also hang a reaction on the journal,
 * which runs inside a callback and asks the director to jump, stop or be destroyed in the middle
 * of an evaluation.
 */
#include "engine/scene/Destroy.h"
#include "tests/engine/timeline/Directing.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using CallbackOrder = Directing;
using Lines = std::vector<std::string>;

TEST_F(CallbackOrder, APlayThroughTwoTracksStartsFirstAndStopsLast) {
    auto first = AddTrack("First");
    auto second = AddTrack("Second");
    AddClip(*first, "A", 0, 1);
    AddClip(*second, "B", 0.5, 1);
    director->Play();
    EXPECT_THAT(journal->Take(), ElementsAre("create A", "create B"));

    // Frames of 0.5 s: the first shows time 0, the timeline ends at 1.5 and holds there.
    const Lines expected[] = {{"start A", "start B", "play A"}, {"play B"}, {"pause A"}, {}, {}};
    // B runs from 0.5 to 1.5, so the frames show 0, 0.5, 1, 1.5 and 1.5. A clip's end lies outside
    // it, hence "pause A" at 1, yet B keeps playing while the director holds at the end of the
    // timeline.
    for (const Lines& lines : expected) {
        FrameLoop::RunFrame(0.5);
        EXPECT_EQ(journal->Take(), lines) << "at " << director->GetTime();
    }
    EXPECT_DOUBLE_EQ(director->GetTime(), 1.5);
    EXPECT_EQ(director->GetState(), PlayState::Playing);

    // Starts at -1 so that the 0 checked below proves the reaction ran. Each line overwrites the
    // value, so the check sees the time read in the last callback of Stop.
    double timeAtPause = -1;
    journal->reaction = [&](const std::string&) { timeAtPause = director->GetTime(); };
    director->Stop();
    EXPECT_THAT(journal->Take(), ElementsAre("pause B", "stop A", "stop B", "destroy A", "destroy B"));
    EXPECT_EQ(timeAtPause, 0);
    EXPECT_EQ(director->GetGraph(), nullptr);
    EXPECT_EQ(director->GetTime(), 0);
}

TEST_F(CallbackOrder, PauseAndStopPauseOnlyPlayingClipsAndResumePlaysThemAgain) {
    auto track = AddTrack();
    AddClip(*track, "A", 0, 2);
    AddClip(*track, "B", 1, 2);
    PlayAndShowStart();
    journal->Take();

    director->Pause();
    EXPECT_THAT(journal->Take(), ElementsAre("pause A"));
    EXPECT_EQ(director->GetState(), PlayState::Paused);
    RunFrames(3, 0.5);
    EXPECT_THAT(journal->Take(), IsEmpty());
    EXPECT_DOUBLE_EQ(director->GetTime(), 0);

    // Pausing reached the clip at once, but the play after Resume comes only with the next frame's
    // evaluation.
    director->Resume();
    FrameLoop::RunFrame(0.5);
    EXPECT_THAT(journal->Take(), ElementsAre("play A"));
    // B has not been entered yet, so it gets no pause; it is still part of the graph and is
    // stopped and destroyed with A.
    director->Stop();
    EXPECT_THAT(journal->Take(), ElementsAre("pause A", "stop A", "stop B", "destroy A", "destroy B"));
}

TEST_F(CallbackOrder, FramePrepareRunsOnActiveClipsBeforeProcessAndAtSpeedZeroToo) {
    auto track = AddTrack();
    AddClip(*track, "A", 0, 2);
    AddClip(*track, "B", 0.5, 2);
    journal->notesFrames = true;
    PlayAndShowStart();
    journal->Take();

    FrameLoop::RunFrame(0.5);
    // The time written is the clip's own: at 0.5 on the timeline B has just begun and reads 0. The
    // dash means that nothing is bound to the track.
    EXPECT_THAT(journal->Take(), ElementsAre("play B", "prepare A 0.5", "prepare B 0", "process A -", "process B -"));
    // Speed 0 freezes the time at 0.5 but not the evaluation, so the active clips are prepared and
    // processed again with the same times.
    director->GetGraph()->GetRootPlayable(0).SetSpeed(0);
    FrameLoop::RunFrame(0.5);
    EXPECT_THAT(journal->Take(), ElementsAre("prepare A 0.5", "prepare B 0", "process A -", "process B -"));
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.5);
}

TEST_F(CallbackOrder, AClipInsideOneStepPlaysThenPausesAndIsNeverPrepared) {
    auto track = AddTrack();
    AddClip(*track, "Short", 0.6, 0.05);
    // This clip stretches the timeline to 3, so the step from 0.5 to 1, which passes over Short at
    // 0.6 to 0.65, does not touch the end.
    AddClip(*track, "End", 2, 1);
    journal->notesFrames = true;
    PlayAndShowStart();
    journal->Take();
    FrameLoop::RunFrame(0.5);
    EXPECT_THAT(journal->Take(), IsEmpty());
    FrameLoop::RunFrame(0.5);
    EXPECT_THAT(journal->Take(), ElementsAre("play Short", "pause Short"));
}

TEST_F(CallbackOrder, SettingTheTimeSkipsTheClipsBetween) {
    auto track = AddTrack();
    AddClip(*track, "A", 0, 1);
    AddClip(*track, "B", 1, 1);
    AddClip(*track, "C", 2, 1);
    PlayAndShowStart();
    journal->Take();

    director->SetTime(2.5);
    // The frame after a jump shows exactly the time that was set, without adding its own 0.5 s. B,
    // from 1 to 2, is passed without a line.
    FrameLoop::RunFrame(0.5);
    EXPECT_THAT(journal->Take(), ElementsAre("pause A", "play C"));
    EXPECT_DOUBLE_EQ(director->GetTime(), 2.5);
    FrameLoop::RunFrame(0.25);
    EXPECT_DOUBLE_EQ(director->GetTime(), 2.75);
}

TEST_F(CallbackOrder, AStopOrJumpAskedFromACallbackActsAfterTheEvaluation) {
    auto track = AddTrack();
    AddClip(*track, "A", 0, 1);
    AddClip(*track, "B", 0, 1);
    AddClip(*track, "C", 3, 1);
    journal->notesFrames = true;
    journal->reaction = [this](const std::string& line) {
        if (line == "play A") {
            // The jump is held back until the evaluation is over: the time still reads 0 here and
            // reads 3.5 once the frame has ended.
            director->SetTime(3.5);
            EXPECT_DOUBLE_EQ(director->GetTime(), 0);
        } else if (line == "play C") {
            director->Stop();
            EXPECT_NE(director->GetGraph(), nullptr);
        }
    };
    director->Play();
    FrameLoop::RunFrame(0.5);
    EXPECT_THAT(journal->Take(),
                ElementsAre("create A", "create B", "create C", "start A", "start B", "start C", "play A", "play B",
                            "prepare A 0", "prepare B 0", "process A -", "process B -"));
    EXPECT_DOUBLE_EQ(director->GetTime(), 3.5);

    // C starts at 3, so at 3.5 its own time is 0.5. The Stop asked for in "play C" still lets it
    // be prepared and processed before the graph is taken down.
    FrameLoop::RunFrame(0.5);
    EXPECT_THAT(journal->Take(), ElementsAre("pause A", "pause B", "play C", "prepare C 0.5", "process C -", "pause C",
                                             "stop A", "stop B", "stop C", "destroy A", "destroy B", "destroy C"));
    EXPECT_EQ(director->GetState(), PlayState::Paused);
}

TEST_F(CallbackOrder, AJumpBackFromTheLastClipKeepsADirectorThatWouldStopThere) {
    auto track = AddTrack();
    AddClip(*track, "A", 0, 1);
    AddClip(*track, "Last", 1.2, 0.05);
    director->extrapolationMode = DirectorWrapMode::None;
    journal->reaction = [this](const std::string& line) {
        if (line == "play Last") {
            director->SetTime(0.5);
        }
    };
    PlayAndShowStart();
    // These frames show 0.5, 1 and the end at 1.25, since a step to 1.5 would pass it. Last lies
    // inside that final step and gets both play and pause; the jump asked for in its play prevails
    // over the stop that None makes at the end.
    RunFrames(3, 0.5);
    EXPECT_EQ(director->GetState(), PlayState::Playing);
    FrameLoop::RunFrame(0.5);
    EXPECT_THAT(journal->Take(), ElementsAre("create A", "create Last", "start A", "start Last", "play A", "pause A",
                                             "play Last", "pause Last", "play A"));
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.5);
}

TEST_F(CallbackOrder, DestroyingTheDirectorFromACallbackWaitsForTheEvaluation) {
    auto track = AddTrack();
    AddClip(*track, "A", 0, 1);
    journal->notesFrames = true;
    journal->reaction = [this](const std::string& line) {
        if (line == "play A") {
            // The evaluation under way still prepares and processes A; only then do the pause,
            // stop and destroy of the teardown follow.
            DestroyImmediate(director);
        }
    };
    director->Play();
    journal->Take();
    FrameLoop::RunFrame(0.5);
    EXPECT_THAT(journal->Take(),
                ElementsAre("start A", "play A", "prepare A 0", "process A -", "pause A", "stop A", "destroy A"));
}

TEST_F(CallbackOrder, AClipWhoseFactoryThrowsIsLoggedAndLeftOut) {
    auto track = AddTrack();
    AddClip(*track, "A", 0, 1);
    // The clip holds its asset by a base type, hence the cast to reach the flag. It has to be set
    // before Play, which is when the factory runs.
    std::static_pointer_cast<RecordingAsset>(AddClip(*track, "Broken", 0, 1).asset)->throws = true;
    LogCapture log;
    PlayAndShowStart();
    EXPECT_TRUE(log.Contains("The clip Broken cannot be made."));
    EXPECT_THAT(journal->Take(), ElementsAre("create A", "start A", "play A"));
}

TEST_F(CallbackOrder, PlayingBackwardsEntersClipsFromTheirEnds) {
    auto track = AddTrack();
    AddClip(*track, "A", 0, 1);
    AddClip(*track, "B", 1, 1);
    director->SetTime(1.75);
    director->Play();
    director->GetGraph()->GetRootPlayable(0).SetSpeed(-1);
    journal->Take();
    // The frames show 1.75, 1.25, 0.75, 0.25 and 0: the time stops at the start instead of
    // reaching -0.25. The clip being left is paused before the one being entered plays.
    const Lines expected[] = {{"start A", "start B", "play B"}, {}, {"pause B", "play A"}, {}, {}};
    for (const Lines& lines : expected) {
        FrameLoop::RunFrame(0.5);
        EXPECT_EQ(journal->Take(), lines) << "at " << director->GetTime();
    }
    EXPECT_DOUBLE_EQ(director->GetTime(), 0);
}

}  // namespace
}  // namespace test

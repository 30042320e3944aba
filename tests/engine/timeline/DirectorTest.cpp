/*
 * Checks the director itself: its clock, its wrap modes, its play states and events, its bindings
 * and references, and the graph it builds. Tests drive it by frames or, in manual mode, by setting
 * the time and evaluating, then read its state, the journal or the last frame data a clip
 * received. The graph is walked from the root playable through one input per track to one input
 * per clip. It exists from Play until Stop, so playables taken from it hold only for that span.
 */
#include "engine/scene/Time.h"
#include "tests/engine/timeline/Directing.h"

namespace test {
namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using DirectorTest = Directing;

TEST_F(DirectorTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        DirectorWrapMode mode;
        double time;
        PlayState state;
        std::vector<std::string> lines;
    };
    // A clip from 0.5 to 1 on a timeline of 1 s, played in frames of 0.4 s to 1.2 s.
    const Case cases[] = {
        {DirectorWrapMode::Hold, 1, PlayState::Playing, {"play A"}},
        {DirectorWrapMode::Loop, 0.2, PlayState::Playing, {"play A", "pause A"}},
        {DirectorWrapMode::None, 0, PlayState::Paused, {"play A", "pause A", "stop A", "destroy A"}},
    };
    auto track = AddTrack();
    AddClip(*track, "A", 0.5, 0.5);
    // The frames show 0, 0.4, 0.8 and then 1.2, past the end. Hold stays at 1 with the clip still
    // playing, Loop wraps to 0.2, before the clip, and None stops and goes back to 0.
    for (const Case& test : cases) {
        int stops = 0;
        director->stopped.Add([&stops](Handle<PlayableDirector>) { ++stops; });
        director->extrapolationMode = test.mode;
        director->Play();
        FrameLoop::RunFrame(0.4);
        // Drops the lines of the start, and those that the Stop at the end of the previous round
        // left behind.
        journal->Take();
        RunFrames(3, 0.4);
        EXPECT_NEAR(director->GetTime(), test.time, 1e-6) << EnumName(test.mode);
        EXPECT_EQ(director->GetState(), test.state) << EnumName(test.mode);
        std::vector<std::string> lines = journal->Take();
        std::erase_if(lines, [](const std::string& line) { return line.starts_with("create"); });
        EXPECT_EQ(lines, test.lines) << EnumName(test.mode);
        EXPECT_EQ(stops, test.mode == DirectorWrapMode::None ? 1 : 0);
        // The handler refers to this round's `stops`, so it must be gone before the variable is,
        // and before the next Stop raises the event.
        director->stopped.Clear();
        director->Stop();
    }
}

TEST_F(DirectorTest, ALoopGoingRoundPlaysTheClipsAtTheStartAgain) {
    auto track = AddTrack();
    AddClip(*track, "A", 0, 0.5);
    AddClip(*track, "B", 0.5, 0.5);
    director->extrapolationMode = DirectorWrapMode::Loop;
    PlayAndShowStart();
    journal->Take();
    // The frames reach 0.5 and then 1, which wraps to 0. B is paused before A plays again.
    RunFrames(2, 0.5);
    EXPECT_THAT(journal->Take(), ElementsAre("pause A", "play B", "pause B", "play A"));
    // From the root, the first input is the track and the next is its clip A.
    auto* clip = director->GetGraph()->GetRootPlayable(0).GetInput(0).GetInput(0).GetBehaviour<RecordingClip>();
    EXPECT_TRUE(clip->lastFrame.timeLooped);
}

TEST_F(DirectorTest, UpdateModesChooseTheClock) {
    AddClip(*AddTrack(), "A", 0, 10);
    Time::SetTimeScale(0.5f);
    // Two frames of 0.5 s follow the start. At half time scale game time gains 2 * 0.5 * 0.5 =
    // 0.5, unscaled time gains 1, and a manual director does not move.
    const std::pair<DirectorUpdateMode, double> cases[] = {
        {DirectorUpdateMode::GameTime, 0.5},
        {DirectorUpdateMode::UnscaledGameTime, 1},
        {DirectorUpdateMode::Manual, 0},
    };
    for (const auto& [mode, expected] : cases) {
        director->timeUpdateMode = mode;
        PlayAndShowStart();
        RunFrames(2, 0.5);
        EXPECT_DOUBLE_EQ(director->GetTime(), expected) << EnumName(mode);
        director->Stop();
    }
    // The time scale is global and would slow down the tests that run after this one.
    Time::SetTimeScale(1);
}

TEST_F(DirectorTest, AManualDirectorMovesWhenItsTimeIsSetAndEvaluated) {
    auto track = AddTrack();
    AddClip(*track, "A", 0, 1);
    AddClip(*track, "B", 1, 1);
    director->timeUpdateMode = DirectorUpdateMode::Manual;
    director->Play();
    journal->Take();
    director->SetTime(1.25);
    director->Evaluate();
    // The first evaluation lands inside B, so A is started with the graph but does not play,
    // although its whole span lies before 1.25.
    EXPECT_THAT(journal->Take(), ElementsAre("start A", "start B", "play B"));
    auto* clip = director->GetGraph()->GetRootPlayable(0).GetInput(0).GetInput(1).GetBehaviour<RecordingClip>();
    EXPECT_EQ(clip->lastFrame.evaluationType, FrameData::EvaluationType::Evaluate);
    EXPECT_TRUE(clip->lastFrame.seekOccurred);
    // B begins at 1, so its own time is 1.25 - 1 = 0.25.
    EXPECT_DOUBLE_EQ(director->GetGraph()->GetRootPlayable(0).GetInput(0).GetInput(1).GetTime(), 0.25);
    RunFrames(2, 0.5);
    EXPECT_DOUBLE_EQ(director->GetTime(), 1.25);
}

TEST_F(DirectorTest, APlayWaitsWhileTheObjectIsInactive) {
    AddClip(*AddTrack(), "A", 0, 1);
    object->SetActive(false);
    director->Play();
    EXPECT_EQ(director->GetState(), PlayState::Delayed);
    FrameLoop::RunFrame(0.5);
    // The graph is already built while the play waits, but it is neither started nor evaluated.
    EXPECT_THAT(journal->Take(), ElementsAre("create A"));

    object->SetActive(true);
    EXPECT_EQ(director->GetState(), PlayState::Playing);
    FrameLoop::RunFrame(0.5);
    EXPECT_THAT(journal->Take(), ElementsAre("start A", "play A"));

    // Disabling the component delays the play just as an inactive object does, and pauses the clip
    // at once instead of at the next frame.
    director->SetEnabled(false);
    EXPECT_EQ(director->GetState(), PlayState::Delayed);
    EXPECT_THAT(journal->Take(), ElementsAre("pause A"));
    director->SetEnabled(true);
    FrameLoop::RunFrame(0.5);
    EXPECT_THAT(journal->Take(), ElementsAre("play A"));
    // The frame after enabling moves on from 0 by its full 0.5 s, unlike the first frame of a
    // play.
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.5);
}

TEST_F(DirectorTest, PlayedPausedAndStoppedAreRaised) {
    AddClip(*AddTrack(), "A", 0, 1);
    std::string heard;
    director->played.Add([&heard](Handle<PlayableDirector>) { heard += "played "; });
    director->paused.Add([&heard](Handle<PlayableDirector>) { heard += "paused "; });
    director->stopped.Add([&heard](Handle<PlayableDirector>) { heard += "stopped "; });
    director->Play();
    director->Pause();
    director->Play();
    director->Stop();
    // The director is already stopped, so this second call raises nothing.
    director->Stop();
    EXPECT_EQ(heard, "played paused played stopped ");
}

TEST_F(DirectorTest, BindingsFollowTheirTracksAndReachTheirMixers) {
    // Both tracks have the same name on purpose: a binding belongs to the track itself, not to its
    // name.
    auto first = AddTrack("Hero");
    auto second = AddTrack("Hero");
    AddClip(*first, "A", 0, 1);
    AddClip(*second, "B", 0, 1);
    const Handle<GameObject> hero = GameObject::Create("HeroModel");
    director->SetGenericBinding(second, hero);
    EXPECT_EQ(director->GetGenericBinding(second), hero);
    EXPECT_EQ(director->GetGenericBinding(first), nullptr);

    journal->notesFrames = true;
    PlayAndShowStart();
    EXPECT_THAT(journal->Take(), ::testing::Contains("process B HeroModel"));

    // Another timeline that has the second track keeps its binding; the first timeline gets it back.
    const Handle<TimelineAsset> other = CreateObject<TimelineAsset>();
    // The two timelines now share one track object, so both lead to the same binding.
    other->tracks = {second};
    director->SetPlayableAsset(other);
    // Changing the asset takes down the graph that was built from the old one.
    EXPECT_EQ(director->GetGraph(), nullptr);
    EXPECT_EQ(director->GetGenericBinding(second), hero);
    director->SetPlayableAsset(timeline);
    EXPECT_EQ(director->GetGenericBinding(second), hero);
    director->ClearGenericBinding(second);
    EXPECT_EQ(director->GetGenericBinding(second), nullptr);
    DestroyImmediate(other);
    DestroyImmediate(hero);
}

TEST_F(DirectorTest, ExposedReferencesResolveThroughTheDirectorsTable) {
    const Handle<GameObject> camera = GameObject::Create("Camera");
    const Handle<GameObject> fallback = GameObject::Create("Fallback");
    const ExposedReference reference = {.exposedName = "cam", .defaultValue = fallback};
    // The table has no entry for the name yet, so the reference falls back to its default.
    EXPECT_EQ(reference.Resolve(director.Get()), fallback);
    director->SetReferenceValue("cam", camera);
    bool isValid = false;
    EXPECT_EQ(director->GetReferenceValue("cam", isValid), camera);
    EXPECT_TRUE(isValid);
    EXPECT_EQ(reference.Resolve(director.Get()), camera);
    // Asking for a component type finds it on the game object that the table holds.
    EXPECT_EQ(reference.Resolve<Transform>(director.Get()), camera->GetTransform());
    director->ClearReferenceValue("cam");
    EXPECT_EQ(director->GetReferenceValue("cam", isValid), nullptr);
    EXPECT_FALSE(isValid);
    DestroyImmediate(fallback);
    // With the entry cleared and the default destroyed, nothing is left to resolve to and the
    // result is null.
    EXPECT_EQ(reference.Resolve(director.Get()), nullptr);
    DestroyImmediate(camera);
}

TEST_F(DirectorTest, WeightsEaseInAndOutAndSpeedsMultiply) {
    auto track = AddTrack();
    TimelineClip& clip = AddClip(*track, "A", 1, 2);
    clip.easeInDuration = 0.5;
    clip.easeOutDuration = 1;
    // The clip spans 1 to 3. At 1.25 it is 0.25 into an ease of 0.5, giving 0.5; at 2.5 it has 0.5
    // left of an ease of 1, giving 0.5 again. Outside the clip the weight is 0.
    const std::pair<double, float> weights[] = {{0.5, 0}, {1.25, 0.5}, {2, 1}, {2.5, 0.5}, {3.5, 0}};
    for (const auto& [time, weight] : weights) {
        EXPECT_FLOAT_EQ(clip.WeightAt(time), weight) << time;
    }
    director->timeUpdateMode = DirectorUpdateMode::Manual;
    director->Play();
    director->SetTime(1.25);
    director->Evaluate();
    const Playable root = director->GetGraph()->GetRootPlayable(0);
    EXPECT_FLOAT_EQ(root.GetInput(0).GetInputWeight(0), 0.5f);
    // Set on the track's playable, not on the clip. The clip sees the product of the speeds above
    // it and its own, here 1 * 2 * 1.
    root.GetInput(0).SetSpeed(2);
    director->Evaluate();
    const auto* behaviour = root.GetInput(0).GetInput(0).GetBehaviour<RecordingClip>();
    EXPECT_FLOAT_EQ(behaviour->lastFrame.weight, 0.5f);
    EXPECT_DOUBLE_EQ(behaviour->lastFrame.effectiveSpeed, 2);
}

TEST_F(DirectorTest, APlayableOutlivedByItsGraphTurnsInvalid) {
    AddClip(*AddTrack(), "A", 0, 1);
    director->Play();
    const Playable clip = director->GetGraph()->GetRootPlayable(0).GetInput(0).GetInput(0);
    EXPECT_TRUE(clip.IsValid());
    EXPECT_DOUBLE_EQ(clip.GetDuration(), 1);
    // Play alone evaluates nothing, so the clip has not been entered yet.
    EXPECT_EQ(clip.GetPlayState(), PlayState::Paused);
    director->Stop();
    EXPECT_FALSE(clip.IsValid());
    // The copy held here does not keep the graph alive. After Stop it can still be asked whether
    // it is valid, but reading its time throws.
    EXPECT_THROW(clip.GetTime(), std::exception);
    EXPECT_THROW(director->SetTime(std::nan("")), std::exception);
}

}  // namespace
}  // namespace test

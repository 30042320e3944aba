/*
 * Checks that timelines and directors survive the way from JSON through packed content into a live
 * scene, and that Lua scripts can drive them. The content tests pack small sources, load or
 * instantiate the result and compare it with what was written. The script test uses the directing
 * fixture instead and runs one long snippet against its director, with the clip's journal as a
 * second witness.
 */
#include "engine/scene/Instantiate.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/engine/timeline/Directing.h"

namespace test {
namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tracks and clip assets are held by base type, so each entry's "class" decides which type is
// made. The order of the tracks matters too, as the template below binds by output index.
constexpr std::string_view kTimeline = R"({"class": "TimelineAsset", "editorSettings": {"frameRate": 30},
    "tracks": [
        {"class": "PlayableTrack", "name": "Calls", "clips": [
            {"start": 0, "duration": 1, "displayName": "Hello", "asset": {"class": "RecordingAsset", "label": "A"}}]},
        {"class": "AnimationTrack", "name": "Hero", "muted": true}]})";

TEST(TimelineContentTest, AnAssetAndADirectorInATemplateKeepTracksBindingsAndReferences) {
    // The clip asset is a type of the tests, so it has to be registered before content that names
    // it is packed and loaded.
    Register<RecordingAsset>();
    PackedContent content;
    content.Add("Cut.asset", kTimeline)
        .Add("Cut.prefab", R"({"components": {"PlayableDirector": {"playableAsset": "Cut.asset",
            "extrapolationMode": "Loop", "bindings": [{"output": 1, "value": "@Hero"}],
            "references": [{"name": "cam", "value": "@Camera"}]}},
            "children": [{"name": "Hero"}, {"name": "Camera"}]})");
    const TimelineAsset& timeline = content.Load<TimelineAsset>("Cut.asset");
    EXPECT_EQ(timeline.editorSettings.frameRate, 30);
    ASSERT_EQ(timeline.tracks.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<AnimationTrack>(timeline.tracks[1]), nullptr);
    EXPECT_TRUE(timeline.tracks[1]->muted);
    const auto& clip = timeline.tracks[0]->clips.at(0);
    EXPECT_EQ(std::dynamic_pointer_cast<RecordingAsset>(clip.asset)->label, "A");
    EXPECT_EQ(clip.displayName, "Hello");

    // Output 1 is the second track, Hero. "@Hero" and "@Camera" have to resolve to the children of
    // this new instance, which is why the checks look them up under `cut`.
    const Handle<GameObject> cut = Instantiate(&content.Load<GameObject>("Cut.prefab"));
    const Handle<PlayableDirector> director = cut->GetComponent<PlayableDirector>();
    // Compares addresses: the director refers to the very timeline that was loaded, not to a copy
    // of it.
    EXPECT_EQ(director->GetPlayableAsset().Get(), &timeline);
    EXPECT_EQ(director->extrapolationMode, DirectorWrapMode::Loop);
    EXPECT_EQ(director->GetGenericBinding(timeline.tracks[1]), cut->GetTransform()->Find("Hero")->GetGameObject());
    bool isValid = false;
    EXPECT_EQ(director->GetReferenceValue("cam", isValid), cut->GetTransform()->Find("Camera")->GetGameObject());

    // It plays on awake; the shared journal hears the clip at the first frame.
    EXPECT_EQ(director->GetState(), PlayState::Playing);
    // Drops the "create A" of the play on awake, along with anything earlier tests left, since
    // this journal lives as long as the program.
    RecordingAsset::Shared()->Take();
    FrameLoop::RunFrame(0.1);
    EXPECT_THAT(RecordingAsset::Shared()->Take(), ElementsAre("start A", "play A"));
    DestroyImmediate(cut);
}

TEST(TimelineContentTest, ThePackerNamesAnUnknownKindAndItsFile) {
    PackedContent content;
    content.Add("Bad.asset", R"({"class": "TimelineAsset", "tracks": [{"class": "NoSuchTrack", "name": "X"}]})");
    // Packing has to throw. If it returns, the test is failed by hand, as the checks in the
    // handler would otherwise be skipped silently.
    try {
        content.Pack();
        ADD_FAILURE() << "packed";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("Bad.asset"));
        EXPECT_THAT(error.what(), HasSubstr("NoSuchTrack"));
    }
}

// Joins the directing fixture with the Lua helpers. Both bases bring a `Run`, because GoogleTest's
// own Test class has a private one, so the name must be picked by a using declaration to be usable
// in the tests.
class TimelineScriptTest : public Directing, public LuaSnippets {
protected:
    using LuaSnippets::Run;
};

TEST_F(TimelineScriptTest, ScriptsDriveTheDirectorAndReadTheTimeline) {
    auto track = AddTrack("Calls");
    AddClip(*track, "A", 0.5, 1);
    SetGlobal("director", director);
    // With manual updates no frame is needed: Evaluate shows 0.75, inside the clip from 0.5 to
    // 1.5. The clip's end is read as clip["end"] because `end` is a Lua keyword, and the C++
    // output parameter `isValid` comes back as a second result.
    Run(R"(
        local heard = {}
        director.played:Add(function() heard[#heard + 1] = "played" end)
        director.stopped:Add(function() heard[#heard + 1] = "stopped" end)
        assert(director.duration == 1.5)
        director.timeUpdateMode = Engine.DirectorUpdateMode.Manual
        director.extrapolationMode = Engine.DirectorWrapMode.Loop
        director:Play()
        assert(director.state == Engine.PlayState.Playing)
        director.time = 0.75
        director:Evaluate()
        assert(director.time == 0.75)
        local outputs = director.playableAsset:GetOutputs()
        assert(#outputs == 1 and outputs[1].streamName == "Calls")
        local clip = outputs[1].sourceObject.clips[1]
        assert(clip.start == 0.5 and clip.duration == 1 and clip["end"] == 1.5 and clip.displayName == "A")
        local hero = Engine.GameObject.New("Hero")
        director:SetGenericBinding(outputs[1].sourceObject, hero)
        assert(director:GetGenericBinding(outputs[1].sourceObject) == hero)
        director:SetReferenceValue("cam", hero)
        local value, isValid = director:GetReferenceValue("cam", false)
        assert(value == hero and isValid)
        director:ClearReferenceValue("cam")
        director:Pause()
        assert(director.state == Engine.PlayState.Paused)
        director:Resume()
        director:Stop()
        assert(director.time == 0 and heard[1] == "played" and heard[3] == "stopped")
    )");
    // There is one "play A" and one "pause A": Stop follows Resume without an evaluation between
    // them, so the clip did not play again and needs no second pause.
    EXPECT_THAT(journal->Take(), ElementsAre("create A", "start A", "play A", "pause A", "stop A", "destroy A"));
}

}  // namespace
}  // namespace test

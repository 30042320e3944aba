/*
 * Checks effect files from their XML form to their playback on a panel. Fame, Track and File nest
 * into a document, which the helper turns into tracks and events; a track then finds or
 * interpolates a frame and assigns it to an object. The player tests serve such documents as
 * assets, settle the load, step frames by hand and compare pixels and Lua notes. Calls() hands
 * over the notes taken since it was last asked, so the order of the checks matters.
 */
#include "assets/AssetDepot.h"
#include "engine/animation/Animation.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/scene/GameObject.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/anim/UIAnimationEvent.h"
#include "ui/anim/UIEffectBrain.h"
#include "ui/anim/UIEffectHelper.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

using Params = UIEffectEditorParams;
using Frame = Params::TrackData::Frame;

/// A frame of the file format, at a time, with a position and a colour.
std::string Fame(float time, Vector3 position, std::string_view extra = {}) {
    // `extra` goes in last and holds the optional elements, such as isActive and sizeDelta. The
    // colour is always opaque red, which an assigned frame also gives to an object of another
    // colour.
    return fmt::format(R"(<fame index="0"><time value="{}"/><localPosition x="{}" y="{}" z="{}"/>
        <localEulerAngle x="0" y="0" z="0"/><localScale x="1" y="1" z="1"/>
        <graphicColor g="0" b="0" r="1" a="1"/>{}</fame>)",
                       time, position.x, position.y, position.z, extra);
}

// An empty path stands for the object that plays the effect itself, as in Star_Output below.
std::string Track(std::string_view path, std::string_view frames) {
    return fmt::format(R"(<track index="0"><gameObjectPath value="{}"/><frameList>{}</frameList></track>)", path,
                       frames);
}

std::string File(std::string_view tracks, std::string_view events = {}) {
    return fmt::format("<root><trackList>{}</trackList><eventList>{}</eventList></root>", tracks, events);
}

TEST(UIEffectFormatTest, TimesKeepToTheGridWithHalvesToEven) {
    const test::FreshScene fresh;
    // 0.25 lies exactly half way and goes to the even 0.2. 0.35f is stored as slightly less than
    // 0.35, so it belongs at 0.3; rounding a product that has already become 3.5 would give 0.4.
    const std::pair<float, float> cases[] = {{0.96f, 1.0f}, {0.25f, 0.2f}, {0.35f, 0.3f}, {1.04f, 1.0f}, {1.06f, 1.1f}};
    for (const auto& [time, key] : cases) {
        EXPECT_FLOAT_EQ(Params::RoundTime(time), key) << time;
    }
    EXPECT_EQ(Params::TIME_DECIMAL(), 1);
}

TEST(UIEffectFormatTest, AFileReadsAndWritesBackWithItsOddSpellings) {
    const test::FreshScene fresh;
    TrackList tracks;
    EventMap events;
    // Three tracks share one path. The first keeps it and both later ones get the same `_clone`
    // name, without a number to tell them apart.
    UIEffectHelper::HandleLoadedOutput(
        File(Track("P", Fame(0.96f, {1, 2, 3}, R"(<isActive value="FALSE"/><sizeDelta x="100" y="50"/>)")) +
                 Track("P", Fame(0, {})) + Track("P", Fame(0, {})),
             R"(<event time="0.5" value="a;b"/>)"),
        tracks, events);
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_EQ(tracks[0]->ObjectPath, "P");
    EXPECT_EQ(tracks[1]->ObjectPath, "P_clone");
    EXPECT_EQ(tracks[2]->ObjectPath, "P_clone");
    // The key written as 0.96 and the time asked for, 1.04, both round to 1.0, and so they meet.
    const Frame frame = tracks[0]->GetFrameData(1.04f);
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->FrameTime(), 1);
    EXPECT_FALSE(frame->IsActive);
    EXPECT_EQ(frame->GraphicColor, Color::Red());
    EXPECT_EQ(frame->SizeDelta, Vector2(100, 50));
    // A frame without a sizeDelta element holds -1 in both parts, which marks the size as not set.
    EXPECT_EQ(tracks[1]->GetFrameData(0)->SizeDelta, Vector2(-1, -1));
    EXPECT_EQ(events.GetOr(0.5f), "a;b");

    const TempFolder folder;
    const std::string path = folder / "Saved_Output.xml";
    UIEffectHelper::SaveOutput(path, tracks, events);
    const std::string text = Files::ReadText(path);
    // Three matches cut the text into four pieces. The closing quote in the pattern rules out
    // `P_clone`, so the clones are saved under the path they came from, and loading names them
    // again.
    EXPECT_EQ(Text::Split(text, "<gameObjectPath value=\"P\"").size(), 4u);
    EXPECT_TRUE(Text::Contains(text, R"(<fame index="0">)"));
    EXPECT_TRUE(Text::Contains(text, R"(<graphicColor g="0" b="0" r="1" a="1")"));
    // The flag was read from "FALSE" and is written as "False", so case does not matter on reading
    // but is fixed on writing.
    EXPECT_TRUE(Text::Contains(text, R"(<isActive value="False")"));
    TrackList again;
    EventMap eventsAgain;
    UIEffectHelper::HandleLoadedOutput(text, again, eventsAgain);
    EXPECT_EQ(again[2]->ObjectPath, "P_clone");
    EXPECT_EQ(again[0]->GetFrameData(1)->LocalPosition, Vector3(1, 2, 3));
    EXPECT_EQ(eventsAgain.GetOr(0.5f), "a;b");
}

TEST(UIEffectFormatTest, BrokenFilesAreRefused) {
    const test::FreshScene fresh;
    // Missing lists, stray text, comments, CDATA and processing instructions are refused just like
    // a time that is no number, a frame with nothing but a time, two events at one time and an
    // unclosed element. A reader that skips unknown nodes would fail here.
    const std::string broken[] = {
        "<root/>",
        "<root><trackList>text</trackList></root>",
        "<root><trackList><!-- a note --></trackList></root>",
        File(Track("P", "<![CDATA[x]]>")),
        File({}, "<?tool note?>"),
        File(Track("P", R"(<fame><time value="x"/></fame>)")),
        File(Track("P", R"(<fame><time value="0"/></fame>)")),
        File({}, R"(<event time="1" value="a"/><event time="1" value="b"/>)"),
        "<root><trackList>",
    };
    for (const std::string& xml : broken) {
        TrackList tracks;
        EventMap events;
        EXPECT_ANY_THROW(UIEffectHelper::HandleLoadedOutput(xml, tracks, events)) << xml;
    }
}

// Gives the tests a track with two keys a second apart and a box to apply it to. The later key is
// added first, so a lookup that trusts the order of insertion would go wrong. The early key has no
// size and is inactive; the late one is active and lies at x = 10.
class UIEffectTrackTest : public UiFixture {
protected:
    UIEffectTrackTest() {
        track.AddFrame(1.5f);
        track.AddFrame(0.5f);
        // The frame is a handle to the track's own key, so what is set through it shows in later
        // evaluations.
        Frame late = track.GetFrameData(1.5f);
        late->LocalPosition = {10, 0, 0};
        late->LocalScale = Vector3::One();
        late->SizeDelta = {100, 50};
        late->IsActive = true;
        Frame early = track.GetFrameData(0.5f);
        early->LocalScale = Vector3::One();
        early->IsActive = false;
    }

    // Applies the frame as well as reading the position: the box keeps the active flag and the
    // size for the next call, so calls in a test build on each other.
    Vector3 At(float time) {
        track.Evaluate(time, box.GetGameObject())->Assign(box.GetGameObject());
        return box.GetTransform()->LocalPosition();
    }

    Params::TrackData track;
    Image& box = AddImage({0, 0, 20, 20}, Color::Red());
};

TEST_F(UIEffectTrackTest, ATrackHoldsBeforeItsFirstKeyAndInterpolatesByTime) {
    const Vector3 start = box.GetTransform()->LocalPosition();
    // Before the first key the box's own state comes back, so neither its position nor its active
    // flag changes.
    EXPECT_EQ(At(0.4f), start);
    EXPECT_TRUE(box.GetGameObject()->ActiveSelf());
    At(0.46f);
    EXPECT_FALSE(box.GetGameObject()->ActiveSelf()) << "the key at 0.5 holds within half a step";
    At(1.0f);
    EXPECT_FALSE(box.GetGameObject()->ActiveSelf()) << "the earlier key's flag holds up to the next key";
    track.GetFrameData(0.5f)->IsActive = true;
    // 1.0 is half way from 0.5 to 1.5, which puts x half way from 0 to 10.
    EXPECT_EQ(At(1.0f), Vector3(5, 0, 0)) << "keys out of order are found by time";
    // The early key's unset size takes part as -1: -1 + 0.5 * 101 = 49.5 and -1 + 0.5 * 51 = 24.5.
    EXPECT_EQ(box.GetRectTransform()->SizeDelta(), Vector2(49.5f, 24.5f));
    // Sets a known size, so that the next check can tell an untouched size from an assigned one.
    box.GetRectTransform()->SetSizeDelta({20, 20});
    // Interpolates directly, because Evaluate lets the key at 0.5 hold for a time as near as
    // 0.505.
    const Frame nearStart =
        Params::TrackData::GetInterpolation(0.505f, track.GetFrameData(0.5f), track.GetFrameData(1.5f));
    nearStart->Assign(box.GetGameObject());
    EXPECT_EQ(box.GetRectTransform()->SizeDelta(), Vector2(20, 20)) << "-1 + 0.005 * 101 is still below 0";
    // After the last key its position holds.
    EXPECT_EQ(At(9), Vector3(10, 0, 0));
}

TEST_F(UIEffectTrackTest, AnAlphaTrackGainsACanvasGroup) {
    // No key has an alpha yet, so no group is asked for. One key with an alpha is enough to change
    // the answer, and the group has to be there before the frame is assigned.
    EXPECT_FALSE(track.HandleCanvasGroupOfGo(box.GetGameObject()));
    track.GetFrameData(1.5f)->CanvasGroupAlpha = 0.5f;
    ASSERT_TRUE(track.HandleCanvasGroupOfGo(box.GetGameObject()));
    At(1.5f);
    EXPECT_EQ(box.GetComponent<CanvasGroup>()->Alpha(), 0.5f);
}

TEST(UIEffectRecordTest, RecordsComeApartByTheirTags) {
    const test::FreshScene fresh;
    const std::string record =
        "<type>CALL_FUNC</type><typeName>Calls</typeName><id>open</id><name>Open</name><content></content>";
    const EventRecordMap fields = UIEffectHelper::AnalyEventConfig(record);
    EXPECT_EQ(fields.GetOr("type"), "CALL_FUNC");
    EXPECT_EQ(fields.GetOr("typeName"), "Calls");
    EXPECT_EQ(fields.GetOr("content"), "");
    // The match runs across the line break but stops at the first closing tag; a greedy one would
    // reach into the second element.
    EXPECT_EQ(UIEffectHelper::GetMatchStr("x", "<x>a\nb</x><x>c</x>"), "a\nb");
    const std::vector<std::string> items = {"a", "b\nc", "<d>"};
    // Items may contain line breaks and angle brackets and still come back unchanged.
    EXPECT_EQ(UIEffectHelper::SplitEventConfig(UIEffectHelper::CombineEventConfig(items)), items);
    EXPECT_EQ(UIEffectHelper::CombineEventConfig({}), "");
}

TEST(UIEffectRecordTest, ADialogGetsItsOwnCallsTheCommonOnesAndTheOtherKinds) {
    const test::FreshScene fresh;
    const std::string_view config = R"(<root>
        <g eventType="CALL_FUNC" menuName="Calls"><d dlgName="Other"><i id="x" menuName="X" content="1"/></d>
            <d dlgName="Bag"><i id="open" menuName="Open" content="2"/></d></g>
        <g eventType="COMMON_FUNC" menuName="Common"><d dlgName="*"><i id="shared" menuName="S" content="3"/></d></g>
        <g eventType="SOUND" menuName="Sounds"><i id="ding" content="4"/></g></root>)";
    EventRecordMap map;
    int calls = 0;
    UIEffectHelper::HandleLoadedEventConfig(config, map, "Bag", [&calls] { ++calls; });
    // The callback has run once by the time the call returns, so loading from text needs no
    // settling.
    EXPECT_EQ(calls, 1);
    // The keys keep the order of the file. `x` is missing because it belongs to another dialog,
    // while the `*` entry and the sound, which has no dialog around it, are taken for any name.
    EXPECT_THAT(map.Keys(), ElementsAre("open", "shared", "ding"));
    EXPECT_EQ(map.GetOr("ding"),
              "<type>SOUND</type><typeName>Sounds</typeName><id>ding</id><name></name><content>4</content>");
    // The map is emptied so that the keys below come from the second load alone. Shop has no calls
    // of its own and still gets the other two.
    map.clear();
    UIEffectHelper::HandleLoadedEventConfig(config, map, "Shop", [] {});
    EXPECT_THAT(map.Keys(), ElementsAre("shared", "ding"));
}

// Playing.

constexpr std::string_view kEventConfig = R"(<root>
    <g eventType="CALL_FUNC" menuName="Calls"><d dlgName="Panel">
        <i id="a" menuName="A" content="ca"/><i id="c" menuName="C" content="cc"/><i id="d" menuName="D" content="cd"/>
    </d></g>
    <g eventType="COMMON_FUNC" menuName="Common"><d dlgName="*">
        <i id="COMMON_FUNC_CommonEffect_star" menuName="Star" content="Star"/></d></g></root>)";

/// The box runs from the lower left to the upper right in a second; events at 0.5, 0.51 and 0.8 s.
std::string PanelFile() {
    // The first event names three ids, of which `b` has no entry in the configuration and so leads
    // to no call. The event at 2 s lies past the last key at 1 s, where playing ends.
    return File(Track("Box", Fame(0, {-40, -40, 0}) + Fame(1, {30, 30, 0})),
                R"(<event time="0.5" value="a;b;c"/><event time="0.51" value="d"/>
                   <event time="0.8" value="COMMON_FUNC_CommonEffect_star"/><event time="2" value="a"/>)");
}

// Serves the effect files and the event configuration as assets and sets up a panel with one box
// inside. The object names are part of the data: tracks find `Box` by its path, and the
// configuration's calls belong to a dialog named `Panel`.
class UIEffectPlayerTest : public UiFixture {
protected:
    UIEffectPlayerTest()
        : UiFixture({{"UI/UIEffectEventConfig.xml", kEventConfig},
                     {"UI/Panel_Output.xml", PanelFile()},
                     {"UI/Twice_Output.xml", File(Track("Box", Fame(0, {-40, -40, 0})) +
                                                  Track("Box", Fame(0, {30, 30, 0}) + Fame(0.5f, {30, 30, 0})))},
                     {"UI/Star_Output.xml", File(Track("", Fame(0, {0, 0, 0}) + Fame(0.3f, {-30, 30, 0})))},
                     {"UI/Broken_Output.xml", "<root><trackList>"}}) {
        // A record without an id, such as the one for the start, is noted whole; others are noted
        // by their id.
        lua.Run(R"(function Noted(record)
            local id = UIEffectHelper.AnalyEventConfig(record).id
            Note('record', id ~= '' and id or record)
        end)");
        panel.SetName("Panel");
        box.SetName("Box");
    }

    // Has to be declared before `box`, whose initialiser takes the panel as its parent.
    UIEffectBrain& panel = Expose("panel", Add<UIEffectBrain>({0, 0, 100, 100}));
    Image& box = AddImage({0, 0, 20, 20}, Color::Red(), &panel);
};

TEST_F(UIEffectPlayerTest, APanelPlaysItsFileAndItsEventsReachLuaOneAStep) {
    // The common event's content is `Star`, so this child's name is what lets the event find it.
    UIEffectBrain& star = Attach<UIEffectBrain>(AddImage({45, 45, 10, 10}, Color::Green(), &panel));
    star.SetName("Star");
    // An empty file name makes the panel play the file named after itself, Panel_Output.
    lua.Run("panel:Play('', Noted)");
    EXPECT_EQ(panel.GetStatus(), UIEffectEditorParams::EFFECT_PLAY_STATUS::LOADING);
    RunningAssets::Settle();
    EXPECT_EQ(panel.GetStatus(), UIEffectEditorParams::EFFECT_PLAY_STATUS::PLAYING);
    EXPECT_THAT(Calls(), ElementsAre("record(<type>START_PLAY</type>)"));
    // Positions count from the panel's middle at (50, 50): the first key's -40 puts the box at 10,
    // and the last key's 30 will put it at 80.
    EXPECT_EQ(Look({{10, 10}, {80, 80}}), "rk");
    Stage::Screenshot("uieffect_start");

    std::vector<std::string> calls;
    // Steps until the first notes arrive, with a bound of 60 frames so that a missing event fails
    // the check instead of hanging.
    for (int frame = 0; frame < 60 && calls.empty(); ++frame) {
        RunFrame();
        calls = Calls();
    }
    // One event's ids are called in the same step. The event at 0.51 waits for the next step
    // although it is due just 0.01 s later.
    EXPECT_THAT(calls, ElementsAre("record(a)", "record(c)"));
    RunFrame();
    EXPECT_THAT(Calls(), ElementsAre("record(d)"));
    Stage::Screenshot("uieffect_middle");
    // Passes 0.8 s, where the common effect begins to load; settling then lets the star play.
    RunFramesFor(0.3);
    RunningAssets::Settle();
    EXPECT_EQ(star.GetStatus(), UIEffectEditorParams::EFFECT_PLAY_STATUS::PLAYING) << "the common effect";
    RunFramesFor(0.4);
    // The star has moved by (-30, 30) from the middle to (20, 80). It was green but shows red,
    // since its frames carry their own colour.
    EXPECT_EQ(Look({{10, 10}, {80, 80}, {20, 80}, {50, 50}}), "krrk");
    Stage::Screenshot("uieffect_end");
    EXPECT_EQ(panel.GetStatus(), UIEffectEditorParams::EFFECT_PLAY_STATUS::STOP);
    EXPECT_THAT(Calls(), ElementsAre("record(COMMON_FUNC_CommonEffect_star)")) << "events past the end never fire";
}

TEST_F(UIEffectPlayerTest, PausedTimeDoesNotCountAndAPlayWhilePlayingChangesNothing) {
    lua.Run("panel:Play('Panel_Output', Noted)");
    RunningAssets::Settle();
    RunFramesFor(0.2);
    panel.Pause();
    RunFramesFor(1);
    // Play on a paused panel goes on with the old file, the old callback and the old time: 0.2 s
    // before the pause and 0.1 s after it make 0.3, and the second in between is left out.
    lua.Run("panel:Play('Broken_Output', Noting('other'))");
    RunFramesFor(0.1);
    EXPECT_NEAR(panel.GetTime(), 0.3f, 0.03f);
    lua.Run("panel:Play('Broken_Output', Noting('other'))");
    RunFramesFor(0.3);
    EXPECT_THAT(Calls(), ElementsAre("record(<type>START_PLAY</type>)", "record(a)", "record(c)", "record(d)"));
}

TEST_F(UIEffectPlayerTest, TwiceNamedObjectsPlayOnClonesThatAStopRemovesAndAPlayMakesAgain) {
    panel.isReplay = true;
    // The second track named `Box` plays on a clone at (80, 80), while the original stays at (10,
    // 10).
    panel.Play("Twice_Output");
    RunningAssets::Settle();
    EXPECT_EQ(Look({{10, 10}, {80, 80}}), "rr");
    panel.Stop();
    // The clone is gone after a frame; the original stays where the effect put it.
    RunFrame();
    EXPECT_EQ(Look({{10, 10}, {80, 80}}), "rk");
    panel.Play("ignored, since the file is loaded");
    // One frame is enough this time, as nothing has to be loaded.
    RunFrame();
    EXPECT_EQ(Look({{10, 10}, {80, 80}}), "rr");
    RunFramesFor(0.6);
    EXPECT_EQ(panel.GetStatus(), UIEffectEditorParams::EFFECT_PLAY_STATUS::STOP);
    // The effect's own end at 0.5 s removes the clone just as Stop does, which leaves the original
    // box as the one child.
    EXPECT_EQ(panel.GetTransform()->ChildCount(), 1);
}

TEST_F(UIEffectPlayerTest, FailedLoadsStopOrPlayEmpty) {
    // Has to exist before the load, whose message it is to catch.
    const GameLog log;
    panel.Play("Broken_Output");
    RunningAssets::Settle();
    // A file that cannot be parsed is logged and stops the panel; the exception does not reach the
    // caller.
    EXPECT_EQ(panel.GetStatus(), UIEffectEditorParams::EFFECT_PLAY_STATUS::STOP);
    EXPECT_TRUE(log.Contains("Broken_Output can't be read"));

    lua.Run("panel:Play('Missing_Output', Noted)");
    RunningAssets::Settle();
    RunFramesFor(0.1);
    EXPECT_EQ(panel.GetStatus(), UIEffectEditorParams::EFFECT_PLAY_STATUS::STOP) << "it runs empty, and ends";
    EXPECT_THAT(Calls(), ElementsAre("record(<type>START_PLAY</type>)"));

    UIEffectBrain& stranger = Attach<UIEffectBrain>(AddRect({0, 0, 10, 10}));
    stranger.SetName("Panel(Clone)");
    stranger.Play("Panel_Output");
    // The load is still under way when its object goes, and settling it afterwards must pass
    // quietly. `stranger` dangles from here on.
    DestroyImmediate(stranger.GetGameObject());
    RunningAssets::Settle();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(UIEffectPlayerTest, ScriptsLoadIntoTheirOwnTables) {
    const int bundlesBefore = BraskEngine::AssetDepot::LoadedBundleCount();
    lua.Run(R"(tracks, events, records = {'old'}, {}, {}
        UIEffectHelper.LoadOutput('Panel_Output', tracks, events, function(name) Note('loaded', name, #tracks) end)
        UIEffectHelper.LoadEventConfig(records, 'Panel', function() Note('config', records.c) end))");
    // The table is emptied at once, before the file has arrived, and filled in place later: the
    // callback already counts one track.
    EXPECT_EQ(lua.Eval<int>("#tracks"), 0);
    RunningAssets::Settle();
    // The two loads may finish in either order.
    EXPECT_THAT(Calls(),
                UnorderedElementsAre("config(<type>CALL_FUNC</type><typeName>Calls</typeName><id>c</id><name>C</name>"
                                     "<content>cc</content>)",
                                     "loaded(Panel_Output, 1)"));
    // Lua's `pairs` promises no order, so the values are sorted before they are joined.
    EXPECT_EQ(lua.Eval<std::string>("(function() local t = {} for _, v in pairs(events) do t[#t + 1] = v end "
                                    "table.sort(t) return table.concat(t, ' ') end)()"),
              "COMMON_FUNC_CommonEffect_star a a;b;c d");
    // The keys have to be the numbers a script would write. A single-precision 0.51 widened to a
    // double is about 0.50999999 and would not be found.
    EXPECT_EQ(lua.Eval<std::string>("events[0.51] .. ' ' .. events[0.8]"), "d COMMON_FUNC_CommonEffect_star");
    EXPECT_EQ(lua.Eval<std::string>("tracks[1].ObjectPath"), "Box");
    // Half way from -40 to 30 is -40 + 0.5 * 70 = -5.
    EXPECT_EQ(lua.Eval<float>("tracks[1]:GetInterpolation(0.5, tracks[1]:GetFrameList()[1], "
                              "tracks[1]:GetFrameList()[2]).LocalPosition.x"),
              -5);
    // The last key decides the duration; the event at 2 s does not lengthen it.
    EXPECT_EQ(lua.Eval<float>("panel:GetDuration(tracks)"), 1);
    EXPECT_TRUE(lua.Eval<bool>("not UIEffectHelper.IsContainsPath(tracks, 'Box')"));
    EXPECT_GT(BraskEngine::AssetDepot::LoadedBundleCount(), bundlesBefore);
    // The bundles are not let go at once, so time has to pass before the count is back where it
    // began.
    RunningAssets::RunFor(70);
    EXPECT_EQ(BraskEngine::AssetDepot::LoadedBundleCount(), bundlesBefore) << "the loads hold their files no longer";
    lua.Run("panel:ForbidNodesUIEffect({panel.transform})");
    EXPECT_ANY_THROW(lua.Run("panel:ForbidNodesUIEffect({panel.transform})"));
}

TEST_F(UIEffectPlayerTest, ClipEventsReachLuaWithTheClipsName) {
    const Handle<AnimationClip> clip = CreateObject<AnimationClip>();
    clip->AddEvent({.time = 0.1f, .functionName = "OnEventCall", .stringParameter = "hit"});
    Animation& animation = Attach<Animation>(box);
    animation.AddClip(clip, "Pop");
    lua.SetGlobal("box", box.GetGameObject());
    // The first call names a clip that the box does not have and must leave no note. The second
    // uses the name given to AddClip, which the callback receives along with the event's string.
    lua.Run(
        "PerfTuner.PlayAnimation(box, 'Missing', Noting('clip')); PerfTuner.PlayAnimation(box, 'Pop', Noting('clip'))");
    RunFramesFor(0.2);
    EXPECT_THAT(Calls(), ElementsAre("clip(Pop, hit)"));
    // Nothing here attached this component to the box; playing the clip did.
    EXPECT_TRUE(box.GetComponent<UIAnimationEvent>());
}

}  // namespace

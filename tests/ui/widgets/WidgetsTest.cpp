/*
 * Starts the interface's widgets, mostly from Lua, and checks them by their objects, by the notes
 * the scripts make and by pixels on the stage. A widget is first handed its parts through public
 * fields, such as the digit or the two texts, since the call that starts it works on them; frames
 * then run until its callback is due. The replay test waits on real frames instead, as its files
 * load in their own time.
 */
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/scene/Instantiate.h"
#include "engine/text/Font.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/widgets/MatchRecord.h"
#include "ui/widgets/RoleMainFunction.h"
#include "ui/widgets/ScrollArrow.h"
#include "ui/widgets/ScrollNumber.h"
#include "ui/widgets/ScrollNumberMgr.h"
#include "ui/widgets/ScrollText.h"
#include "ui/widgets/UILoadPrefab.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The arrow prefab is red, so that a pixel's colour tells whether it shows. The screen loads the
// title twice: once without a delay, once 200 ms later with a size of its own.
class TemplateWidgetsTest : public UiFixture {
protected:
    TemplateWidgetsTest()
        : UiFixture(
              {{"UI/ScrollArrow.prefab",
                R"({"components": {"RectTransform": {"sizeDelta": [10, 10]}, "PolyImage": {"color": "#ff0000"}}})"},
               {"UI/Title.prefab", R"({"components": {"RectTransform": {"sizeDelta": [30, 8]},
                                                            "LuaBehaviour": {"m_luaClass": "Title"}}})"},
               {"UI/Screen.prefab", R"({"layer": "UI", "components": {"UILoadPrefab": {
                         "m_loadType": "Manual", "isAutoLuaBehaviour": true, "singlePrefabInfoList": [
                             {"prefabObj": "UI/Title.prefab", "layer": 1},
                             {"prefabObj": "UI/Title.prefab", "layer": 272, "sizeDelta": [300, 80],
                              "instantiateDelayType": "WaitFor200MS"}]}}})"}}) {}
};

TEST_F(TemplateWidgetsTest, SubTemplatesLoadOnceAndTheEarlyOnesAreRelayed) {
    lua.Run("Title = {name = 'title', show = Noting('show'), hide = Noting('hide')}");
    const Handle<GameObject> screen = Instantiate(RunningAssets::Load<GameObject>("Screen"));
    const UILoadPrefab& loader = Expose("loader", *screen->GetComponent<UILoadPrefab>());
    lua.Run("loader:ShowLoadPrefab(Noting('loaded'))");
    // At 0.1 s the second title is still waiting out its 200 ms, and the callback comes after the
    // last copy, so there is no note yet.
    RunFramesFor(0.1);
    EXPECT_THAT(Calls(), IsEmpty());
    RunFramesFor(0.2);
    screen->SetActive(false);
    screen->SetActive(true);
    // Two titles, but one hide and one show: switching the screen off and on is passed on to the
    // early copy, not to the delayed one.
    EXPECT_THAT(Calls(), ElementsAre("loaded()", "hide(title)", "show(title)"));

    const auto copies = loader.GetPrefabList();
    ASSERT_EQ(copies.size(), 2u);
    // The numbers in the prefab are not the layers themselves: 1 comes out as layer 5 and 272 as
    // 4.
    EXPECT_EQ(copies[0]->Layer(), 5);
    EXPECT_EQ(copies[1]->Layer(), 4);
    // An entry without a size keeps the title's own 30 by 8.
    EXPECT_EQ(copies[0]->GetComponent<RectTransform>()->SizeDelta(), Vector2(30, 8));
    EXPECT_EQ(copies[1]->GetComponent<RectTransform>()->SizeDelta(), Vector2(300, 80));
    EXPECT_FALSE(
        lua.Run("loader:RemoveLoadPrefab(); loader:ShowLoadPrefab(); return loader:HadShowLoadPrefab()").As<bool>());
}

TEST_F(TemplateWidgetsTest, ArrowsShowWhereThereIsMore) {
    ScrollRect& view = AddControl<ScrollRect>({0, 0, 100, 100});
    view.horizontal = false;
    view.content = &AddRect({0, 0, 100, 1000}, &view);
    const ScrollArrow& arrows = Expose("arrows", Attach<ScrollArrow>(view));
    lua.Run("arrows.luaTable, arrows.onEndDragFunc = owner, Noting('moved')");
    RunningAssets::Settle();
    RunFramesFor(0.1);
    // The letters are the colours at two opposite edges, w for the bare stage and r for an arrow.
    // The limits count as the end: 0.005 and 0.995 still hide one arrow, and half way both show.
    for (const auto& [position, look] :
         {std::pair(0.004f, "wr"), {0.005f, "wr"}, {0.995f, "rw"}, {0.996f, "rw"}, {0.5f, "rr"}}) {
        view.SetVerticalNormalizedPosition(position);
        EXPECT_EQ(Look({{50, 5}, {50, 95}}), look) << position;
    }
    // Setting the position from code is no drag; the callback comes with the fling.
    EXPECT_THAT(Calls(), IsEmpty());
    Fling({20, 20}, {20, 60});
    RunFrame();
    EXPECT_THAT(Calls(), testing::Contains("moved(owner)"));

    lua.Run("arrows.WithTweener = true; arrows.WithTweener = false");
    RunFramesFor(2);
    EXPECT_NEAR(arrows.Arrow1->GetTransform()->LocalPosition().y, -50 + 6.18f, 0.5f);
    lua.Run("arrows.ArrowType = ArrowType.None");
    EXPECT_EQ(Look({{50, 10}, {50, 95}}), "ww");
}

using WidgetsTest = UiFixture;

TEST_F(WidgetsTest, DigitsRollInTurnFromTheRight) {
    ScrollNumberMgr& odometer = Expose("odometer", Add<ScrollNumberMgr>({0, 0, 100, 100}));
    odometer.m_number = &Add<ScrollNumber>({0, 0, 100, 100}, &odometer);
    const auto digits = [&] {
        std::vector<float> values;
        for (const Handle<ScrollNumber> digit : odometer.GetComponentsInChildren<ScrollNumber>()) {
            values.push_back(digit->Value());
        }
        return values;
    };
    lua.Run("odometer:SetNumChildRoll(95, 1203, 0.4, false, Noting('done')); odometer:Play()");
    RunFramesFor(0.6);
    // The digits take turns of 0.4 s from the right. At 0.6 s the units rest on 3, the tens are
    // about half way down from 9 to 0, and the two left digits have not begun. Four turns end at
    // 1.6 s, before the next check at 1.8 s.
    EXPECT_THAT(digits(), ElementsAre(0, 0, testing::FloatNear(4, 0.6f), 3));
    RunFramesFor(1.2);
    EXPECT_THAT(digits(), ElementsAre(1, 2, 0, 3));
    EXPECT_THAT(Calls(), ElementsAre("done(odometer)"));

    // From 120 to 125 only the units change, so a single turn of 0.4 s is the whole roll, after
    // which the odometer hides.
    lua.Run("odometer:SetNumChildRoll(120, 125, 0.4, true, nil); odometer:Play()");
    EXPECT_THAT(digits(), ElementsAre(1, 2, 0));
    RunFramesFor(0.5);
    EXPECT_FALSE(odometer.GetGameObject()->ActiveSelf());
}

// The callback comes before the last rolled digit settles on its end and hides.
TEST_F(WidgetsTest, TheEndCallbackSeesTheLastDigitBeforeItSettles) {
    ScrollNumberMgr& odometer = Expose("odometer", Add<ScrollNumberMgr>({0, 0, 100, 100}));
    odometer.m_number = &Add<ScrollNumber>({0, 0, 100, 100}, &odometer);
    lua.SetGlobal("digit", Handle<GameObject>(odometer.m_number->GetGameObject()));
    lua.Run("odometer:SetNumChildRoll(5, 7, 0.2, true, function() Note('done', digit.activeSelf) end)");
    lua.Run("odometer:Play()");
    RunFramesFor(0.4);
    EXPECT_THAT(Calls(), ElementsAre("done(true)"));
    EXPECT_FALSE(odometer.GetGameObject()->ActiveSelf() || odometer.m_number->GetGameObject()->ActiveSelf());
    EXPECT_EQ(odometer.m_number->Value(), 7);
}

TEST_F(WidgetsTest, ARollThatTheEndCallbackStartsIsNotUndone) {
    ScrollNumberMgr& odometer = Expose("odometer", Add<ScrollNumberMgr>({0, 0, 100, 100}));
    ScrollNumber& digit = Add<ScrollNumber>({0, 0, 100, 100}, &odometer);
    odometer.m_number = &digit;
    lua.Run(R"(odometer:SetNumChildRoll(5, 7, 0.2, true, function()
                   odometer:SetNumChildRoll(3, 4, 0.2, true, Noting('again'))
                   odometer:Play()
               end)
               odometer:Play())");
    // The first roll ends at 0.2 s and its callback starts the second, so this is about half way
    // from 3 to 4. Had the first roll's ending gone on after the callback, it would have hidden
    // the objects or set the digit to 7.
    RunFramesFor(0.3);
    EXPECT_TRUE(odometer.GetGameObject()->ActiveSelf() && digit.GetGameObject()->ActiveSelf());
    EXPECT_GT(digit.Value(), 3);
    RunFramesFor(0.2);
    EXPECT_THAT(Calls(), ElementsAre("again(odometer)"));
    EXPECT_EQ(digit.Value(), 4);
}

TEST_F(WidgetsTest, ARollingDigitStaysOnItsLine) {
    ScrollNumber& digit = Add<ScrollNumber>({0, 0, 100, 100});
    digit.SetFont(&Font::Default());
    digit.SetFontSize(60);
    digit.SetValue(8);
    RunFrame();
    const int resting = Stage::CountPixels(Color::White());
    digit.SetValue(18.5f);
    RunFrame();
    Stage::Screenshot("digit");
    // Between two digits, parts of both fill the line, so the white area stays near that of the
    // resting 8.
    EXPECT_NEAR(Stage::CountPixels(Color::White()), resting, resting / 3);
}

TEST_F(WidgetsTest, OnlyAWideTextRunsAndItsCopyFollows) {
    ScrollText& marquee = Expose("marquee", Add<ScrollText>({0, 0, 50, 30}));
    marquee.m_text = &Add<TextGraphic>({0, 0, 50, 30}, &marquee);
    marquee.m_text2 = &Add<TextGraphic>({0, 0, 50, 30}, &marquee);
    const auto xOf = [](Handle<TextGraphic> text) { return text->GetRectTransform()->AnchoredPosition().x; };
    // At size 20, two characters take 40 of the 50 and stay put; three take 60 and run.
    lua.Run("marquee.m_text.fontSize = 20; marquee.m_text.text = '一二'; marquee:StartScroll()");
    RunFramesFor(1);
    EXPECT_EQ(xOf(marquee.m_text), 0);

    lua.Run("marquee.m_text.text = '一二三'; marquee:StartScroll()");
    RunFramesFor(2);
    EXPECT_NEAR(xOf(marquee.m_text), 80, 1.5f);
    // The texts stand 100 apart, more than the 60 of the line, so they do not overlap.
    EXPECT_NEAR(xOf(marquee.m_text2), -20, 0.1f);
    EXPECT_EQ(marquee.m_text2->GetText(), "一二三");
}

TEST_F(WidgetsTest, AnEntryShowsOnlyWhileTheScriptsAllowIt) {
    RoleMainFunction& entry = Add<RoleMainFunction>({0, 0, 10, 10});
    entry.id = 3;
    RunFrame();
    EXPECT_FALSE(entry.IsActiveAndEnabled());

    // Here open is still nil, so the answer for id 3 is false. The entry stays off but still hears
    // the second announcement, where its id comes after another.
    lua.Run("RoleMainFunction.isFunctionOpen = function(id) return id == open end; RoleMainFunction.FunctionOpen({3})");
    EXPECT_FALSE(entry.IsActiveAndEnabled());
    lua.Run("open = 3; RoleMainFunction.FunctionOpen({7, 3})");
    EXPECT_TRUE(entry.IsActiveAndEnabled());

    // Once the scripts are replaced, the function from the old ones must be gone.
    lua.Replace();
    EXPECT_TRUE(lua.Eval<bool>("RoleMainFunction.isFunctionOpen == nil"));
}

TEST_F(WidgetsTest, OnlyTheLastReplayInsideThePersistentFolderReachesTheScripts) {
    const LogCapture engineLog;
    const GameLog log;
    Files::Write(BraskClient::Define::InUserData("first.rec"), "1");
    // A percent sign and a hash have meanings in a URL; the file must be found by its plain name.
    Files::Write(BraskClient::Define::InUserData("my %41#.rec"), "1234");
    // Sizes are appended, not replaced, so a final 4 proves that the 1-byte file did not reach the
    // scripts from either component.
    lua.Run("MatchReplayData = {OnLocalRecordData = function(bytes) sizes = (sizes or '') .. #bytes end}");
    MatchRecord& record = Add<MatchRecord>({0, 0, 1, 1});
    MatchRecord& other = Add<MatchRecord>({0, 0, 1, 1});
    record.LoadRecord("first.rec");
    // Refused as a load that fails, it ends the load before it all the same.
    record.LoadRecord("../outside.rec");
    EXPECT_TRUE(log.Contains("下载失败The name \"../outside.rec\" is refused"));
    other.LoadRecord("first.rec");
    other.LoadRecord("my %41#.rec");
    RunRealFramesUntil([&] { return lua.Eval<bool>("sizes ~= nil"); });

    record.LoadRecord("missing.rec");
    // The refused name above was the first failure, the missing file is the second.
    RunRealFramesUntil([&] { return log.Count("下载失败") == 2; });
    EXPECT_EQ(lua.Eval<std::string>("sizes"), "4");
}

}  // namespace

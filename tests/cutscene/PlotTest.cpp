/*
 * Covers the plot tools of a cut-scene: the relay and log in PlotPlayLogManager, the events and
 * moves of PlotCamera, the guide lines, the main light during a talk, and StringAnimation. The
 * relay and camera tests work across the Lua border: a script registers functions, C++ or Lua
 * triggers them, and the test reads back what they recorded, through Note and TakeCalls or the
 * global events list. Timed tests advance with RunFrames, so events are counted after a set number
 * of frames.
 */
#include "cutscene/LightLookAtTalkingPeople.h"
#include "cutscene/plot/PlotCamera.h"
#include "cutscene/plot/PlotPlayLogManager.h"
#include "cutscene/plot/PlotScreenLine.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/graphics/Light.h"
#include "engine/scene/Transform.h"
#include "render/pipeline/HVPipeline.h"
#include "tests/cutscene/Stage.h"
#include "tests/engine/math/support/Near.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;
using PlotEditor::PlotCamera;
using PlotEditor::PlotPlayLogManager;
using ::testing::ElementsAre;
using Plots = Stage;

// LuaSelf reaches PlotPlayManagerFun as self. The short PlayPlot call arrives with four arguments,
// the last nil; with j1 and true there are five. Plays don't raise CallFun: the four changed
// entries come from three AddPlugin calls and one removePlugin.
TEST_F(Plots, TheRelayCallsTheRegisteredPlayerAndLogsPlugins) {
    lua.Run(R"(
        local P = PlotEditor.PlotPlayLogManager
        Player = {name = "player"}
        P.LuaSelf = Player
        P.PlotPlayManagerFun = function(self, ...) Note("play", self.name, select("#", ...), ...) end
        P.CallFun = P.OnEvent(function(self) Note("changed", self.name) end, Player)
        json = P.GetPlotJson(7)
        P.PlayPlot(7, "{}", 3)
        P.PlayPlot(7, "{}", 3, "j1", true)
        P.AddPlugin(7, "run1", "p1")
        P.AddPlugin(7, "run1", "p1")
        P.AddPlugin(7, "run2", "p2")
        P.removePlugin(7, "run1", "p1"))");
    // No GetPlotId is registered yet, so the answer is nil; once one is set at the end of the
    // test, GetPlotJson returns its result.
    EXPECT_TRUE(lua.Eval<bool>("json == nil"));
    EXPECT_THAT(lua.TakeCalls(),
                ElementsAre("play(player, 4, 7, {}, 3, nil)", "play(player, 5, 7, {}, 3, j1, 4000000)",
                            "changed(player)", "changed(player)", "changed(player)", "changed(player)"));
    // Adding p1 twice keeps both entries, and removing it doesn't take them out: the removal is
    // recorded apart, so IsPlugin and IsPluginOver are both true.
    EXPECT_EQ(PlotPlayLogManager::playPlotData.at(7).at("run1"), (std::vector<std::string>{"p1", "p1"}));
    EXPECT_TRUE(PlotPlayLogManager::IsPlugin(7, "run1", "p1"));
    EXPECT_TRUE(PlotPlayLogManager::IsPluginOver(7, "run1", "p1"));
    EXPECT_FALSE(PlotPlayLogManager::IsPluginOver(7, "run2", "p2"));
    // The list leads with an empty string, even when no run is left, but that entry isn't a run
    // and IsPlayGuid rejects it.
    EXPECT_EQ(PlotPlayLogManager::GetPlayId(7), (std::vector<std::string>{"", "run1", "run2"}));
    EXPECT_TRUE(lua.Eval<bool>("PlotEditor.PlotPlayLogManager.IsPlayGuid(7, 'run2')"));
    EXPECT_FALSE(PlotPlayLogManager::IsPlayGuid(7, ""));

    lua.Run("PlotEditor.PlotPlayLogManager.removePlay(7, 'run2')");
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("changed(player)"));
    lua.Run("PlotEditor.PlotPlayLogManager.removePlay(7, 'run1')");
    EXPECT_FALSE(PlotPlayLogManager::IsPlayId(7));
    EXPECT_TRUE(PlotPlayLogManager::playPlotDataOver.empty());
    EXPECT_EQ(PlotPlayLogManager::GetPlayId(7), (std::vector<std::string>{""}));
    lua.Run(R"(PlotEditor.PlotPlayLogManager.GetPlotId =
        PlotEditor.PlotPlayLogManager.GetPlotIdFun(function(self, id) return self.name .. id end, Player))");
    EXPECT_EQ(lua.Eval<std::string>("PlotEditor.PlotPlayLogManager.GetPlotJson(9)"), "player9");
}

class PlotCameras : public Stage {
protected:
    PlotCameras() {
        camera = Make("CameraForPlot")->AddComponent<PlotCamera>();
        lua.Run(
            "events = {}; Listener = {name = 'l'}; function Listener.on(self, kind) table.insert(events, kind) end");
        cameraObject = camera->GetGameObject();
    }
    ~PlotCameras() override { DestroyImmediate(cameraObject); }

    // Needs the Lua global camera, which the test sets first. Listener.on looks up events when
    // called, so a test may replace that table to start counting anew.
    void Listen(const char* kind) const {
        lua.Run(std::string("camera:AddEvent('") + kind + "', Listener.on, Listener)");
    }
    std::string Events() const { return lua.Eval<std::string>("table.concat(events, ',')"); }

    Handle<PlotCamera> camera;
    Handle<GameObject> cameraObject;
};

TEST_F(PlotCameras, ListenersAreKeptOnceAndCalledLastFirst) {
    lua.SetGlobal("camera", camera);
    // Listener is added twice but kept once, and Other, added last, is called first: the first
    // send gives omove_end, move_end. With Listener removed, the second send adds only omove_end.
    lua.Run(R"(
        Other = {name = 'o'}
        camera:AddEvent("move_end", Listener.on, Listener)
        camera:AddEvent("move_end", Listener.on, Listener)
        camera:AddEvent("move_end", function(self, kind) table.insert(events, self.name .. kind) end, Other)
        camera:SendEvent("move_end")
        camera:RemoveEvent("move_end", Listener.on, Listener)
        camera:SendEvent("move_end"))");
    EXPECT_EQ(Events(), "omove_end,move_end,omove_end");
}

TEST_F(PlotCameras, MovesArriveAndOrbitsReportEachFrame) {
    lua.SetGlobal("camera", camera);
    Listen("move_end");
    Listen("move_rotateing");
    camera->Play(nullptr);
    camera->Move({0, 0, 0}, true);
    RunFrames(3);
    EXPECT_EQ(Events(), "") << "a move to where it stands sends nothing";
    camera->Move({3, 0, 0}, true);
    RunFrames(2);
    EXPECT_EQ(Events(), "");
    RunFrames(5);
    EXPECT_EQ(Events(), "move_end") << "30 a second covers 3 in a tenth of a second";
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear(Vector3(3, 0, 0)));

    const Handle<GameObject> target = Make("Target", yard);
    // The 2 becomes the distance along x and the 1 the height, around a target at the origin.
    camera->MoveRotate(target, 2, 1, 90, 30, true, false);
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear(Vector3(2, 1, 0))) << "placed at once on the orbit";
    lua.Run("events = {}");
    RunFrames(3);
    EXPECT_EQ(Events(), "move_rotateing,move_rotateing,move_rotateing");
}

TEST_F(PlotCameras, AnImmediateTurnSendsNoEvent) {
    lua.SetGlobal("camera", camera);
    Listen("angle_end");
    camera->Play(nullptr);
    camera->eulerAngles({0, 90, 0}, true, 0, Ease::Linear);
    RunFrames(2);
    EXPECT_NEAR(camera->GetTransform()->EulerAngles().y, 90, 0.01);
    // The turn of 0 s has sent nothing by now; this one takes 0.1 s, and the single angle_end is
    // its own.
    camera->eulerAngles({0, 180, 0}, true, 0.1f, Ease::Linear);
    RunFrames(6);
    EXPECT_EQ(Events(), "angle_end");
}

TEST_F(PlotCameras, AFlightThroughAStraightMiddleStaysOnTheLine) {
    lua.SetGlobal("camera", camera);
    Listen("move_end");
    camera->Play(nullptr);
    camera->CureMove({10, 0, 0}, 0.5f, 0, 0.5f, 0, Ease::Linear, 0);
    RunFrames(7);
    EXPECT_NEAR(camera->GetTransform()->Position().y, 0, 1e-3);
    EXPECT_NEAR(camera->GetTransform()->Position().z, 0, 1e-3);
    RunFrames(20);
    EXPECT_EQ(Events(), "move_end");
}

TEST_F(Plots, GuideLinesMarkTheTargetAspect) {
    struct Case {
        int width, height;
        Vector2 size;
        bool draws;
        Rect first, second;
    };
    // For 4:3 on 1920 x 1080 the picture is 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2 =
    // 240 on each side: lines at 240 and 240 + 1440 = 1680. 16:9 fills the screen and needs none.
    // For 2:1 on 1000 x 1000 the height is 500, so lines fall at 250 and 750.
    const Case cases[] = {
        {1920, 1080, {4, 3}, true, {240, 0, 1, 1080}, {1680, 0, 1, 1080}},
        {1920, 1080, {16, 9}, false, {}, {}},
        {1000, 1000, {2, 1}, true, {0, 250, 1000, 1}, {0, 750, 1000, 1}},
    };
    for (const Case& row : cases) {
        PlotEditor::PlotScreenLine& line = *Make("Line", yard)->AddComponent<PlotEditor::PlotScreenLine>();
        line.width = row.width;
        line.height = row.height;
        line.SetData(row.size, Color::Red());
        EXPECT_EQ(line.drawLine, row.draws) << row.size.x;
        if (row.draws) {
            EXPECT_EQ(line.rect1, row.first);
            EXPECT_EQ(line.rect2, row.second);
        }
    }
    const LogCapture log;
    Make("Line", yard)->AddComponent<PlotEditor::PlotScreenLine>()->SetData({4, 0}, Color::Red());
}

TEST_F(Plots, TheMainLightGoesOffForATalkAndOnAfter) {
    const Handle<Light> sun = Make("Sun", yard)->AddComponent<Light>();
    Halvar::SRP::HVPipeline::mainLight = sun;
    LightLookAtTalkingPeople& talk = *LightLookAtTalkingPeople::Instance();
    talk.OnDialogEnter(nullptr);
    EXPECT_TRUE(sun->GetGameObject()->ActiveSelf()) << "without a target the light stays";
    talk.OnDialogEnter(Make("Npc", yard)->GetTransform());
    EXPECT_TRUE(talk.IsInTalk());
    EXPECT_FALSE(sun->GetGameObject()->ActiveSelf());
    talk.OnDialogExit();
    EXPECT_TRUE(sun->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(talk.IsInTalk());
    // The instance is shared, so it is removed before another test can get it with this one's
    // state.
    DestroyImmediate(talk.GetGameObject());
}

TEST_F(Plots, StringsFollowOneIntervalApartAndTheLastStaysLonger) {
    const Handle<GameObject> object = Make("Dots", yard);
    // The fields are filled while the object is inactive, so the animation has its text and
    // strings in place when it is activated.
    object->SetActive(false);
    StringAnimation& cycle = *object->AddComponent<StringAnimation>();
    cycle.UItext = object->AddComponent<TextGraphic>();
    cycle.TextLs = {"a", "b", "c"};
    cycle.UItext->SetText("-");
    object->SetActive(true);
    std::string seen;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1, 0.25);
        seen += cycle.UItext->GetText();
    }
    // 0.25 s frames and a 0.5 s interval: a change on every third frame, a rest of one beat after "c".
    EXPECT_EQ(seen.substr(0, 15), "--aaabbbcccccca");
}

}  // namespace
}  // namespace test

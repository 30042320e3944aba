/*
 * Exercises the debugging aids that draw into the scene or write to the log: a measuring grid, ray
 * and sight lines, a compass needle, a hook to a Lua function and outlines of ray-catching
 * graphics. Most tests build a fresh scene, add the component, run a frame and then read
 * DebugLines, the log or the component's fields. Several of the aids keep static state or depend
 * on the global editor drawing setting, so the tests put these back before they end.
 */
#include "devtools/debug/DrawRaycastLine.h"
#include "devtools/debug/DrawSceneBloack.h"
#include "devtools/debug/RaycastTest.h"
#include "devtools/debug/ReferScale.h"
#include "devtools/debug/ShowMainCameraDirection.h"
#include "devtools/debug/TestLine.h"

#include "camera/controller/PlayerCameraController.h"
#include "core/GameState.h"
#include "engine/base/Settings.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/LogCapture.h"
#include "world/streaming/pvs/PoteniallyVisibleSetItem.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace BraskClient;

namespace {

/// The children of `parent`, by name, counted down the whole tree.
int CountNamed(const Transform& parent, std::string_view name) {
    int count = 0;
    for (int child = 0; child < parent.ChildCount(); ++child) {
        const Transform& below = *parent.GetChild(child);
        count += below.GetGameObject()->Name() == name ? 1 : 0;
        // The search goes on below a node whether or not it matched, so a match nested inside
        // another is counted as well.
        count += CountNamed(below, name);
    }
    return count;
}

Handle<GameObject> AddBox(const Vector3& at) {
    const Handle<GameObject> box = GameObject::Create("Wall");
    box->GetTransform()->SetPosition(at);
    // The collider's default size is one unit, so a box placed at z = 5 is first met at z = 4.5.
    box->AddComponent<BoxCollider>();
    return box;
}

void Frame() {
    FrameLoop::RunFrame(1.0 / 60);
}

TEST(ReferScaleGrid, LinesHalfMarksAndNumbersForEachUnitHeldToTheLimit) {
    const test::FreshScene fresh;
    const Handle<GameObject> root = GameObject::Create("Scale");
    const Handle<ReferScale> scale = root->AddComponent<ReferScale>();
    scale->xLength = 3;
    scale->zLength = 2;
    scale->yLength = 150;
    scale->ReDraw();
    // The second drawing replaces the first: there is still one "WorkScale" child, and the counts
    // below are not doubled.
    scale->ReDraw();
    ASSERT_EQ(root->GetTransform()->ChildCount(), 1);
    const Transform& grid = *root->GetTransform()->GetChild(0);
    EXPECT_EQ(grid.GetGameObject()->Name(), "WorkScale");
    // The x lines lie at z = 0, 1 and 2, one more than zLength, with a half mark in each of the
    // two gaps. The z lines follow xLength in the same way: four lines and three half marks.
    EXPECT_EQ(CountNamed(grid, "xLine"), 3);
    EXPECT_EQ(CountNamed(grid, "xLine_half"), 2);
    EXPECT_EQ(CountNamed(grid, "zLine"), 4);
    EXPECT_EQ(CountNamed(grid, "zLine_half"), 3);
    EXPECT_EQ(CountNamed(grid, "yLine"), 1);
    EXPECT_EQ(CountNamed(grid, "3"), 1);  // only the z lines go to 3
    // The number 2 stands once along each of the two ground axes; the y axis adds none.
    EXPECT_EQ(CountNamed(grid, "2"), 2);
    // The limit is written back to the field, so 150 reads as 100 afterwards and the y line ends
    // there.
    EXPECT_EQ(scale->yLength, 100);

    const auto lines = root->GetComponentsInChildren<LineRenderer>();
    const std::vector<Vector3> yLine = {Vector3::Zero(), {0, 100, 0}};
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line->Positions() == yLine; }));
    // The last half mark sits midway between x = 2 and x = 3 and is half a unit long.
    const std::vector<Vector3> lastHalf = {{2.5f, 0, 0}, {2.5f, 0, 0.5f}};
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line->Positions() == lastHalf; }));
    DestroyImmediate(root);
}

TEST(ReferScalePicture, TheGridIsDrawnInItsLineColourWithWhiteNumbers) {
    const test::FreshScene fresh;
    const test::Stage stage(100, 100);
    Camera& camera = stage.GetCamera();
    // From above, at a slant: the numbers lie flat on the ground.
    const Quaternion turn = Quaternion::Euler(60, 0, 0);
    camera.GetTransform()->SetRotation(turn);
    // The camera sits 10 units back along its own line of sight from (1.25, 0, 1), so it looks at
    // the middle of the grid whatever the slant.
    camera.GetTransform()->SetPosition(Vector3(1.25f, 0, 1) + turn * Vector3(0, 0, -10));
    camera.SetOrthographicSize(2.5f);
    const Handle<ReferScale> scale = GameObject::Create("Scale")->AddComponent<ReferScale>();
    scale->xLength = 3;
    scale->zLength = 2;
    scale->lineWidth = 0.05f;
    scale->ReDraw();
    Frame();
    test::Stage::Screenshot("refer-scale");
    int red = 0;
    int white = 0;
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 100; ++y) {
            const Color pixel = test::Stage::Pixel(x, y);
            // Loose colour limits let blended edge pixels count. No line colour is set here, so
            // the red being looked for is the component's default.
            red += pixel.r > 0.6f && pixel.g < 0.3f ? 1 : 0;
            white += pixel.r > 0.6f && pixel.g > 0.6f && pixel.b > 0.6f ? 1 : 0;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 10);
}

TEST(DrawRaycastLineProbe, OneInstanceDrawsToTheHitOrItsWholeLength) {
    const test::FreshScene fresh;
    // Switching off before any instance exists must not create one.
    DrawRaycastLine::SetEnable(false);
    EXPECT_FALSE(DrawRaycastLine::line);
    const Handle<GameObject> wall = AddBox({0, 0, 5});
    DrawRaycastLine::Init({0, 0, 0}, {0, 0, 1}, 20, engine::Physics::kAllLayers, Color::Green());
    const Handle<DrawRaycastLine> first = DrawRaycastLine::line;
    Frame();
    ASSERT_EQ(DebugLines::OfThisFrame().size(), 1);
    // The line ends at the wall's near face, 5 - 0.5 = 4.5, not at the full length of 20.
    EXPECT_EQ(DebugLines::OfThisFrame()[0].to, Vector3(0, 0, 4.5f));
    EXPECT_EQ(first->GetGameObject()->GetHideFlags(), HideFlags::HideAndDontSave);

    // The second call redirects the existing instance. Nothing stands along x, so the line runs
    // its whole length of 7.
    DrawRaycastLine::Init({0, 0, 0}, {1, 0, 0}, 7, engine::Physics::kAllLayers, Color::Green());
    EXPECT_EQ(DrawRaycastLine::line, first);
    Frame();
    ASSERT_EQ(DebugLines::OfThisFrame().size(), 1);
    EXPECT_EQ(DebugLines::OfThisFrame()[0].to, Vector3(7, 0, 0));
    DrawRaycastLine::SetEnable(false);
    Frame();
    EXPECT_TRUE(DebugLines::OfThisFrame().empty());
    DestroyImmediate(wall);
}

TEST(TestLineProbe, TheEditorsDrawingTestsTheSightLineAndKeepsItsData) {
    const test::FreshScene fresh;
    const Handle<GameObject> wall = AddBox({0, 0, 5});
    const Handle<GameObject> start = GameObject::Create("Post");
    const Handle<GameObject> end = GameObject::Create("End");
    end->GetTransform()->SetPosition({0, 0, 10});
    const Handle<TestLine> line = start->AddComponent<TestLine>();
    line->endPos = end->GetTransform();
    const test::LogCapture log;
    Frame();
    EXPECT_TRUE(line->data.empty());  // only while the editor's drawing is on

    // The setting is global, so it is switched off again at the end; left on, it would reach the
    // tests that follow.
    Settings::Set("devtools.editorDrawing", true);
    line->isShouButton = true;
    Frame();
    // The record gives the two ends, then 1 for a blocked line, then the object's name. The end at
    // z = 10 is written as 1000, a hundred times its value.
    EXPECT_EQ(line->data, "0,0,0,0,0,1000,1,Post");
    EXPECT_TRUE(log.Contains("TestLine => (0.00, 0.00, 0.00) | (0.00, 0.00, 10.00) => True")) << log.Text();
    EXPECT_TRUE(log.Contains("0,0,0,0,0,1000,1,Post\n"));
    ASSERT_EQ(DebugLines::OfThisFrame().size(), 1);
    EXPECT_EQ(DebugLines::OfThisFrame()[0].color, Color::Red());

    // Without the wall the same line is free: the flag in the record turns to 0 and the colour
    // from red to blue.
    DestroyImmediate(wall);
    Frame();
    EXPECT_EQ(line->data, "0,0,0,0,0,1000,0,Post");
    EXPECT_EQ(DebugLines::OfThisFrame()[0].color, Color::Blue());
    Settings::Set("devtools.editorDrawing", false);
    DestroyImmediate(start);
    DestroyImmediate(end);
}

TEST(RaycastTestProbe, LogsTheHitAndItsCullingItemOrThatNothingWasHit) {
    const test::FreshScene fresh;
    const Handle<GameObject> wall = AddBox({0, 0, 5});
    wall->SetName("Culled");
    wall->AddComponent<PoteniallyVisibleSetItem>();
    const test::LogCapture log;
    // The ray is cast along the object's forward direction without any frame being run, so the log
    // can be read at once.
    GameObject::Create("Ahead")->AddComponent<RaycastTest>();
    EXPECT_TRUE(log.Contains("hit"));
    EXPECT_TRUE(log.Contains("Culled"));
    const Handle<GameObject> away = GameObject::Create("Away");
    // The turn must come before the component is added, since the ray is cast by then. Facing away
    // from the wall, it meets nothing.
    away->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));
    away->AddComponent<RaycastTest>();
    EXPECT_TRUE(log.Contains("Nothing raycast"));
}

TEST(CompassNeedle, FollowsThePlayerCameraHeadingFiveTimesASecond) {
    const test::FreshScene fresh;
    const Handle<GameObject> needle = GameObject::Create("Needle");
    needle->GetTransform()->SetLocalEulerAngles({10, 0, 0});
    const Handle<ShowMainCameraDirection> compass = needle->AddComponent<ShowMainCameraDirection>();
    // No player camera exists yet, so the needle keeps its angle. This frame also begins the wait
    // that the next check falls into.
    Frame();
    EXPECT_NEAR(needle->GetTransform()->LocalEulerAngles().z, 0, 0.01);

    const Handle<GameObject> program = GameObject::Create("Program");
    const Handle<GameObject> rig = GameObject::Create("Rig");
    rig->GetTransform()->SetParent(program->GetTransform());
    rig->AddComponent<BraskEngine::PlayerCameraController>();
    rig->GetTransform()->SetLocalEulerAngles({0, 30, 0});
    Frame();
    EXPECT_NEAR(needle->GetTransform()->LocalEulerAngles().z, 0, 0.01);  // still waiting out the 0.2 s
    // Twelve frames of 1 / 60 s fill the 0.2 s wait, so the needle has read the new heading by the
    // end of the loop.
    for (int frame = 0; frame < 12; ++frame) {
        Frame();
    }
    EXPECT_NEAR(needle->GetTransform()->LocalEulerAngles().z, 30, 0.01);
    // The x angle set at the start survives: the heading goes into z alone.
    EXPECT_NEAR(needle->GetTransform()->LocalEulerAngles().x, 10, 0.01);
    EXPECT_TRUE(compass->m_TargetTrans);
}

TEST(SceneBlockHook, TakesTheLuaFunctionOnlyWithAHostAndTheSwitchOn) {
    const test::FreshScene fresh;
    test::LuaHost lua("SceneDataMgr = { drawSceneBlockLine = function() return 'drawn' end }");
    BraskClient::GameState::GameManager = GameObject::Create("Game")->AddComponent<ShowRaycastUI>();
    GameObject::Create("Off")->AddComponent<DrawSceneBloack>();
    Frame();
    EXPECT_FALSE(DrawSceneBloack::drawSceneBlockLine);
    const Handle<GameObject> on = GameObject::Create("On");
    // The object is inactive while the component is added, so the switch is already on when the
    // component first wakes. Set on an active object, it could come too late.
    on->SetActive(false);
    on->AddComponent<DrawSceneBloack>()->startDrawLine = true;
    on->SetActive(true);
    // The dictionary is static; this entry is put in to show that destroying the component empties
    // it.
    DrawSceneBloack::uiPrefabDic["a"] = {};
    Frame();
    ASSERT_TRUE(DrawSceneBloack::drawSceneBlockLine);
    EXPECT_EQ(DrawSceneBloack::drawSceneBlockLine->Call<std::string>(), "drawn");
    DestroyImmediate(on);
    EXPECT_TRUE(DrawSceneBloack::uiPrefabDic.empty());
    // The static handle would outlive the Lua host, which goes at the end of this test, so the
    // function is let go first.
    DrawSceneBloack::drawSceneBlockLine.reset();
}

TEST(UIPrefabRecord, CountsEachOtherTemplateOnce) {
    const test::FreshScene fresh;
    DrawSceneBloack::UIPrefab record{.name = "Bag"};
    // "Bag" is the record's own name and is skipped, and the second "Shop" is already listed. Four
    // calls therefore leave two entries, in the order first seen.
    for (const char* source : {"Shop", "Bag", "Shop", "Mail"}) {
        record.AddRef(source);
    }
    EXPECT_THAT(record.srcPrefabs, testing::ElementsAre("Shop", "Mail"));
    EXPECT_EQ(record.refCount, 2);
}

class RaycastOutline : public test::CanvasFixture {};

TEST_F(RaycastOutline, OutlinesOnlyTheGraphicsThatCatchRays) {
    AddImage({10, 10, 20, 20}, Color::Red());
    AddImage({50, 50, 20, 20}, Color::Blue()).SetRaycastTarget(false);
    Attach<ShowRaycastUI>(*canvas);
    Settings::Set("devtools.editorDrawing", true);
    Frame();
    // Four lines are the edges of one rectangle; had the blue image been outlined too, there would
    // be eight.
    ASSERT_EQ(DebugLines::OfThisFrame().size(), 4);
    EXPECT_EQ(DebugLines::OfThisFrame()[0].color, Color::Green());
    // The static corner array still holds the outlined image's corners, and the first edge starts
    // at corner 0.
    EXPECT_EQ(ShowRaycastUI::UIFourCorners[0], DebugLines::OfThisFrame()[0].from);
    Settings::Set("devtools.editorDrawing", false);
}

}  // namespace

/*
 * Aims a selecter at boxed characters in a small scene and checks what it tells the scripts frame
 * by frame. The fixture sets up layers, screen, camera and a Lua function that turns each call
 * into one entry of Reports. A test then adds characters, creates the selecter, runs frames and
 * takes the entries, so the joined text shows both what was reported and in how many frames. An
 * empty text means that the function was not called at all, while "none" means that it was called
 * without ids.
 */
#include <gmock/gmock.h>

#include "camera/controller/PlayerCamearParameter.h"
#include "camera/input/TargetSelecter.h"
#include "character/Character.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Layers.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;

constexpr int kPlayer = 12;
constexpr int kMonster = 13;
constexpr int kOther = 14;
// Too large for a double, which would round it to 900000000000000000, so the final 1 in a report
// shows that the id reached the scripts without passing through a floating-point number.
constexpr uint64_t kHero = 900000000000000001;

/// A camera at the origin looking along +z over a screen of odd size, a canvas, and the selector. The scripts note each
/// report: the ids sorted, or "none".
class TargetSelecterTest : public test::FreshSceneTest {
protected:
    TargetSelecterTest() {
        Layers::SetLayerName(kPlayer, "Player");
        Layers::SetLayerName(kMonster, "Monster");
        Layers::SetLayerName(kOther, "Other");
        // Half of 97 by 65 is 48.5 by 32.5, so the centre has a fraction and a test can tell
        // whether it is rounded down.
        Screen::SetDisplaySize(97, 65);
        const Handle<GameObject> lens = GameObject::Create("Camera");
        lens->SetTag("MainCamera");
        lens->AddComponent<Camera>();
        // The count of arguments is checked because several ids must come as one comma-separated
        // string. The ids are sorted as text, so the expectations don't depend on the order in
        // which the selecter finds them.
        lua.Run(R"(
            Reports = {}
            InputLuaManager = {}
            function InputLuaManager.onTargetUpdate(...)
                assert(select('#', ...) <= 1)
                local ids = ...
                if ids == nil then
                    table.insert(Reports, "none")
                    return
                end
                local sorted = {}
                for id in string.gmatch(ids, "[^,]+") do table.insert(sorted, id) end
                table.sort(sorted)
                table.insert(Reports, table.concat(sorted, ","))
            end
        )");
    }

    /// A character whose boxes lie on the aim line at these distances.
    static Handle<Character> AddCharacter(uint64_t uid, int layer, std::initializer_list<float> distances) {
        const Handle<GameObject> root = GameObject::Create("Character");
        for (const float distance : distances) {
            const Handle<GameObject> part = GameObject::Create("Part");
            part->SetLayer(layer);
            part->GetTransform()->SetParent(root->GetTransform());
            part->GetTransform()->SetPosition({0, 0, distance});
            // The box reaches 0.25 to either side of its distance, so neighbours one unit apart,
            // as at 5 and 6, stay separate hits.
            part->AddComponent<BoxCollider>()->SetSize({1, 1, 0.5f});
        }
        const Handle<Character> character = root->AddComponent<Character>();
        character->Uid = uid;
        return character;
    }

    void AddSelecter() {
        // The event system must exist before the selecter runs its first frame; without one the
        // selecter disables itself.
        AddEventSystem();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->GetGameObject()->AddComponent<GraphicRaycaster>();
        selecter = GameObject::Create("Selecter")->AddComponent<TargetSelecter>();
    }

    std::string TakeReports() {
        // Taking also empties the list, so each expectation covers just the frames since the last
        // take.
        const std::string reports = lua.Eval<std::string>("table.concat(Reports, ';')");
        lua.Run("Reports = {}");
        return reports;
    }

    static void RunFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            FrameLoop::RunFrame(1.0 / 60);
        }
    }

    LuaHost lua;
    Handle<Canvas> canvas;
    Handle<TargetSelecter> selecter;
};

TEST_F(TargetSelecterTest, ReportsEachRenderedCharacterUnderTheAimPointOnce) {
    // Two boxes of one character lie on the line, yet its id may appear once per frame.
    AddCharacter(kHero, kPlayer, {5, 6});
    AddCharacter(7, kMonster, {8});
    // Uid 0 gets no report although its layer and distance would qualify.
    AddCharacter(0, kPlayer, {9});
    AddCharacter(8, kPlayer, {10})->IsActiveRender = false;
    AddCharacter(9, kOther, {11});
    AddCharacter(10, kMonster, {25});  // beyond the aim's reach
    AddSelecter();
    RunFrames(2);
    // Two frames give two equal reports: the selecter repeats its finding each frame instead of
    // reporting changes only. Nearer characters don't hide those behind them, since 7 at distance
    // 8 is found behind the hero at 5.
    EXPECT_EQ(TakeReports(), "7,900000000000000001;7,900000000000000001");
    EXPECT_EQ(TargetSelecter::LayerMaskCount, (1 << kPlayer) | (1 << kMonster)) << "there is no NPC layer";

    // Off to the side nothing lies under it, and each frame says so.
    lua.SetGlobal("selecter", selecter);
    lua.Run("selecter.offsetX = 30");
    RunFrames(3);
    EXPECT_EQ(TakeReports(), "none;none;none");
}

TEST_F(TargetSelecterTest, UiOverTheAimPointStopsTheReportsUnlessItIsTheZoomSurface) {
    AddCharacter(7, kMonster, {8});
    AddSelecter();
    // The name alone makes this image transparent to the aim; the same object blocks it once it is
    // renamed below.
    Image& cover = *GameObject::Create("Img_ZoomScene")->AddComponent<Image>();
    cover.GetRectTransform()->SetParent(canvas->GetTransform(), false);
    cover.GetRectTransform()->SetSizeDelta({4, 4});
    cover.GetRectTransform()->SetPosition({48, 32, 0});
    RunFrames(1);
    EXPECT_EQ(TakeReports(), "7");

    cover.GetGameObject()->SetName("Button");
    RunFrames(2);
    // While UI blocks the aim there is no call, not even one with "none", so the scripts hear
    // nothing new about their last target.
    EXPECT_EQ(TakeReports(), "");

    // The aim point is the centre in whole pixels, (48, 32), not (48.5, 32.5).
    cover.GetRectTransform()->SetSizeDelta({0.8f, 4});
    // A width of 0.8 around 48.6 covers 48.2 to 49.0, which contains 48.5 but not 48. Around 47.8
    // it covers 47.4 to 48.2, which contains 48 and blocks the aim.
    cover.GetRectTransform()->SetPosition({48.6f, 32, 0});
    RunFrames(1);
    EXPECT_EQ(TakeReports(), "7");
    cover.GetRectTransform()->SetPosition({47.8f, 32, 0});
    RunFrames(1);
    EXPECT_EQ(TakeReports(), "");
}

TEST_F(TargetSelecterTest, IdsWaitForTheScriptsFunction) {
    // Removes the reporting function while keeping its table, so the selecter finds a target but
    // has nobody to tell.
    lua.Run("InputLuaManager = {}");
    AddCharacter(7, kMonster, {8});
    AddSelecter();
    RunFrames(2);
    selecter->offsetY = 30;  // the next frames find nothing
    lua.Run(R"(
        Reports = {}
        function InputLuaManager.onTargetUpdate(ids) table.insert(Reports, ids or "none") end
    )");
    RunFrames(2);
    // The first frame still delivers the 7 found earlier, although the aim has moved off it; the
    // second reports the miss. The two frames without a function leave one late report, not two.
    EXPECT_EQ(TakeReports(), "7;none");
}

TEST_F(TargetSelecterTest, WithoutAnEventSystemItStopsAtOnce) {
    AddCharacter(7, kMonster, {8});
    const LogCapture log;
    const Handle<TargetSelecter> lone = GameObject::Create("Selecter")->AddComponent<TargetSelecter>();
    RunFrames(2);
    // One message over two frames shows that the selecter does not try again each frame.
    EXPECT_EQ(log.Count("InputManager Init Failed"), 1);
    EXPECT_FALSE(lone->IsEnabled());
    EXPECT_EQ(TakeReports(), "");
}

TEST_F(TargetSelecterTest, ThePlayerCameraTuningCarriesOneSelecter) {
    const Handle<GameObject> rig = GameObject::Create("Rig");
    rig->AddComponent<TargetSelecter>();
    rig->AddComponent<PlayerCamearParameter>();
    // A selecter that is already on the object is kept, and one is added where there is none.
    EXPECT_EQ(rig->GetComponents<TargetSelecter>().size(), 1u);
    const Handle<GameObject> other = GameObject::Create("Other");
    other->AddComponent<PlayerCamearParameter>();
    EXPECT_EQ(other->GetComponents<TargetSelecter>().size(), 1u);
}

}  // namespace
}  // namespace test

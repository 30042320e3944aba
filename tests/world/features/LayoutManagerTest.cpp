/*
 * Drives the layout manager with screen points and UI rectangles and checks which surface an item
 * comes to stand on. The fixture builds a camera, a floor and three items, then installs two Lua
 * callbacks that note their calls in `Asked` and `Changed`. The dragging tests make an item
 * current, free its cells and feed in a pixel obtained by projecting a floor point through the
 * same camera. Results are read from the item's parent and height and from the two Lua lists,
 * which keep growing until the test ends.
 */
#include <gmock/gmock.h>

#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/PlayerCameraController.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "world/features/layout/SceneLayoutFloor.h"
#include "world/features/layout/SceneLayoutMove.h"
#include "world/features/layout/SceneLayoutMoveMgr.h"

namespace test {
namespace {

using namespace engine;
using namespace SceneLayout;

constexpr int kFloorLayer = 20;
constexpr int kObstacleLayer = 21;

/// Keeps the selection on the surface that is pressed, as the game's zoom surface does.
class Selectable : public Behaviour, public ISelectHandler {
    BRASK_CLASS(Selectable, Behaviour)

public:
    // No reaction is needed; what counts is that the surface carries a select handler at all.
    void OnSelect(BaseEventData&) override {}
};

void Selectable::Describe(ClassBuilder<Selectable>&) {}

/// A camera 10 above the origin looking down, over a floor of the room 7 whose items stand up along +y; on it a
/// table (kind 1), on the table a tray (kind 2), and beside them a lamp (kind 5) that is dragged. The scripts refuse
/// trays as parents.
class LayoutManager : public test::FreshSceneTest {
protected:
    // The table has to exist before the tray can take it as its parent, and the manager is given
    // the floor's room number, 7, because it finds floors of its current room only. The floor of
    // 600 by 600 holds 5 by 5 cells of 120, so the lamp at 360 takes the cell (3, 3).
    LayoutManager() {
        Layers::SetLayerName(kFloorLayer, "Floor");
        Layers::SetLayerName(kObstacleLayer, "Obstacle");
        Screen::SetDisplaySize(200, 200);
        const Handle<GameObject> lens = GameObject::Create("Camera");
        lens->SetTag("MainCamera");
        lens->GetTransform()->SetPosition({0, 10, 0});
        lens->GetTransform()->SetRotation(Quaternion::Euler(90, 0, 0));
        camera = lens->AddComponent<Camera>();

        const Handle<GameObject> object = GameObject::Create("Floor");
        object->SetLayer(kFloorLayer);
        object->GetTransform()->SetRotation(Quaternion::Euler(90, 0, 0));
        object->AddComponent<BoxCollider>();
        floor = object->AddComponent<SceneLayoutFloor>();
        floor->m_roomUUID = 7;
        floor->SetSize({600, 600}, {120, 120});

        table = AddItem(floor, 1, {240, 80, 240}, {0, 0});
        tray = AddItem(table, 2, {120, 10, 120}, {0, 0});
        lamp = AddItem(floor, 5, {120, 60, 120}, {360, 360});

        manager = SceneLayoutMoveMgr::Instance();
        manager->SetCurRoomUUID(7);
        lua.SetGlobal("manager", manager);
        lua.Run(R"(
            Asked = {} Changed = {}
            Editor = {}
            function Editor.canPut(self, child, parent, kind) table.insert(Asked, kind .. parent.m_type) return parent.m_type ~= 2 end
            function Editor.changed(self, item, last, kind) table.insert(Changed, kind) end
            manager.m_LuaTable = Editor
            manager.m_canPutParentCallBack = Editor.canPut
            manager.m_parentChangedCallBack = Editor.changed
        )");
        FrameLoop::RunFrame(0.02);
    }

    // The parent is set first, since an item without one answers SetRotate only with a message.
    // The position comes before SetUsedCells, which marks the cells the item covers at that
    // moment. `parent` is a plain component so that an item can stand on a floor or on another
    // item. Sizes and positions are in centimetres: 240 is 2.4 in the world.
    static Handle<SceneLayoutMove> AddItem(Handle<Component> parent, int kind, Vector3 size, Vector2 pos) {
        const Handle<GameObject> object = GameObject::Create("Item" + std::to_string(kind));
        object->SetLayer(kObstacleLayer);
        object->AddComponent<BoxCollider>();
        const Handle<SceneLayoutMove> item = object->AddComponent<SceneLayoutMove>();
        item->SetType(kind, 0);
        item->SetParent(parent);
        item->SetRotate(0);
        item->SetSize(size);
        item->SetPos(pos);
        item->SetUsedCells();
        return item;
    }

    // Gives the pixel of a point at floor height. The ray through it meets raised items closer to
    // the camera's axis: for x = 1.8 it crosses the table's top, 0.8 up, at 1.8 * 9.2 / 10 = 1.66.
    Vector2 Above(float x, float z) const {
        const Vector3 point = camera->WorldToScreenPoint({x, 0, z});
        return {point.x, point.y};
    }

    // `list` names a global Lua table of strings; an empty one gives an empty string.
    std::string Noted(const char* list) const {
        return lua.Eval<std::string>(std::string("table.concat(") + list + ", ' ')");
    }

    // Declared before the handles, so the Lua host is destroyed after them.
    LuaHost lua;
    Handle<Camera> camera;
    Handle<SceneLayoutFloor> floor;
    Handle<SceneLayoutMove> table;
    Handle<SceneLayoutMove> tray;
    Handle<SceneLayoutMove> lamp;
    Handle<SceneLayoutMoveMgr> manager;
};

// The first pixel lies over tray, table and floor at once. The script refuses the tray (kind 2)
// and accepts the table (kind 1), so the search runs from the top down. `Asked` stays at two
// entries through the later moves, because known answers are reused and the floor is taken without
// asking.
TEST_F(LayoutManager, TheTopOfTheStackIsTriedFirstAndEachPairOfKindsIsAskedOnce) {
    manager->SetCurMove(lamp);
    EXPECT_EQ(manager->m_curFloor, floor);
    lamp->ClearUsedCells();
    manager->UpdateCurMoveByScreenPos(Above(0.6f, 0.6f));
    EXPECT_EQ(lamp->GetParent(), table);
    EXPECT_EQ(Noted("Asked"), "SceneLayoutMove2 SceneLayoutMove1");
    // The noted type is that of the parent just left: the floor here, the table after the move
    // back.
    EXPECT_EQ(Noted("Changed"), "SceneLayoutFloor");
    // It stands on the table's top, 0.8 up.
    EXPECT_NEAR(lamp->GetTransform()->Position().y, 0.8f, 1e-4f);

    // 1.8 is on the table but past the tray, which ends at 1.2; 4.2 is the middle of the lamp's
    // first cell, clear of the table.
    manager->UpdateCurMoveByScreenPos(Above(1.8f, 0.6f));
    manager->UpdateCurMoveByScreenPos(Above(4.2f, 4.2f));
    EXPECT_EQ(lamp->GetParent(), floor);
    EXPECT_EQ(Noted("Asked"), "SceneLayoutMove2 SceneLayoutMove1");
    EXPECT_EQ(Noted("Changed"), "SceneLayoutFloor SceneLayoutMove");
    EXPECT_NEAR(lamp->GetTransform()->Position().y, 0, 1e-4f);
}

TEST_F(LayoutManager, AFloorOfAnotherRoomIsNeverPickedAndTheCurrentItemIsNoCandidate) {
    manager->SetCurMove(table);
    table->ClearUsedCells();
    manager->UpdateCurMoveByScreenPos(Above(0.6f, 0.6f));
    EXPECT_EQ(table->GetParent(), floor);  // Its own tray is no parent for it.
    // Neither the table itself nor the tray on it was put to the script.
    EXPECT_EQ(Noted("Asked"), "");
    // Table and tray cover this point, yet the floor below them is what is found.
    EXPECT_EQ(manager->GetFloorByScreenPos(Above(1, 1)), floor);
    manager->SetCurRoomUUID(8);
    EXPECT_FALSE(manager->GetFloorByScreenPos(Above(1, 1)));
}

TEST_F(LayoutManager, AScreenRectangleFindsTheFloorAndDragsTheItemWhereItStands) {
    // Without a UI camera, a rectangle's world position is its screen point, as on an overlay canvas.
    const Handle<RectTransform> handle = GameObject::Create("Handle")->AddComponent<RectTransform>();
    const Vector2 overTable = Above(0.6f, 0.6f);
    handle->SetPosition({overTable.x, overTable.y, 0});
    EXPECT_EQ(manager->GetFloorByUITransform(handle), floor);
    EXPECT_FALSE(manager->GetFloorByUITransform({}));

    manager->SetCurMove(lamp);
    lamp->ClearUsedCells();
    manager->UpdateCurMoveByUITransform(handle);
    EXPECT_EQ(lamp->GetParent(), table);
    // A null rectangle leaves the item on its present parent.
    manager->UpdateCurMoveByUITransform({});
    EXPECT_EQ(lamp->GetParent(), table);
}

TEST_F(LayoutManager, InSelectModeAPressOnTheZoomSurfacePicksTheNearestItemUnderIt) {
    EventSystem& events = AddEventSystem();
    const Handle<Canvas> canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->GetGameObject()->AddComponent<GraphicRaycaster>();
    Image& surface = *GameObject::Create("Zoom")->AddComponent<Image>();
    surface.GetRectTransform()->SetParent(canvas->GetTransform(), false);
    surface.GetRectTransform()->SetSizeDelta({200, 200});
    // 200 by 200 around (100, 100) covers the whole display, so the taps below land on the
    // surface.
    surface.GetRectTransform()->SetPosition({100, 100, 0});
    surface.GetGameObject()->AddComponent<Selectable>();
    const Handle<BraskEngine::BaseCameraZoom> zoom =
        surface.GetGameObject()->AddComponent<BraskEngine::BaseCameraZoom>();
    const Handle<GameObject> rig = GameObject::Create("Rig");
    rig->AddComponent<BraskEngine::PlayerCameraController>()->m_CameraZoom = zoom;
    FrameLoop::RunFrame(0.02);
    manager->SetSelectMode(true);

    // The surface is not selected: nothing is picked.
    TouchDown(Above(0.6f, 0.6f));
    TouchUp(Above(0.6f, 0.6f));
    EXPECT_FALSE(manager->m_curMove);

    events.SetSelectedGameObject(zoom->GetGameObject());
    TouchDown(Above(0.6f, 0.6f));
    TouchUp(Above(0.6f, 0.6f));
    // The tray's top is 0.9 up, nearer to the camera than the table's at 0.8. The floor becomes
    // current as well, although the tray's direct parent is the table.
    EXPECT_EQ(manager->m_curMove, tray);
    EXPECT_EQ(manager->m_curFloor, floor);
}

}  // namespace
}  // namespace test

#include <gmock/gmock.h>

#include "camera/controller/CameraZoom.h"
#include "camera/input/InputManager.h"
#include "camera/input/PlayerController.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/scene/Destroy.h"
#include "tests/camera/controller/CameraScene.h"
#include "tests/engine/canvas/support/Gestures.h"

namespace test {
namespace {

using namespace engine;
using BraskEngine::InputManager;

/// The game's own set-up: the zoom is the full-screen surface "Img_ZoomScene" of the interface, the input manager reads
/// the screen, and the player controller on the hero binds the camera when it starts.
class GameInput : public CameraScene {
protected:
    GameInput() {
        // The interface's surface takes the place of the scene's own zoom.
        DestroyImmediate(zoom->GetGameObject());
        AddEventSystem();
        const Handle<Canvas> canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->GetGameObject()->AddComponent<GraphicRaycaster>();
        const Handle<RectTransform> area = GameObject::Create("Img_ZoomScene")->AddComponent<RectTransform>();
        area->SetParent(canvas->GetTransform(), false);
        area->SetAnchorMin({0, 0});
        area->SetAnchorMax({1, 1});
        area->SetOffsets({0, 0}, {0, 0});
        area->GetGameObject()->AddComponent<Image>()->SetColor(Color::Clear());
        surface = area->GetGameObject()->AddComponent<BraskEngine::CameraZoom>();
        GameObject::Create("Input")->AddComponent<InputManager>();

        lua.Run("InputLuaManager.onRotationYChange = function(yaw) LastYaw = yaw end");
        BraskEngine::PlayerController::HasReady = true;
        hero->AddComponent<BraskEngine::PlayerController>();
        RunFrames(2);
    }

    Handle<BraskEngine::CameraZoom> surface;
};

TEST_F(GameInput, ADragOnTheZoomSurfaceTurnsTheCamera) {
    ASSERT_EQ(player->m_CameraZoom, surface);
    ASSERT_EQ(player->GetLookAtGO(), hero);
    const Vector2 from(48, 48);
    TouchDown(from);
    EXPECT_TRUE(InputManager::EnableDrag);
    // Ten pixels a frame, at the phone's 0.225 degrees a pixel.
    for (int step = 1; step <= 4; ++step) {
        TouchMove(from + Vector2(10.0f * step, 0));
    }
    TouchUp(from + Vector2(40, 0));
    EXPECT_FALSE(InputManager::EnableDrag);
    RunFrames(60);
    EXPECT_NEAR(player->ry, 9, 0.01f);
    EXPECT_NEAR(lua.Eval<float>("LastYaw"), 9, 0.01f);
    EXPECT_THAT(CameraPosition(), IsNear(Behind(Vector3::Zero(), 10, 19, 9), 0.01f));
    Stage::Screenshot("camera-dragged");
    EXPECT_THAT(Stage::Pixel(kScreen / 2, kScreen / 2), LooksLike(Color::Red()));
}

}  // namespace
}  // namespace test

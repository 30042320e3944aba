/*
 * Sends touches to a full-screen zoom surface and to a stick lying over one corner of it, then
 * checks which of them turn the camera, zoom it or hold the zoom still. The fixture replaces the
 * scene's zoom with one on a canvas, adds the input manager and the hero's controller, and runs
 * two frames, after which camera, surface and hero are bound. The tests then send gestures and
 * read the results from the player camera, the surface and the static drag flag of the input
 * manager.
 */
#include <gmock/gmock.h>

#include "camera/controller/CameraZoom.h"
#include "camera/input/InputManager.h"
#include "camera/input/Joystick.h"
#include "camera/input/PlayerController.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/scene/Destroy.h"
#include "tests/camera/controller/CameraScene.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "ui/input/OnlyCollide.h"
#include "ui/joystick/JoystickView.h"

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
        // The image gives the raycaster something to hit over the whole screen, and its clear
        // colour keeps it out of the rendered picture that the drag test samples.
        area->GetGameObject()->AddComponent<Image>()->SetColor(Color::Clear());
        surface = area->GetGameObject()->AddComponent<BraskEngine::CameraZoom>();
        AddStick(*canvas);
        GameObject::Create("Input")->AddComponent<InputManager>();

        // Keeps the last reported yaw in a Lua global, so that a test can compare the value the
        // scripts hear with the camera's own.
        lua.Run("InputLuaManager.onRotationYChange = function(yaw) LastYaw = yaw end");
        BraskEngine::PlayerController::HasReady = true;
        hero->AddComponent<BraskEngine::PlayerController>();
        RunFrames(2);
    }

    /// In the lower left quarter, over the zoom surface.
    static void AddStick(const Canvas& canvas) {
        const Handle<GameObject> area = GameObject::Create("Stick");
        // Stays inactive until ControllerView is set and the components are in place, so that they
        // first become active on a complete stick.
        area->SetActive(false);
        RectTransform& rect = *area->AddComponent<RectTransform>();
        rect.SetParent(canvas.GetTransform(), false);
        // With both anchors in the corner, the offsets are plain distances from it: the stick
        // covers 0 to 40 on both axes. A touch at (20, 20) lands on it, one at (48, 48) or (50,
        // 60) on the zoom surface.
        rect.SetAnchorMin(Vector2::Zero());
        rect.SetAnchorMax(Vector2::Zero());
        rect.SetOffsets({0, 0}, {40, 40});
        area->AddComponent<OnlyCollide>();
        area->AddComponent<JoystickView>()->ControllerView = &rect;
        area->AddComponent<BraskEngine::Joystick>();
        area->SetActive(true);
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
        // Each position is counted from the start, not from the previous move, so the finger ends
        // 40 pixels to the right: 40 * 0.225 = 9 degrees.
        TouchMove(from + Vector2(10.0f * step, 0));
    }
    TouchUp(from + Vector2(40, 0));
    EXPECT_FALSE(InputManager::EnableDrag);
    RunFrames(60);
    EXPECT_NEAR(player->ry, 9, 0.01f);
    EXPECT_NEAR(lua.Eval<float>("LastYaw"), 9, 0.01f);
    EXPECT_THAT(CameraPosition(), IsNear(Behind(Vector3::Zero(), 10, 19, 9), 0.01f));
    Stage::Screenshot("camera-dragged");
    // Red in the middle of the picture shows that the turned camera still has the hero in its
    // centre.
    EXPECT_THAT(Stage::Pixel(kScreen / 2, kScreen / 2), LooksLike(Color::Red()));
}

TEST_F(GameInput, AHeldStickPausesTheZoomAndAPinchZoomsOnlyAtTheZoomsOwnDistance) {
    int ended = 0;
    surface->SetToTargetDist(-12, [&] { ++ended; });
    TouchDown({20, 20});
    RunFrames(30);
    // Thirty frames with a finger on the stick leave the distance at its base of -7, although a
    // target of -12 is set.
    EXPECT_FLOAT_EQ(surface->GetDistance(), -7);
    TouchUp({20, 20});
    // Once the stick is released the same request carries on by itself, and its callback runs
    // exactly once.
    RunFrames(70);
    EXPECT_FLOAT_EQ(surface->GetDistance(), -12);
    EXPECT_EQ(ended, 1);

    // While the collider keeps the base distance, the player camera refuses pinches.
    TouchDown({50, 60}, 0);
    TouchDown({70, 60}, 1);
    for (int step = 1; step <= 5; ++step) {
        TouchMove({70 + 5.0f * step, 60}, 1);
    }
    EXPECT_FLOAT_EQ(surface->GetDistance(), -12);
    collider->m_cameraModel = 1;
    for (int step = 6; step <= 10; ++step) {
        TouchMove({70 + 5.0f * step, 60}, 1);
    }
    RunFrames(30);
    // The expected value counts four steps of 0.3 for the five moves above: -12 + 1.2 = -10.8.
    EXPECT_NEAR(surface->GetDistance(), -12 + 4 * 0.3f, 0.01f);
    TouchUp({50, 60}, 0);
    // The second finger was last moved to 70 + 5 * 10 = 120.
    TouchUp({120, 60}, 1);
}

}  // namespace
}  // namespace test

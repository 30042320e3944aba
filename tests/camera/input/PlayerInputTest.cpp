/*
 * Plays whole frames of touches, mouse and keys against the camera scene and checks where they end
 * up: the hero's walk, the camera's turn, clicks on the model, aiming, shadows and the window
 * commands. Input passes the event system and the canvas first, then the input manager and the
 * player controller, which call the script functions that the fixture defines or records. Much of
 * the state is static, such as HasReady, EnableDrag and m_isRotate, so tests set it themselves
 * before they rely on it. Those that need the bound camera call Ready() first.
 */
#include <gmock/gmock.h>

#include "camera/input/InputManager.h"
#include "camera/input/Joystick.h"
#include "camera/input/MoveInputBox.h"
#include "camera/input/PlayerController.h"
#include "camera/views/ModelCameraZoom.h"
#include "character/Character.h"
#include "character/PerfTuner.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/device/Input.h"
#include "engine/graphics/Light.h"
#include "engine/physics/BoxCollider.h"
#include "render/shadows/character/MWCharacterUniqueShadow.h"
#include "render/shadows/character/MWShadowCaster.h"
#include "tests/camera/controller/CameraScene.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/physics/support/Props.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"
#include "ui/controls/LuaButton.h"
#include "ui/input/OnlyCollide.h"
#include "ui/joystick/JoystickView.h"

namespace test {
namespace {

using namespace engine;
using namespace BraskEngine;
using testing::ElementsAre;
using testing::IsEmpty;

// The constructor names this layer, so that the aiming test can build its mask by name.
constexpr int kPlayer = 12;

/// The camera scene with the game's input: an event system, a canvas whose lower left quarter is the stick, the input
/// manager, and the player controller on the hero, whose model can be clicked. The scripts walk the hero by the move
/// box's reports.
class PlayerInput : public CameraScene {
protected:
    // The canvas has to exist before the stick, which is parented to it, and the controller is
    // added last, when the hero's character and the model's collider are in place.
    PlayerInput() {
        Layers::SetLayerName(kPlayer, "Player");
        AddEventSystem();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->GetGameObject()->AddComponent<GraphicRaycaster>();
        stick = MakeStick();
        GameObject::Create("Input")->AddComponent<InputManager>();

        model->SetLayer(kPlayer);
        model->AddComponent<BoxCollider>();
        // Too large for a double, which would round it to 900000000000000000; the clicks below
        // must report the last digit unchanged.
        hero->AddComponent<Character>()->Uid = 900000000000000001;
        // The walk is not noted, so the lists of calls in the tests hold the clicks and stops
        // without a move for every frame.
        lua.Run(R"(
            InputLuaManager = InputLuaManager or {}
            function InputLuaManager.onMoveInput(x, y, dt)
                local at = hero.transform.position
                hero.transform.position = Engine.Vector3.New(at.x + x * dt * 10, at.y, at.z - y * dt * 10)
            end
            CameraManager = {setInited = function() Note('setInited') end}
        )");
        lua.Record({"InputLuaManager.clickModel", "InputLuaManager.onMoveInputEnd"});
        controller = hero->AddComponent<PlayerController>();
    }

    Handle<Joystick> MakeStick() {
        const Handle<GameObject> area = GameObject::Create("Stick");
        // Inactive until the view knows its rectangle, so that activation finds it set.
        area->SetActive(false);
        RectTransform& rect = *area->AddComponent<RectTransform>();
        rect.SetParent(canvas->GetTransform(), false);
        rect.SetAnchorMin(Vector2::Zero());
        rect.SetAnchorMax(Vector2::Zero());
        rect.SetOffsets({0, 0}, {40, 40});
        area->AddComponent<OnlyCollide>();
        const Handle<JoystickView> view = area->AddComponent<JoystickView>();
        view->ControllerView = &rect;
        const Handle<Joystick> made = area->AddComponent<Joystick>();
        area->SetActive(true);
        return made;
    }

    /// As the scripts do once the hero is ready: the camera is bound from then on.
    void Ready() {
        // The order matters: the controller gets its first frames, and HasReady must be true
        // before the check, which otherwise binds nothing. The last line drops the setInited
        // report that binding makes.
        RunFrames(2);
        PlayerController::HasReady = true;
        lua.SetGlobal("controller", controller);
        lua.Run("controller:CheckSetCamera(true)");
        RunFrames(2);
        lua.TakeCalls();
    }

    /// Where the camera shows a point of the world.
    Vector2 OnScreen(const Vector3& world) const { return camera->WorldToScreenPoint(world).XY(); }

    Handle<Canvas> canvas;
    Handle<Joystick> stick;
    Handle<PlayerController> controller;
};

TEST_F(PlayerInput, TheStickWalksTheHeroAndTheCameraFollows) {
    Ready();
    const Vector3 cameraBefore = CameraPosition();

    TouchDown({20, 20});
    for (int step = 1; step <= 4; ++step) {
        TouchMove({20, 20 + 5.f * step});  // straight up, 20 units: offset (0, 0.2)
    }
    // An offset of 0.2 walks 0.2 x 10 = 2 units a second.
    RunFrames(60);
    // The camera takes the hero's place after the frame's move, though the camera was made first.
    RunFrames(1);
    // The cast is to a reference, so a track of another kind throws here instead of giving null.
    const auto& track = dynamic_cast<const PlayerCamearTrackDefault&>(*player->GetCurrentTrack());
    EXPECT_FLOAT_EQ(track.targetPos.z, hero->GetTransform()->Position().z);
    const Vector3 heroAt = hero->GetTransform()->Position();
    EXPECT_GT(heroAt.z, 1.5f);
    EXPECT_NEAR(heroAt.x, 0, 1e-3);
    EXPECT_GT(CameraPosition().z, cameraBefore.z + 1);
    EXPECT_THAT(controller->InputBox->LastInputVector(), IsNear(Vector2(0, -0.2f)));

    TouchUp({20, 40});
    RunFrames(30);
    // The place was read before the release, so this also shows that the hero walked no further
    // while the camera settled behind him.
    EXPECT_THAT(CameraPosition(), IsNear(Behind(heroAt, 10), 0.05f));
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("InputLuaManager.onMoveInputEnd()"));
    Stage::Screenshot("camera-input-walk");
    EXPECT_THAT(Stage::Pixel(kScreen / 2, kScreen / 2), LooksLike(Color::Red()));
}

TEST_F(PlayerInput, ASecondFingerTurnsTheCameraWhileTheStickIsHeld) {
    Ready();
    TouchDown({20, 20}, 0);
    TouchMove({20, 30}, 0);
    // Read after the stick's finger has moved, so that only the second finger can account for a
    // change.
    const float yaw = player->ry;
    // Outside the stick's 40 x 40 corner, so this finger is free to turn the camera.
    TouchDown({70, 70}, 1);
    InputManager::EnableDrag = true;  // as the zoom surface does when pressed
    for (int step = 1; step <= 5; ++step) {
        TouchMove({70 + 4.f * step, 70}, 1);
    }
    RunFrames(30);
    EXPECT_GT(player->ry, yaw + 1);
    EXPECT_TRUE(InputManager::m_isRotate);
    TouchUp({90, 70}, 1);
    TouchUp({20, 30}, 0);
}

TEST_F(PlayerInput, APressOnTheModelReportsItsUnitsButNotThroughAButton) {
    // Now both the model and the hero carry a character, and one press reports the two, the
    // model's first.
    model->AddComponent<Character>()->Uid = 7;
    Ready();
    Tap(OnScreen({0, 1, 0}));
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("InputLuaManager.clickModel(7, false)",
                                             "InputLuaManager.clickModel(900000000000000001, false)"));

    // A button over the model's middle takes the press there.
    Image& button = *GameObject::Create("Button")->AddComponent<Image>();
    button.GetRectTransform()->SetParent(canvas->GetTransform(), false);
    button.GetRectTransform()->SetSizeDelta({6, 6});
    button.GetRectTransform()->SetPosition(Vector3(OnScreen({0, 1, 0})));
    button.GetGameObject()->AddComponent<LuaButton>();
    RunFrames(1);
    Tap(OnScreen({0, 1, 0}));
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());

    // A character that is not rendered is left out of the report, while the hero's own still
    // answers.
    model->GetComponent<Character>()->IsActiveRender = false;
    Tap(OnScreen({0, 0.3f, 0}));  // below the button, on the model's foot
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("InputLuaManager.clickModel(900000000000000001, false)"));
    Stage::Screenshot("camera-input-press");
}

TEST_F(PlayerInput, ThePressAfterATurningDragIsSwallowed) {
    Ready();
    // Stands in for a drag that has just turned the camera. The next press uses the flag up, so
    // the one after it is reported again.
    InputManager::m_isRotate = true;
    Tap(OnScreen({0, 1, 0}));
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());
    EXPECT_FALSE(InputManager::m_isRotate);
    Tap(OnScreen({0, 1, 0}));
    EXPECT_THAT(lua.TakeCalls(), testing::SizeIs(1));
}

TEST_F(PlayerInput, TheCameraBindsOnlyWhenThePlayerIsReady) {
    RunFrames(2);
    controller->CheckSetCamera(true);
    // Before the player is ready the call does nothing at all: no report and no object to look at.
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());
    EXPECT_FALSE(player->m_lookAtGO);
    PlayerController::HasReady = true;
    controller->CheckSetCamera(true);
    controller->CheckSetCamera(false);
    // Both values of the argument bind the camera, with one report for each call.
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("setInited()", "setInited()"));
    EXPECT_EQ(player->m_lookAtGO, hero);
    EXPECT_EQ(player->m_lookAtViewGO, model);
    EXPECT_EQ(player->m_CameraZoom, zoom);
    // The surface is looked up by name when the camera is bound, so renaming it hides it from the
    // next call, which then clears the old zoom instead of keeping it.
    zoom->GetGameObject()->SetName("ElsewhereZoom");
    controller->CheckSetCamera(false);
    EXPECT_FALSE(player->m_CameraZoom) << "without the surface the camera has no zoom";
    lua.TakeCalls();
    controller->PoolReset();
    EXPECT_FALSE(PlayerController::HasReady);
}

TEST_F(PlayerInput, ACasterThatComesAfterThePlayerStartedIsSwitchedThroughThePlayer) {
    RunFrames(1);
    EXPECT_FALSE(controller->SetUniqShadowPassEnable(true)) << "no caster yet";
    const Handle<GameObject> object = GameObject::Create("ShadowCaster");
    // Held inactive until its light and shadow map settings are in place, because activation is
    // when the caster looks for the player and marks him.
    object->SetActive(false);
    MWShadowCaster& caster = *object->AddComponent<MWShadowCaster>();
    caster.useOtherShadowMap = true;
    caster.Lit = GameObject::Create("Sun")->AddComponent<Light>();
    object->SetActive(true);
    // An assertion that ends the test, since the switching below goes through this mark.
    ASSERT_TRUE(hero->GetComponent<MWCharacterUniqueShadow>()) << "the caster marks the player it finds";

    EXPECT_TRUE(controller->SetUniqShadowPassEnable(true));
    // The switch works on the camera of the caster's object, which the test did not add itself.
    EXPECT_TRUE(object->GetComponent<Camera>()->IsActiveAndEnabled());
    controller->SetShadowTarget(hero);
    EXPECT_EQ(caster.TargetObject(), hero);
    EXPECT_TRUE(controller->SetUniqShadowPassEnable(false));
    EXPECT_FALSE(object->GetComponent<Camera>()->IsActiveAndEnabled());
}

TEST_F(PlayerInput, AimingStopsAtWallsButNotAtThePlayer) {
    Ready();
    PerfTuner::TpsHitLayerMask = Layers::GetMask({"Terrain", "Player"});
    const Vector3 eye = camera->GetTransform()->Position();
    const Vector3 toHero = (model->GetTransform()->Position() - eye).Normalized();
    model->SetTag("LocalPlayer");
    // The mask includes the player's layer, so it is the tag that lets the ray pass. With nothing
    // else in the way, the point at the full distance of 50 comes back.
    EXPECT_THAT(PlayerController::RaycastHitPoint(toHero, 50), IsNear(eye + toHero * 50, 1e-3f));
    model->SetTag("Untagged");
    // Without the tag the same ray ends on the model, which stands about 10 from the camera.
    EXPECT_LT(Vector3::Distance(PlayerController::RaycastHitPoint(toHero, 50), eye), 15);

    const Handle<GameObject> arm = GameObject::Create("Arm");
    const Handle<GameObject> muzzle = GameObject::Create("Muzzle");
    // Half a unit ahead of the arm, which sets the nearest distance that counts as in range.
    muzzle->GetTransform()->SetPosition({0, 0, 0.5f});
    controller->ArmIKPoint = arm->GetTransform();
    controller->MuzzlePoint = muzzle->GetTransform();
    EXPECT_TRUE(controller->IsInRange({0, 1, 10}));
    EXPECT_FALSE(controller->IsInRange({0, 1, -10}));   // behind the camera's forward
    EXPECT_FALSE(controller->IsInRange({0, 0, 0.2f}));  // nearer than the muzzle

    Vector3 direction = Vector3::Forward();
    // The direction is changed in place. No spread leaves it as it was, and 90 degrees about the
    // up axis turn it fully sideways, to either side.
    PlayerController::Diffuse(0, 0, direction, Vector3::Up(), Vector3::Right());
    EXPECT_THAT(direction, IsNear(Vector3::Forward()));
    PlayerController::Diffuse(90, 0, direction, Vector3::Up(), Vector3::Right());
    EXPECT_NEAR(std::abs(direction.x), 1, 1e-4);
}

TEST_F(PlayerInput, APreviewSurfaceTurnsItsOrbitCamera) {
    const Handle<GameObject> preview = GameObject::Create("Preview");
    const Handle<BaseCameraController> orbit = preview->AddComponent<BaseCameraController>();
    const Handle<ModelCameraZoom> surface = GameObject::Create("Surface")->AddComponent<ModelCameraZoom>();
    lua.SetGlobal("surface", surface);
    lua.SetGlobal("preview", preview);
    // One call links three things: it finds the orbit controller on the preview object, gives it
    // the hero to look at, and makes the surface its zoom.
    lua.Run("surface:SetCameraCtrlAndLookAt(preview, hero)");
    EXPECT_EQ(surface->CameraCtrl(), orbit);
    EXPECT_EQ(orbit->m_lookAtGO, hero);
    EXPECT_EQ(orbit->m_CameraZoom, Handle<BaseCameraZoom>(surface));
    RunFrames(1);
    const float yaw = orbit->ry;
    PointerEventData event;
    event.delta = {10, 0};
    surface->OnDrag(event);
    // The turn is eased over frames, so the yaw is read only after some have passed.
    RunFrames(30);
    EXPECT_GT(orbit->ry, yaw);
    EXPECT_TRUE(surface->isDrag);
    // The drag flag outlasts the drag itself and is cleared by the click.
    surface->OnPointerClick(event);
    EXPECT_FALSE(surface->isDrag);
}

TEST_F(PlayerInput, TwoFingersAloneNeverTurnTheCameraButAThirdDoes) {
    Ready();
    InputManager::EnableDrag = true;
    // Puts the fingers down at x = 60, to the right of the stick, moves only the first one by 25,
    // lifts them all and returns how far the camera turned once it has settled.
    const auto turnedBy = [this](std::initializer_list<int> fingers) {
        const float yaw = player->ry;
        for (const int finger : fingers) {
            TouchDown({60.f, 20.f + 20 * finger}, finger);
        }
        for (int step = 1; step <= 5; ++step) {
            TouchMove({60.f + 5 * step, 20.f + 20 * *fingers.begin()}, *fingers.begin());
        }
        for (const int finger : fingers) {
            TouchUp({85, 20.f + 20 * finger}, finger);
        }
        RunFrames(30);
        return player->ry - yaw;
    };
    EXPECT_NEAR(turnedBy({0, 1}), 0, 1e-3);
    EXPECT_FALSE(InputManager::m_isRotate);
    EXPECT_GT(turnedBy({0, 1, 2}), 1);
}

TEST_F(PlayerInput, ThePCTurnsByTheScaledMouseAndClicksWithEitherButton) {
    // Replaces the phone for the rest of the test, after the fixture has built the scene.
    const TestApplication desktop(RuntimePlatform::WindowsPlayer);
    Ready();
    const float yaw = player->ry;
    // Gives the mouse a known place before the button goes down, so the later moves are measured
    // from there.
    Input::Post(MouseMoveEvent{{50, 50}});
    RunFrames(1);
    InputManager::StartDrag();  // as the zoom surface does when pressed
    Input::Post(KeyEvent{KeyCode::Mouse0, true});
    RunFrames(1);
    Input::Post(MouseMoveEvent{{50.05f, 50}});  // 0.05 / 96 x 10 is not more than 0.01
    RunFrames(1);
    EXPECT_FALSE(InputManager::m_isRotate);
    Input::Post(MouseMoveEvent{{60, 50}});
    RunFrames(1);
    EXPECT_TRUE(InputManager::m_isRotate);
    // The small move below the limit was dropped, not saved up, which is why 9.95 and not 10
    // counts: 9.95 / 96 x 10 x 0.225 is about 0.233 degrees.
    Input::Post(KeyEvent{KeyCode::Mouse0, false});
    RunFrames(30);
    // The camera was made on a phone, so it keeps the phone's speed: 0.225 degrees for 10 / 96 x 10 of input.
    EXPECT_NEAR(player->ry, yaw + 0.225f * 9.95f / 96 * 10, 0.01f);

    // Left set, the flag would swallow the click that follows.
    InputManager::m_isRotate = false;
    lua.TakeCalls();
    Input::Post(MouseMoveEvent{OnScreen({0, 1, 0})});
    Input::Post(KeyEvent{KeyCode::Mouse1, true});
    RunFrames(1);
    Input::Post(KeyEvent{KeyCode::Mouse1, false});
    RunFrames(1);
    // The second value is true for this button, where a tap gives false.
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("InputLuaManager.clickModel(900000000000000001, true)"));
}

TEST_F(PlayerInput, ThePCMouseReportsTheGroundItHovers) {
    const TestApplication desktop(RuntimePlatform::WindowsPlayer);
    AddFloor(0, kTerrain);
    lua.Run("function InputLuaManager.onPCMouseMoveRayObj(at) Note('hover', at.y) end");
    Ready();
    // A point beside the hero, so that the ray meets the floor at height 0 and not the model.
    Input::Post(MouseMoveEvent{OnScreen({2, 0, 3})});
    RunFrames(1);
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("hover(0)"));
}

TEST_F(PlayerInput, TheMiddleOfTheScreenIsCheckedEveryThirdFrame) {
    const Handle<InputManager> input = FindObjectOfType<InputManager>();
    Image& surface = *GameObject::Create("Img_ZoomScene")->AddComponent<Image>();
    // Without a change of place the surface sits in the canvas's middle and covers the whole
    // screen.
    surface.GetRectTransform()->SetParent(canvas->GetTransform(), false);
    surface.GetRectTransform()->SetSizeDelta({kScreen, kScreen});
    input->checkMainUI = true;
    std::string seen;
    for (int frame = 0; frame < 6; ++frame) {
        RunFrames(1);
        seen += input->iMainUi ? '1' : '0';
    }
    // The first hit must fall on the third or sixth frame, index 2 or 5. Without a hit, find gives
    // npos, a multiple of 3, and the check fails as well.
    EXPECT_EQ(seen.find('1') % 3, 2u);
    // Between checks the last answer holds, so no 0 may follow the first 1.
    EXPECT_EQ(seen.substr(seen.find('1')), std::string("111111").substr(seen.find('1')));

    Image& button = *GameObject::Create("Button_Bag")->AddComponent<Image>();
    button.GetRectTransform()->SetParent(canvas->GetTransform(), false);
    button.GetRectTransform()->SetSizeDelta({10, 10});
    // Three frames contain one check, wherever the count stands. The button now covers the middle,
    // so the surface below it no longer counts.
    RunFrames(3);
    EXPECT_FALSE(input->iMainUi);
    button.SetName("GuideButton");  // ignored by the check
    RunFrames(3);
    EXPECT_TRUE(input->iMainUi);
}

TEST_F(PlayerInput, TheWindowCommandsBelongToTheWindowsClient) {
    // The fixture runs as a phone until the desktop is made below, and there the command raises an
    // error.
    EXPECT_THROW(lua.Run("BraskEngine.InputManager.ShowMaxWindow()"), std::exception);
    const TestApplication desktop(RuntimePlatform::WindowsPlayer);
    EXPECT_EQ(InputManager::GetForegroundWindow(), 0);  // no window when headless
    EXPECT_FALSE(InputManager::ShowWindow(1, InputManager::SW_SHOWMAXIMIZED));
    // With no window to restore, the command has to return quietly, as an error in the script
    // would throw and fail the test.
    lua.Run("BraskEngine.InputManager.ShowRestoreWindow()");
}

// Uses a bare scene instead of the fixture, which would add the event system that has to be absent
// here.
TEST(InputManager, WithoutAnEventSystemItDisablesItself) {
    const test::FreshScene fresh;
    LuaHost lua;
    const LogCapture log;
    const Handle<InputManager> input = GameObject::Create("Input")->AddComponent<InputManager>();
    FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(log.Contains("InputManager Init Failed"));
    // The manager switches itself off within its first frame, after logging the failure.
    EXPECT_FALSE(input->IsEnabled());
}

}  // namespace
}  // namespace test

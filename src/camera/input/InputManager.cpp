/*
 * Turns each frame's mouse, touch and Escape input into camera turns, clicks on characters and
 * calls into Lua. Update handles the exit key, then the terrain under the cursor on desktop, the
 * drag, the press and last the check of the screen centre. The drag has to come before the press,
 * because TurnCamera sets m_isRotate, which HandlePress tests and clears. The two GUI tests share
 * eventData and list and refill both before use. The window commands stand apart from the frame
 * work and are offered to scripts.
 */
#include "camera/input/InputManager.h"

#include <algorithm>
#include <cmath>

#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/PlayerCameraController.h"
#include "camera/input/InputLua.h"
#include "camera/input/Joystick.h"
#include "character/Character.h"
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "platform/NexoraManager.h"
#include "platform/channel/VQSDKManager.h"

using namespace engine;

namespace BraskEngine {
namespace {

constexpr float kGroundRayLength = 1000;
constexpr float kUnitRayLength = 100;
// A smaller change on an axis neither turns the camera nor sets m_isRotate, so jitter does not
// cost the player the next press. It is compared with raw pixels on phones and with the scaled
// share of the screen on desktop.
constexpr float kLeastTurn = 0.01f;
/// The only window handle there is: the game's own.
constexpr int64_t kOwnWindow = 1;
/// The centre check runs in one frame of this many.
constexpr int kCheckWaitFrames = 2;

void RequireWindowsClient() {
    if (Application::Platform() != RuntimePlatform::WindowsPlayer) {
        throw Error("The window commands come from user32.dll, which only the Windows client has.");
    }
}

}  // namespace

void InputManager::StartDrag() {
    EnableDrag = true;
    // The first turn is measured from here; without this it would include all the mouse travel
    // since the last drag.
    _lastMousePos = Input::MousePosition();
}

int64_t InputManager::GetForegroundWindow() {
    RequireWindowsClient();
    // 0 stands for no window in front. ShowWindow refuses that handle, so the three shortcuts
    // below do nothing while the game is out of focus.
    return Window::IsOpen() && Application::IsFocused() ? kOwnWindow : 0;
}

bool InputManager::ShowWindow(int64_t hWnd, int nCmdShow) {
    RequireWindowsClient();
    if (hWnd != kOwnWindow || !Window::IsOpen()) {
        return false;
    }
    switch (nCmdShow) {
        case SW_SHOWMAXIMIZED:
            Window::Maximize();
            return true;
        case SW_SHOWMINIMIZED:
            Window::Minimize();
            return true;
        case SW_SHOWRESTORE:
            Window::Restore();
            return true;
        default:
            return false;
    }
}

void InputManager::ShowMaxWindow() {
    ShowWindow(GetForegroundWindow(), SW_SHOWMAXIMIZED);
}

void InputManager::ShowMinWindow() {
    Log::Error("InputManager WindowMin");
    ShowWindow(GetForegroundWindow(), SW_SHOWMINIMIZED);
}

void InputManager::ShowRestoreWindow() {
    ShowWindow(GetForegroundWindow(), SW_SHOWRESTORE);
}

const LuaTable& InputManager::InputLuaManager() {
    return FindInputLuaManager(m_inputLuaManager);
}

void InputManager::Start() {
    EnableDrag = false;
    m_isRotate = false;
    InCloseUp = false;
    mES = EventSystem::Current();
    if (!mES) {
        Log::Error("InputManager Init Failed");
        // Without an event system neither GUI test could work, so the component switches itself
        // off before the rest is set up.
        SetEnabled(false);
        return;
    }
    eventData = std::make_shared<PointerEventData>();
    // The layer names are turned into a mask once, here. A mask of 0 makes RaycastCheck give up
    // before it casts.
    LayerMaskCount = Layers::GetMask(layerMask);
    m_isMobile = Application::IsMobilePlatform();
    checkPos = Vector2(static_cast<float>(Screen::Width() / 2), static_cast<float>(Screen::Height() / 2));
}

void InputManager::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // With the SDK in use its own exit call takes over and the rest of this frame's input is
        // dropped; otherwise the frame goes on after Exit.
        if (NexoraManager::Instance().isVQSDK) {
            VQSDKManager::getInstance().exitGame();
            return;
        }
        NexoraManager::Instance().Exit();
    }
    if (!Camera::Main()) {
        // No camera means nothing to turn or cast from, and the flag must not keep its value from
        // an earlier frame.
        iMainUi = false;
        return;
    }
    if (!m_isMobile) {
        CheckPosInTerrain();
    }
    Vector2 delta;
    if (FindDragDelta(delta)) {
        if (EnableDrag) {
            TurnCamera(delta);
        }
    } else if (const Handle<PlayerCameraController> camera = PlayerCameraController::Instance) {
        camera->ClearLockTargetOffset();
    }
    // A press that HandlePress turns down ends the frame here, so the centre check neither runs
    // nor counts that frame.
    if ((Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1)) && !HandlePress()) {
        return;
    }
    CheckMainUI();
}

bool InputManager::FindDragDelta(Vector2& delta) const {
    if (!m_isMobile) {
        // The zero is only a placeholder: on desktop a held left button is the drag, and
        // TurnCamera works out the distance from the mouse positions.
        delta = Vector2::Zero();
        return Input::GetMouseButton(0);
    }
    const std::vector<Touch>& touches = Input::Touches();
    const auto moved = [](const Touch& touch) { return touch.phase == TouchPhase::Moved; };
    const Handle<Joystick> stick = Joystick::Instance;
    std::vector<Touch>::const_iterator found = touches.end();
    if (stick && stick->IsJoyStickStart()) {
        // The stick's finger must not turn the camera as well, so a second finger is needed, and
        // the first other one that moved is taken.
        if (touches.size() >= 2) {
            const int stickFinger = stick->TouchID();
            found = std::ranges::find_if(
                touches, [&](const Touch& touch) { return touch.fingerId != stickFinger && moved(touch); });
        }
    } else if (!touches.empty() && touches.size() != 2) {
        // Without the stick exactly two fingers turn nothing; with one, or with three and more,
        // the first that moved counts.
        found = std::ranges::find_if(touches, moved);
    }
    // Fingers that rest without moving count as no drag, so Update then clears the camera's lock
    // target offset.
    if (found == touches.end()) {
        return false;
    }
    delta = found->deltaPosition;
    return true;
}

void InputManager::TurnCamera(Vector2 delta) {
    if (!m_isMobile) {
        const Vector3 mouse = Input::MousePosition();
        const Vector3 moved = mouse - _lastMousePos;
        // Stored even when there is no camera controller, so the turn does not jump by the missed
        // travel once one appears.
        _lastMousePos = mouse;
        // Taken as a share of the screen, so a drag across a tenth of the width gives 0.1 times
        // m_scale at any resolution.
        delta = {moved.x / static_cast<float>(Screen::Width()) * static_cast<float>(m_scale),
                 moved.y / static_cast<float>(Screen::Height()) * static_cast<float>(m_scale)};
    }
    const Handle<PlayerCameraController> camera = PlayerCameraController::Instance;
    if (!camera) {
        return;
    }
    // Phones give raw pixels here; the camera applies its own speeds.
    if (std::abs(delta.x) > kLeastTurn) {
        camera->ChangeRotateY(delta.x);
        m_isRotate = true;
    }
    if (std::abs(delta.y) > kLeastTurn) {
        camera->ChangeRotateX(-delta.y);
        m_isRotate = true;
    }
}

bool InputManager::HandlePress() {
    // A camera turn since the last press uses up this one: the flag is cleared and nothing is
    // picked, and the next press works again.
    if (m_isRotate) {
        m_isRotate = false;
        return false;
    }
    if (InCloseUp) {
        return false;
    }
    if (m_isMobile) {
        if (Input::TouchCount() != 1) {
            return false;
        }
        // Asking also clears the zoom's report.
        const Handle<PlayerCameraController> camera = PlayerCameraController::Instance;
        if (camera && camera->m_CameraZoom && camera->m_CameraZoom->CheckZoom()) {
            return false;
        }
    }
    // A GUI element under the pointer keeps the press from reaching the characters behind it.
    if (CheckGuiRaycastObjects()) {
        return false;
    }
    // When both buttons go down in the same frame, the press counts as a right click.
    RaycastCheck(Input::GetMouseButtonDown(1));
    return true;
}

void InputManager::CheckMainUI() {
    if (!checkMainUI) {
        return;
    }
    // Calls that find the counter at 0 or 1 only raise it; the third finds 2, resets it and does
    // the check. Until then iMainUi keeps its last result.
    if (waitFram < kCheckWaitFrames) {
        ++waitFram;
        return;
    }
    waitFram = 0;
    if (!eventData || !mES) {
        return;
    }
    if (InCloseUp) {
        iMainUi = false;
        return;
    }
    eventData->pressPosition = checkPos;
    eventData->position = checkPos;
    list.clear();
    mES->RaycastAll(*eventData, list);
    iMainUi = false;
    // The first hit whose name is not in IgnoreObjectNameLs decides alone. If nothing is hit, or
    // every hit is passed over, the flag stays false.
    for (const RaycastResult& hit : list) {
        if (!hit.gameObject ||
            std::ranges::find(IgnoreObjectNameLs, hit.gameObject->Name()) != IgnoreObjectNameLs.end()) {
            continue;
        }
        iMainUi = hit.gameObject->Name() == IgnoreObjectName;
        break;
    }
}

bool InputManager::CheckGuiRaycastObjects() {
    if (!eventData || !mES) {
        return false;
    }
    const Vector2 pointer = Input::MousePosition().XY();
    eventData->pressPosition = pointer;
    eventData->position = pointer;
    list.clear();
    mES->RaycastAll(*eventData, list);
    // One hit with another name is enough to block the press. Unlike the centre check, this one
    // does not consult IgnoreObjectNameLs, so objects named there block it too.
    return std::ranges::any_of(list, [this](const RaycastResult& hit) {
        return hit.gameObject && hit.gameObject->Name() != IgnoreObjectName;
    });
}

bool InputManager::CastFromMainCamera(float maxDistance, int mask, RaycastHit& hit) const {
    const Handle<Camera> camera = Camera::Main();
    // Without a main camera this is a miss, so callers need no test of their own and must not read
    // the hit after false.
    return camera && Physics::Raycast(camera->ScreenPointToRay(Input::MousePosition()), hit, maxDistance, mask);
}

void InputManager::RaycastCheck(bool isRightClick) {
    RaycastHit hit;
    if (LayerMaskCount == 0 || !CastFromMainCamera(kUnitRayLength, LayerMaskCount, hit) || !hit.collider) {
        return;
    }
    if (!m_luaFunc) {
        // Looked up at the first hit and kept, so later clicks skip the search through the Lua
        // table.
        m_luaFunc = InputLuaManager().GetFunction("clickModel");
    }
    // The search runs up the hierarchy, as the collider may sit on a child of the character. Each
    // character found that is shown and has a nonzero Uid is reported, so nested ones give several
    // calls.
    for (const Handle<Character> character : hit.collider->GetComponentsInParent<Character>()) {
        if (character && character->IsActiveRender && character->Uid != 0) {
            m_luaFunc.Call(ToText(character->Uid), isRightClick);
        }
    }
}

void InputManager::CheckPosInTerrain() {
    RaycastHit hit;
    // Runs every desktop frame with a main camera, button or not, so the script gets the ground
    // point under the cursor as it moves. Off the terrain there is no call.
    if (CastFromMainCamera(kGroundRayLength, Layers::GetMask({"Terrain"}), hit)) {
        InputLuaManager().GetFunction("onPCMouseMoveRayObj").Call(hit.point);
    }
}

void InputManager::CheckClickTerrain() {
    RaycastHit hit;
    if (CastFromMainCamera(kGroundRayLength, Layers::GetMask({"Terrain"}), hit)) {
        if (!m_luaOnClickMoveFunc) {
            m_luaOnClickMoveFunc = InputLuaManager().GetFunction("onClickMove");
        }
        m_luaOnClickMoveFunc.Call(hit.point);
    }
}

void InputManager::Describe(ClassBuilder<InputManager>& type) {
    using Self = InputManager;
    // Scripts get the finished mask in LayerMaskCount but not the layer names, which are saved
    // only; a script thus changes what can be clicked through the mask itself.
    type.Field("EnableDrag", &Self::EnableDrag, Scripted)
        .Field("m_isRotate", &Self::m_isRotate, Scripted)
        .Field("InCloseUp", &Self::InCloseUp, Scripted)
        .Field("LayerMaskCount", &Self::LayerMaskCount, Scripted)
        .Field("IgnoreObjectName", &Self::IgnoreObjectName, Saved)
        .Field("IgnoreObjectNameLs", &Self::IgnoreObjectNameLs, Saved)
        .Field("layerMask", &Self::layerMask, Saved)
        .Field("BrightnessTime", &Self::BrightnessTime, Saved | Scripted)
        .Field("BrightnessValue", &Self::BrightnessValue, Saved | Scripted)
        .Field("checkMainUI", &Self::checkMainUI, Scripted)
        .Field("iMainUi", &Self::iMainUi, Scripted)
        .Field("m_scale", &Self::m_scale, Saved | Scripted)
        .Property("InputLuaManager", &Self::InputLuaManager, Scripted)
        .Method("StartDrag", &Self::StartDrag, Scripted)
        .Method("GetForegroundWindow", &Self::GetForegroundWindow, Scripted)
        .Method("ShowWindow", &Self::ShowWindow, Scripted)
        .Method("ShowMaxWindow", &Self::ShowMaxWindow, Scripted)
        .Method("ShowMinWindow", &Self::ShowMinWindow, Scripted)
        .Method("ShowRestoreWindow", &Self::ShowRestoreWindow, Scripted);
}

}  // namespace BraskEngine

/*
 * Narrows the base zoom area to the game camera's rules before handing each gesture on to it.
 * Pointer events also switch the input manager's drag state, and the scroll methods pass through
 * only with a main camera and, as a rule, a joystick that is not held.
 */
#include "camera/controller/CameraZoom.h"

#include "camera/controller/PlayerCameraController.h"
#include "camera/input/InputManager.h"
#include "camera/input/Joystick.h"
#include "engine/graphics/Camera.h"

namespace BraskEngine {

using namespace engine;

void CameraZoom::Start() {
    m_isUpdateFog = true;
    BaseCameraZoom::Start();
}

Handle<Joystick> CameraZoom::GetJoystick() const {
    return Joystick::Instance;
}

// A missing joystick counts as not free, so touch zooming waits until one exists.
bool CameraZoom::JoystickFree() const {
    const Handle<Joystick> joystick = Joystick::Instance;
    return joystick && !joystick->IsJoyStickStart();
}

void CameraZoom::OnPointerDown(PointerEventData& event) {
    InputManager::StartDrag();
    BaseCameraZoom::OnPointerDown(event);
}

void CameraZoom::OnPointerUp(PointerEventData& event) {
    InputManager::EnableDrag = false;
    BaseCameraZoom::OnPointerUp(event);
}

void CameraZoom::OtherPlatFormScrollView() {
    // A held joystick also pauses an animated move.
    if (Camera::Main() && JoystickFree()) {
        BaseCameraZoom::OtherPlatFormScrollView();
    }
}

void CameraZoom::EditorScrollView() {
    // A scene walk needs no joystick here, unlike on the touch path.
    if (Camera::Main() && (isSceneWalk || JoystickFree())) {
        BaseCameraZoom::EditorScrollView();
    }
}

bool CameraZoom::CanNotZoom() {
    const Handle<PlayerCameraController> camera = PlayerCameraController::Instance;
    if (!camera) {
        return false;
    }
    if (!camera->is3D) {
        return true;
    }
    // In that mode CameraCollider places the camera by the zoom's base distance, so a changed
    // distance would not show.
    return camera->IsNearCamera();
}

void CameraZoom::Describe(ClassBuilder<CameraZoom>& type) {
    type.Method("OnPointerDown", &CameraZoom::OnPointerDown, Scripted)
        .Method("OnPointerUp", &CameraZoom::OnPointerUp, Scripted)
        .Property("m_Joystick", &CameraZoom::GetJoystick, Scripted);
}

}  // namespace BraskEngine

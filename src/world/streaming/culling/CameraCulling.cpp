/*
 * Counts frames up to `Interval`, then compares the camera's distance, and optionally its angle,
 * with the limits and switches the child through `Show`. The last state shown feeds back into the
 * next test as hysteresis.
 */
#include "world/streaming/culling/CameraCulling.h"

#include "camera/controller/PlayerCameraController.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void CameraCulling::Awake() {
    _myTransform = GetTransform();
    if (_myTransform->ChildCount() > 0) {
        _child = _myTransform->GetChild(0)->GetGameObject();
    }
}

void CameraCulling::Update() {
    if (_frameCounter < Interval) {
        ++_frameCounter;
    }
    const Handle<BraskEngine::PlayerCameraController> controller = BraskEngine::PlayerCameraController::Instance;
    const Handle<Camera> camera = controller ? controller->GetCamera() : nullptr;
    // Without a camera the counter stays at `Interval`, so the test runs in the first frame that
    // has one.
    if (_frameCounter != Interval || !camera) {
        return;
    }
    const Vector3 cameraPosition = camera->GetTransform()->Position();
    const Vector3 position = _myTransform->Position();
    const double d = Vector3::Distance(cameraPosition, position);
    // With `Distance` 10, a shown child hides at 10 or nearer, and a hidden one returns only
    // beyond 10.5.
    const double hysteresis = _isActive ? 0 : 0.5;
    if (d > Distance + hysteresis) {
        Show(true);
    } else if (!AngleLimit) {
        Show(false);
    } else {
        const Vector3 lookAt = controller->LookAtPos();
        const float angle = Vector3::Angle(cameraPosition - lookAt, position - lookAt);
        // With `Angle` 30, a shown child hides at 30 degrees or less and a hidden one returns
        // above 32.
        Show(!(angle <= Angle + (_isActive ? 0 : 2)));
    }
    _frameCounter = 0;
}

void CameraCulling::Show(bool state) {
    if (state == _isActive) {
        return;
    }
    if (_child) {
        _child->SetActive(state);
    }
    _isActive = state;
}

void CameraCulling::Describe(ClassBuilder<CameraCulling>& type) {
    type.Field("Interval", &CameraCulling::Interval, Saved)
        .Field("Distance", &CameraCulling::Distance, Saved)
        .Field("AngleLimit", &CameraCulling::AngleLimit, Saved)
        .Field("Angle", &CameraCulling::Angle, Saved);
}

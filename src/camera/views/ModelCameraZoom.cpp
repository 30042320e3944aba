/*
 * Passes drags on to the orbit camera controller: sideways movement turns it around Y, vertical
 * movement around X with the sign reversed. Drags are ignored while m_CameraCtrl is empty. The
 * drag flag stays set after the movement stops, until a click clears it.
 */
#include "camera/views/ModelCameraZoom.h"

#include <cmath>

#include "camera/controller/BaseCameraController.h"

using namespace engine;

namespace BraskEngine {
namespace {

constexpr float kLeastTurn = 0.01f;

}  // namespace

void ModelCameraZoom::SetCameraCtrlAndLookAt(Handle<GameObject> value, Handle<GameObject> obj) {
    const Handle<BaseCameraController> controller = value ? value->GetComponent<BaseCameraController>() : nullptr;
    if (!controller) {
        return;
    }
    controller->SetCameraZoom(this);
    controller->SetSelfGO(obj, nullptr, false);
}

void ModelCameraZoom::OnDrag(PointerEventData& event) {
    if (!m_CameraCtrl) {
        return;
    }
    isDrag = true;
    const Vector2 delta = event.delta;
    // Each axis has its own threshold, so a delta of (5, 0.005) turns around Y alone and tiny
    // jitter does not tilt the view.
    if (std::abs(delta.x) > kLeastTurn) {
        m_CameraCtrl->ChangeRotateY(delta.x);
    }
    if (std::abs(delta.y) > kLeastTurn) {
        m_CameraCtrl->ChangeRotateX(-delta.y);
    }
}

void ModelCameraZoom::OnPointerClick(PointerEventData& /*event*/) {
    isDrag = false;
}

void ModelCameraZoom::Describe(ClassBuilder<ModelCameraZoom>& type) {
    using Self = ModelCameraZoom;
    type.Field("isDrag", &Self::isDrag, Scripted)
        .Property("CameraCtrl", &Self::CameraCtrl, Scripted)
        .Method("SetCameraCtrlAndLookAt", &Self::SetCameraCtrlAndLookAt, Scripted)
        .Method("OnDrag", &Self::OnDrag, Scripted)
        .Method("OnPointerClick", &Self::OnPointerClick, Scripted);
}

}  // namespace BraskEngine

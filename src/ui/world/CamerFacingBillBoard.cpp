#include "ui/world/CamerFacingBillBoard.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

bool IsLive(const Handle<Camera>& camera) {
    return camera && camera->IsActiveAndEnabled();
}

}  // namespace

void CamerFacingBillBoard::Start() {
    if (!cameraToLookAt) {
        cameraToLookAt = Camera::Main();
    }
}

void CamerFacingBillBoard::LateUpdate() {
    // Outside drawing no camera is being rendered, so the main camera is the last choice.
    if (!IsLive(cameraToLookAt)) {
        cameraToLookAt = Camera::Main();
    }
    if (IsLive(cameraToLookAt)) {
        GetTransform()->LookAt(cameraToLookAt->GetTransform()->Position());
    }
}

void CamerFacingBillBoard::Describe(ClassBuilder<CamerFacingBillBoard>& type) {
    type.Field("cameraToLookAt", &CamerFacingBillBoard::cameraToLookAt, Saved);
}

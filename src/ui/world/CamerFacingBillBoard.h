#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

/// Turns its object towards the camera every late frame: its own camera, else the main one.
class CamerFacingBillBoard : public engine::Behaviour {
    BRASK_CLASS(CamerFacingBillBoard, engine::Behaviour)

public:
    engine::Handle<engine::Camera> cameraToLookAt;

protected:
    void Start() override;
    void LateUpdate() override;
};

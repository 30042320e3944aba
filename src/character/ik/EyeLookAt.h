#pragma once

#include "engine/scene/Behaviour.h"

/// Turns its own object to a target, and eases two mirrored eye bones after it by a fixed share each frame.
class EyeLookAt : public engine::Behaviour {
    BRASK_CLASS(EyeLookAt, engine::Behaviour)

public:
    engine::Handle<engine::Transform> leftEye;
    engine::Handle<engine::Transform> rightEye;
    engine::Handle<engine::Transform> target;

protected:
    void Update() override;
};

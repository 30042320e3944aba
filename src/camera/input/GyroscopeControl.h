#pragma once

#include "engine/scene/Behaviour.h"

/// Orbits its object around a target by the limited tilt of the phone. Scripts start and stop it.
class GyroscopeControl : public engine::Behaviour {
    BRASK_CLASS(GyroscopeControl, engine::Behaviour)

public:
    void PlayStart(engine::Handle<engine::Transform> target);
    void Close();

protected:
    void Update() override;
    void OnDisable() override { Close(); }

private:
    bool _isStart = false;
    engine::Handle<engine::Transform> _transform;  ///< The target.
};

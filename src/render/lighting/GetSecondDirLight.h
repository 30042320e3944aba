#pragma once

#include "engine/scene/Behaviour.h"

/// Publishes the directional light on its object to every shader as a second directional light, through global
/// values and the global keyword "_ADD_SECOND_DIRLIGHT", while it is enabled. With several enabled, the last one
/// updated in a frame wins, and disabling any of them turns the keyword off for all. Main thread only.
class GetSecondDirLight : public engine::Behaviour {
    BRASK_CLASS(GetSecondDirLight, engine::Behaviour)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

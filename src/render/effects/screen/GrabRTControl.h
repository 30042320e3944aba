#pragma once

#include "engine/scene/Behaviour.h"

/// On an effect that distorts what lies behind it: keeps the pipeline's copy of the picture before transparent
/// objects on while at least one of these is enabled.
class GrabRTControl : public engine::Behaviour {
    BRASK_CLASS(GrabRTControl, engine::Behaviour)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

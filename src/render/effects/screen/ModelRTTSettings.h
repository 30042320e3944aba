#pragma once

#include "engine/scene/Behaviour.h"

/// In model-view content: holds the engine's shadow distance at 35 while it is enabled, and then gives back the value
/// that it found.
class ModelRTTSettings : public engine::Behaviour {
    BRASK_CLASS(ModelRTTSettings, engine::Behaviour)

public:
    static constexpr float kShadowDistance = 35;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _shadowDistance = 0;
};

#pragma once

#include "engine/scene/Behaviour.h"

/// The tuning that the player camera's default track reads; the scene places it next to the player camera.
class PlayerCamearParameter : public engine::Behaviour {
    BRASK_CLASS(PlayerCamearParameter, engine::Behaviour)

public:
    /// The last one created.
    static inline engine::Handle<PlayerCamearParameter> Instance;

    float cameraSpeedTrack = 0.2f;
    bool isOld = false;  ///< The default track follows without smoothing; set while riding.

protected:
    void Awake() override;
    void OnDestroy() override;
};

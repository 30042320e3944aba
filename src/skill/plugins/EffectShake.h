#pragma once

#include "engine/scene/Behaviour.h"

namespace GameFramework::Battle::Core {

/// Schedules a shake event a while after its object is enabled; the game can mute it.
class EffectShake : public engine::Behaviour {
    BRASK_CLASS(EffectShake, engine::Behaviour)

public:
    float time = 0;  ///< Seconds from the enable to the event.
    int shakeType = 1;
    bool NoShake = false;

    void SetNoShake(bool noShake) { NoShake = noShake; }
    /// Checks that the shake is not muted and that a main camera is there; what a shake does is not defined here.
    void SendShakeEvent();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace GameFramework::Battle::Core

#pragma once

#include "engine/object/Handle.h"

namespace engine {
class Animator;
}

/// Moves one float parameter of an animator to a value, at an even pace. It idles once the animator is gone.
class AnimatorFloatTween {
public:
    void SetValue(float value, float duration);
    void Update(float deltaTime);

    int Id = 0;  ///< The hash of the parameter's name.
    engine::Handle<engine::Animator> Animator;

private:
    float _originValue = 0;
    float _targetValue = 0;
    float _duration = 0;
    float _timer = 0;
    bool _completed = false;
};

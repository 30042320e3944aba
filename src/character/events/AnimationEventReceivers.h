#pragma once

#include <string_view>

#include "character/mouth/MouthAnimation.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

namespace engine {
class Animator;
}

// Components whose methods are called by name from the events of clips.

/// Passes events on to the scripts' `bookAnimation.onEventFunction`.
class NormalAnimationEventTrigger : public engine::Behaviour {
    BRASK_CLASS(NormalAnimationEventTrigger, engine::Behaviour)

public:
    void OnEventFunction(int envetnType);

private:
    engine::LuaFunction EventAnimation;
};

/// Lets a clip show or hide its own object.
class AnimationEventHandler : public engine::Behaviour {
    BRASK_CLASS(AnimationEventHandler, engine::Behaviour)

public:
    void SetActive() { GetGameObject()->SetActive(true); }
    void SetDisable() { GetGameObject()->SetActive(false); }
};

/// Lets a clip of the body play a facial expression on the animator of the head.
class TAAnimationEventPlayExpression : public engine::Behaviour {
    BRASK_CLASS(TAAnimationEventPlayExpression, engine::Behaviour)

public:
    /// Takes the first animator with "head" in its name.
    void SetAnimator();
    /// Plays that state of the layer "face" from its start.
    void BoBiaoQing(std::string_view animationName);

    engine::Handle<engine::Animator> headAnimator;
    engine::Handle<MouthAnimation> mouthAnimation;
};

#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class Animator;
}

namespace CharacterCustomize {

/// Plays the face editor's motions on the head and outfit animators. Every head controller has a boolean "NoEyeBlink"
/// that stops eye blinking and jitter.
class PlayAnimation {
    BRASK_CLASS(PlayAnimation)

public:
    /// Both leave an animator that is missing, inactive or disabled as it is.
    static void DisableEyeJiter(engine::Handle<engine::Animator> animator);
    static void EnableEyeJiter(engine::Handle<engine::Animator> animator);

    static const int disableEyeJiterBool;
};

}  // namespace CharacterCustomize

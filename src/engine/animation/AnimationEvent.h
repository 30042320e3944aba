#pragma once

#include <string>

#include "engine/animation/AnimatorInfo.h"

namespace engine {

class GameObject;

/// A call that a clip makes as it passes a time.
struct AnimationEvent {
    BRASK_RECORD(AnimationEvent)

    float time = 0;  ///< Seconds.
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;

    /// Who fired it, in the copy that a receiver gets. The clip player has no state to tell of.
    AnimatorClipInfo animatorClipInfo;
    AnimatorStateInfo animatorStateInfo;

    /// Calls the described method of that name on each of the object's components. The method takes nothing, the
    /// parameter of its type, or the whole event. Errors are logged.
    void SendTo(GameObject& receiver) const;
};

}  // namespace engine

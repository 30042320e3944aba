#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

// The records of a controller, as docs/animation.md gives them. What follows a blank line in each is filled in by
// `AnimatorGraph::Link`.

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerParameter {
    BRASK_RECORD(AnimatorControllerParameter)

    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    int nameHash = 0;
};

struct AnimatorCondition {
    BRASK_RECORD(AnimatorCondition)

    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    int parameterIndex = 0;
};

struct AnimatorStateTransition {
    BRASK_RECORD(AnimatorStateTransition)

    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1;  ///< In lengths of the state that is left. Negative for none.
    float duration = 0;
    bool fixedDuration = true;  ///< The duration is in seconds, not in lengths of the state that is left.
    float offset = 0;           ///< In lengths of the state that is entered.
    bool toSelf = false;        ///< One from any state may restart its own destination.

    int stateIndex = 0;
};

struct BlendTreeMotion {
    BRASK_RECORD(BlendTreeMotion)

    float threshold = 0;
    Handle<AnimationClip> clip;

    int clipIndex = 0;  ///< In `AnimatorGraph::clips`.
};

struct AnimatorState {
    BRASK_RECORD(AnimatorState)

    std::string name;
    Handle<AnimationClip> clip;
    std::string blendParameter;
    std::vector<BlendTreeMotion> blendTree;  ///< Once linked: in order, and a lone `clip` is its only entry.
    float speed = 1;
    std::string speedParameter;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;

    int nameHash = 0;
    int fullPathHash = 0;
    int blendParameterIndex = -1;
    int speedParameterIndex = -1;
};

/// The objects that a layer may change. A path stands for its object and all below it, and the longest one decides.
struct AnimatorMask {
    BRASK_RECORD(AnimatorMask)

    std::vector<std::string> include;  ///< Empty for everything.
    std::vector<std::string> exclude;

    bool IsEmpty() const { return include.empty() && exclude.empty(); }
    bool Covers(std::string_view path) const;
};

struct AnimatorLayer {
    BRASK_RECORD(AnimatorLayer)

    std::string name = "Base Layer";
    float weight = 1;
    AnimatorMask mask;
    bool ikPass = false;
    std::vector<AnimatorState> states;  ///< The layer starts in the first.
    std::vector<AnimatorStateTransition> anyStateTransitions;

    /// By short name or full path; -1 when there is none.
    int FindState(AnimatorKey state) const;
};

/// A controller's content. Once linked it is never changed, and all its animators share it.
struct AnimatorGraph {
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorLayer> layers;

    std::vector<Handle<AnimationClip>> clips;  ///< Each once, in the order of the states.

    /// Turns names into indices. Throws when one is unknown or is given twice.
    void Link();
    /// -1 when there is none.
    int FindParameter(AnimatorKey parameter) const;
};

}  // namespace engine

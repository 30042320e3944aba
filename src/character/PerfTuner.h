#pragma once

#include <unordered_map>

#include "engine/object/Object.h"

class AnimatorTransition;
class AnimatorTransitionStore;

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

/// The scripts' gameplay facade, as far as characters need it. Higher folders add to it with `Extend`.
class PerfTuner {
    BRASK_CLASS(PerfTuner)

public:
    /// The layers that block walking and climbing.
    static inline int ObstacleMask = 0;

    /// Switches to a state over `fadeValue` seconds; for NaN, as the animator's `AnimatorTransition` has it. Layer -1
    /// is the first that has the state.
    static void CrossFade(engine::Handle<engine::Animator> animator, int nameHash, float speed, int layer,
                          float fadeValue);
    static void CacheTransition(AnimatorTransition& transitionComponent);
    static void SetTransitionAsset(engine::GameObject& go, engine::Handle<AnimatorTransitionStore> transitionStore);
    /// Sends every layer to its idle state, and every parameter to its default.
    static void ResetAnimator(engine::Handle<engine::Animator> animator);

private:
    static bool TryStoredTransition(engine::Animator& animator, int nameHash, int layer);

    /// The state that each animator was last switched to.
    static inline std::unordered_map<engine::Handle<engine::Animator>, int> PreStateDic;
    static inline std::unordered_map<engine::Handle<engine::Animator>, engine::Handle<AnimatorTransition>>
        TransitionDict;
};

#pragma once

#include "character/states/TRStateBehaviour.h"

class ActionListener;
class AnimatorHumanBoneLock;

/// Reports the end of its state to the model's `ActionListener`, once: at `NormalizedTime` if so asked, or else when
/// the state is left. It also starts and ends the lock of the hips.
class ExitState : public TRStateBehaviour {
    BRASK_CLASS(ExitState, TRStateBehaviour)

public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnDisable() override { PoolReset(); }
    void PoolReset() override;

    bool UseNormalizedTime = false;
    float NormalizedTime = 1;

private:
    bool _hasExited = false;
    engine::Handle<ActionListener> _actionListener;
    engine::Handle<AnimatorHumanBoneLock> _animatorHumanBoneLock;
};

/*
 * Tells the model's ActionListener that an animation has ended, and tells the bone lock when the
 * state starts and ends. _hasExited is the latch shared by update and exit: whichever reports
 * first sets it, and the next entry clears it. The component handles are found on entry and kept
 * until PoolReset.
 */
#include "character/states/ExitState.h"

#include "character/events/ActionListener.h"
#include "character/ik/AnimatorHumanBoneLock.h"
#include "engine/animation/Animator.h"

using namespace engine;

void ExitState::OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
    if (!_actionListener) {
        _actionListener = animator.GetComponent<ActionListener>();
    }
    if (!_animatorHumanBoneLock) {
        _animatorHumanBoneLock = animator.GetComponent<AnimatorHumanBoneLock>();
    }
    if (_animatorHumanBoneLock) {
        _animatorHumanBoneLock->EnterUpperStateName(state, layer);
    }
    _hasExited = false;
}

void ExitState::OnStateUpdate(Animator&, const AnimatorStateInfo& state, int layer) {
    // With NormalizedTime 0.9 and updates at 0.85 and 0.93, the report goes out at 0.93.
    if (_hasExited || !UseNormalizedTime || state.normalizedTime < NormalizedTime) {
        return;
    }
    _hasExited = true;
    if (_actionListener) {
        _actionListener->OnAnimationEnd(state.shortNameHash, layer);
    }
}

void ExitState::OnStateExit(Animator&, const AnimatorStateInfo& state, int layer) {
    if (_hasExited || !_actionListener) {
        return;
    }
    // Set before the listener is called, so that a call back into this state during the report
    // finds it already made.
    _hasExited = true;
    _actionListener->OnAnimationEnd(state.shortNameHash, layer);
    if (_animatorHumanBoneLock) {
        _animatorHumanBoneLock->ExitUpperStateName(state, layer);
    }
}

// Dropping the handles makes the next entry look the components up again on its own animator.
void ExitState::PoolReset() {
    _hasExited = false;
    _actionListener = nullptr;
    _animatorHumanBoneLock = nullptr;
}

void ExitState::Describe(ClassBuilder<ExitState>& type) {
    type.Field("UseNormalizedTime", &ExitState::UseNormalizedTime, Saved)
        .Field("NormalizedTime", &ExitState::NormalizedTime, Saved);
}

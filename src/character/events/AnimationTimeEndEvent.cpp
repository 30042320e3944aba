/*
 * Polls the animator's layers every frame and tells the ActionListener beside it when a state has
 * played to 0.99 of its length or has been replaced by another.
 */
#include "character/events/AnimationTimeEndEvent.h"

#include "character/events/ActionListener.h"
#include "engine/animation/Animator.h"

using namespace engine;

namespace {

constexpr float kEndTime = 0.99f;

}  // namespace

void AnimationTimeEndEvent::Start() {
    _animator = GetComponent<Animator>();
    // The layers are counted once; without an animator the list is empty and Update does nothing.
    _list.resize(_animator ? _animator->LayerCount() : 0);
}

void AnimationTimeEndEvent::Update() {
    for (int layer = 0; layer < std::ssize(_list); ++layer) {
        LayerCheck(layer);
    }
}

void AnimationTimeEndEvent::LayerCheck(int layer) {
    if (!_animator || layer < 0 || layer >= std::ssize(_list)) {
        return;
    }
    const AnimatorStateInfo state = _animator->GetCurrentAnimatorStateInfo(layer);
    const AnimatorData fresh = {.animationHash = state.shortNameHash, .isNotNull = true};
    AnimatorData& record = _list[layer];
    if (!record.isNotNull) {
        record = fresh;
    }
    // The record is brought up to date before the report, so that a script's error cannot repeat it every frame.
    if (record.animationHash != state.shortNameHash) {
        // The exchange stores the new state and yields the old record, so the hash reported is
        // that of the state just left.
        SendEvent(layer, std::exchange(record, fresh).animationHash);
    } else if (!record.isEnd && state.normalizedTime >= kEndTime) {
        record.isEnd = true;
        record.time = state.normalizedTime;
        SendEvent(layer, state.shortNameHash);
    } else if (record.time > state.normalizedTime) {
        // Re-arms the report when a state restarts. Reported at 0.995, it stays silent at 1.4, is
        // re-armed at 0.1 and reports again from 0.99.
        record.isEnd = false;
    }
}

void AnimationTimeEndEvent::SendEvent(int layer, int anmationHash) {
    if (!_actionListener) {
        _actionListener = GetComponent<ActionListener>();
    }
    if (_actionListener) {
        _actionListener->OnAnimtionTimeEnd(anmationHash, layer);
    }
}

void AnimationTimeEndEvent::Describe(ClassBuilder<AnimationTimeEndEvent>&) {}

#include "character/AnimatorFloatTween.h"

#include "engine/animation/Animator.h"

void AnimatorFloatTween::SetValue(float value, float duration) {
    _originValue = Animator->GetFloat(Id);
    _targetValue = value;
    _duration = duration;
    _timer = 0;
    _completed = false;
}

void AnimatorFloatTween::Update(float deltaTime) {
    if (_completed || !Animator) {
        return;
    }
    _timer += deltaTime;
    // A duration below zero counts as none: divided through, it would ease away from the target for ever.
    const float progress = _duration > 0 ? _timer / _duration : 1;
    _completed = progress >= 1;
    Animator->SetFloat(Id, engine::Mathf::Lerp(_originValue, _targetValue, progress));
}

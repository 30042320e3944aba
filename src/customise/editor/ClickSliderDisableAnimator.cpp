/*
 * Switches an animator off in every frame in which this slider is held, and schedules its return
 * when the left mouse button is released. The pointer events only set a flag; Update does the
 * switching.
 */
#include "customise/editor/ClickSliderDisableAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/device/Input.h"

namespace CharacterCustomize {

using namespace engine;

void ClickSliderDisableAnimator::Init(Handle<Animator> model) {
    animator = model;
}

void ClickSliderDisableAnimator::EnableAnimator() {
    if (animator) {
        animator->SetEnabled(true);
    }
}

void ClickSliderDisableAnimator::OnPointerDown(PointerEventData& /*event*/) {
    _isPress = true;
}

void ClickSliderDisableAnimator::OnPointerUp(PointerEventData& /*event*/) {
    _isPress = false;
}

// Without an animator neither the hold nor the resume takes place. If the slider is pressed again
// before a scheduled resume fires, the next Update switches the animator off again, because the
// flag is still set.
void ClickSliderDisableAnimator::Update() {
    if (!animator) {
        return;
    }
    if (_isPress) {
        animator->SetEnabled(false);
    }
    if (Input::GetMouseButtonUp(0)) {
        // The method is named by a string, so renaming EnableAnimator means changing this text
        // too.
        Invoke("EnableAnimator", kResumeSeconds);
    }
}

void ClickSliderDisableAnimator::Describe(ClassBuilder<ClickSliderDisableAnimator>& type) {
    type.Field("animator", &ClickSliderDisableAnimator::animator, Saved | Scripted)
        .Field("_isPress", &ClickSliderDisableAnimator::_isPress, Scripted)
        .Method("Init", &ClickSliderDisableAnimator::Init, Scripted)
        .Method("EnableAnimator", &ClickSliderDisableAnimator::EnableAnimator, Scripted)
        .Method("OnPointerDown", &ClickSliderDisableAnimator::OnPointerDown, Scripted)
        .Method("OnPointerUp", &ClickSliderDisableAnimator::OnPointerUp, Scripted);
}

}  // namespace CharacterCustomize

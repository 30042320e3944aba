/*
 * Keeps an effect object hidden until a click that the button would accept, and hides it again on
 * disable.
 */
#include "ui/tweens/ButtonEffect.h"

#include "engine/canvas/controls/Button.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void ButtonEffect::Awake() {
    if (EffectObject) {
        EffectObject->SetActive(false);
    }
    btn = GetComponent<Button>();
}

void ButtonEffect::OnDisable() {
    if (EffectObject) {
        EffectObject->SetActive(false);
    }
}

void ButtonEffect::OnPointerClick(PointerEventData& /*event*/) {
    // Without a Button on the object, each click counts.
    const bool isClickable = !btn || (btn->IsActiveAndEnabled() && btn->IsInteractable());
    if (isClickable && EffectObject) {
        // An effect still active from the last click has to go off before it can be enabled anew.
        EffectObject->SetActive(false);
        EffectObject->SetActive(true);
    }
}

void ButtonEffect::Describe(ClassBuilder<ButtonEffect>& type) {
    type.Field("EffectObject", &ButtonEffect::EffectObject, Saved);
}

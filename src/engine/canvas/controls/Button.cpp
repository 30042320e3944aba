/*
 * Raises one event from two inputs: a click has to pass Accepts, which sees the pointer event,
 * while a submit needs only IsUsable.
 */
#include "engine/canvas/controls/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& event) {
    if (Accepts(event)) {
        onClick();
    }
}

void Button::OnSubmit(BaseEventData& /*event*/) {
    if (IsUsable()) {
        onClick();
    }
}

void Button::Describe(ClassBuilder<Button>& type) {
    type.Field("onClick", &Button::onClick, Scripted).Method("OnPointerClick", &Button::OnPointerClick, Scripted);
}

}  // namespace engine

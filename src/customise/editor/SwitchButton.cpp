/*
 * Answers a click by swapping the active states of two objects, with one event raised on either
 * side of the swap.
 */
#include "customise/editor/SwitchButton.h"

#include "engine/scene/GameObject.h"

namespace CharacterCustomize {

using namespace engine;

void SwitchButton::OnPointerClick(PointerEventData& /*event*/) {
    if (!closeObj || !openObj) {
        return;
    }
    // Listeners called here still find both objects as they were before the press.
    if (isEventFirst) {
        onTabSelected();
    }
    // Hiding comes first, so one object set in both fields ends up shown.
    closeObj->SetActive(false);
    openObj->SetActive(true);
    if (!isEventFirst) {
        onTabSelected();
    }
}

void SwitchButton::Describe(ClassBuilder<SwitchButton>& type) {
    type.Field("closeObj", &SwitchButton::closeObj, Saved | Scripted)
        .Field("openObj", &SwitchButton::openObj, Saved | Scripted)
        .Field("onTabSelected", &SwitchButton::onTabSelected, Scripted)
        .Field("isEventFirst", &SwitchButton::isEventFirst, Saved | Scripted);
}

}  // namespace CharacterCustomize

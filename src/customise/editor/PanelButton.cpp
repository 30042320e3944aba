/*
 * Keeps one flag for whether the pointer is off the button: the pointer events set it, and Update
 * reads it to hide the panel on a left press elsewhere.
 */
#include "customise/editor/PanelButton.h"

#include "engine/device/Input.h"
#include "engine/scene/GameObject.h"

namespace CharacterCustomize {

using namespace engine;

void PanelButton::Start() {
    _isExit = true;
}

void PanelButton::OnPointerEnter(PointerEventData& /*event*/) {
    _isExit = false;
}

void PanelButton::OnPointerExit(PointerEventData& /*event*/) {
    _isExit = true;
}

void PanelButton::OnPointerClick(PointerEventData& /*event*/) {
    // A click marks the pointer as inside even if no enter event came first, so Update does not
    // hide the panel just opened.
    _isExit = false;
    if (panel) {
        panel->SetActive(true);
    }
}

void PanelButton::Update() {
    if (panel && _isExit && Input::GetMouseButton(0)) {
        panel->SetActive(false);
    }
}

void PanelButton::Describe(ClassBuilder<PanelButton>& type) {
    type.Field("_isExit", &PanelButton::_isExit, Saved)
        .Field("panel", &PanelButton::panel, Saved | Scripted)
        .Method("OnPointerClick", &PanelButton::OnPointerClick, Scripted)
        .Method("OnPointerEnter", &PanelButton::OnPointerEnter, Scripted)
        .Method("OnPointerExit", &PanelButton::OnPointerExit, Scripted);
}

}  // namespace CharacterCustomize

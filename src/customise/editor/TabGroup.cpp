/*
 * Implements a tab strip in which the buttons report to a shared group and the group decides what
 * is shown. Init registers a button and its content; a click then goes to TabGroup::OnTabSelected,
 * which notifies the old button, repaints the strip, swaps the contents and finally notifies the
 * new button. The group's selectTab is the one record of the current choice, and ResetTabs relies
 * on it.
 */
#include "customise/editor/TabGroup.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

void TabButton::Init() {
    _background = GetGameObject()->GetComponent<Image>();
    if (_background) {
        // A copy taken at this moment; later calls to SetBackgroundColor do not change it.
        _backgroundColor = _background->GetColor();
    }
    if (!tabGroup) {
        throw std::logic_error("TabButton.Init: the button " + GetGameObject()->Name() + " has no tab group");
    }
    tabGroup->Subscribe(this, contentObj);
}

void TabButton::Select() {
    onTabSelected();
}

void TabButton::Deselect() {
    onTabDeselceted();
}

void TabButton::OnPointerClick(PointerEventData& /*event*/) {
    if (tabGroup) {
        tabGroup->OnTabSelected(this);
    }
}

// Without an image the answer is white, the same colour that ResetTabs gives to unselected
// buttons.
Color TabButton::backgroundColor() const {
    return _background ? _background->GetColor() : Color::White();
}

void TabButton::SetBackgroundColor(Color color) {
    if (_background) {
        _background->SetColor(color);
    }
}

// Does not look for duplicates: a button that subscribes twice is listed twice, and so is its
// content.
void TabGroup::Subscribe(Handle<TabButton> button, Handle<GameObject> content) {
    _tabButtons.push_back(button);
    if (content) {
        _objectsToSwap.push_back(content);
    }
}

void TabGroup::OnTabSelected(Handle<TabButton> button) {
    if (!button) {
        return;
    }
    // Empty until the first selection. Clicking the selected tab again raises its deselect event
    // and then its select event.
    if (selectTab) {
        selectTab->Deselect();
    }
    // Must be set before ResetTabs, which spares the button held here.
    selectTab = button;
    ResetTabs();
    button->SetBackgroundColor(Color::Red());
    // Sibling index 2 shows entry 2 and hides the others; an index past the end of the list hides
    // them all.
    const int index = button->GetTransform()->GetSiblingIndex();
    for (int j = 0; j < static_cast<int>(_objectsToSwap.size()); ++j) {
        if (_objectsToSwap[j]) {
            _objectsToSwap[j]->SetActive(j == index);
        }
    }
    // Runs last, so handlers of the event find the colours and contents already switched.
    button->Select();
}

void TabGroup::ResetTabs() {
    for (const Handle<TabButton>& button : _tabButtons) {
        if (button && button != selectTab) {
            button->SetBackgroundColor(Color::White());
        }
    }
}

void TabButton::Describe(ClassBuilder<TabButton>& type) {
    type.Field("tabGroup", &TabButton::tabGroup, Saved | Scripted)
        .Field("contentObj", &TabButton::contentObj, Saved | Scripted)
        .Field("_background", &TabButton::_background, Saved)
        .Field("_obj", &TabButton::_obj, Saved)
        .Field("_backgroundColor", &TabButton::_backgroundColor, Saved)
        .Field("onTabSelected", &TabButton::onTabSelected, Scripted)
        .Field("onTabDeselceted", &TabButton::onTabDeselceted, Scripted)
        .Property("background", &TabButton::background, &TabButton::SetBackground, Scripted)
        .Property("backgroundColor", &TabButton::backgroundColor, &TabButton::SetBackgroundColor, Scripted)
        .Method("Init", &TabButton::Init, Scripted)
        .Method("Select", &TabButton::Select, Scripted)
        .Method("Deselect", &TabButton::Deselect, Scripted)
        .Method("OnPointerClick", &TabButton::OnPointerClick, Scripted);
}

void TabGroup::Describe(ClassBuilder<TabGroup>& type) {
    type.Field("_tabButtons", &TabGroup::_tabButtons, Saved)
        .Field("selectTab", &TabGroup::selectTab, Saved | Scripted)
        .Field("_objectsToSwap", &TabGroup::_objectsToSwap, Saved)
        .Method("Subscribe", &TabGroup::Subscribe, Scripted)
        .Method("OnTabSelected", &TabGroup::OnTabSelected, Scripted)
        .Method("ResetTabs", &TabGroup::ResetTabs, Scripted);
}

}  // namespace CharacterCustomize

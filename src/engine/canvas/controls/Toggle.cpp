/*
 * Flips an on/off value by click or submit and fades a mark to show it. `Switch` refuses changes
 * that the group forbids, and `Force` carries out the rest: it stores the value, shows the mark,
 * switches the group's others off and then notifies. A toggle is listed in its group only from
 * enabling to disabling.
 */
#include "engine/canvas/controls/Toggle.h"

#include "engine/canvas/controls/ToggleGroup.h"
#include "engine/canvas/graphics/Graphic.h"

namespace engine {
namespace {

constexpr float kFadeSeconds = 0.1f;

}  // namespace

// Leaves first, because `LeaveGroup` works on the stored group. While inactive, only the handle is
// stored, and `OnEnable` joins later.
void Toggle::SetGroup(Handle<ToggleGroup> group) {
    LeaveGroup();
    m_group = group;
    JoinGroup();
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (Accepts(event)) {
        SetIsOn(!m_isOn);
    }
}

void Toggle::OnSubmit(BaseEventData& /*event*/) {
    if (IsUsable()) {
        SetIsOn(!m_isOn);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark(true);
    JoinGroup();
}

void Toggle::OnDisable() {
    LeaveGroup();
    Selectable::OnDisable();
}

void Toggle::Switch(bool isOn, bool notify) {
    // The group's one active toggle can't be switched off unless the group allows it; the call
    // then changes and reports nothing.
    const bool mustStayOn = m_isOn && IsGrouped() && !m_group->allowSwitchOff && m_group->ActiveToggles().size() == 1;
    if (isOn != m_isOn && !mustStayOn) {
        Force(isOn, notify);
    }
}

void Toggle::Force(bool isOn, bool notify) {
    m_isOn = isOn;
    ShowMark(toggleTransition == ToggleTransition::None);
    if (isOn && IsGrouped()) {
        m_group->SwitchOffAllBut(*this, notify);
    }
    // A listener of the others may have switched it back, and that has been reported.
    if (notify && m_isOn == isOn) {
        onValueChanged(isOn);
    }
}

bool Toggle::IsGrouped() const {
    return IsActive() && m_group && m_group->IsEnabled();
}

// Adds without looking for a duplicate, so a toggle must have left before it joins again. One that
// is already on when it joins switches the others off, and they notify.
void Toggle::JoinGroup() {
    if (m_group && IsActive()) {
        m_group->m_toggles.push_back(this);
    }
    if (m_isOn && IsGrouped()) {
        m_group->SwitchOffAllBut(*this, true);
    }
}

void Toggle::LeaveGroup() {
    if (m_group) {
        std::erase(m_group->m_toggles, this);
    }
}

void Toggle::ShowMark(bool atOnce) {
    if (graphic) {
        graphic->CrossFadeAlpha(m_isOn ? 1 : 0, atOnce ? 0 : kFadeSeconds, true);
    }
}

void Toggle::Describe(ClassBuilder<Toggle>& type) {
    BRASK_ENUM(ToggleTransition, None, Fade);
    // Scripts set `isOn` through the setter, while saving uses the bare field, so loading neither
    // notifies nor touches the group.
    type.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn, Scripted)
        .Field("isOn", &Toggle::m_isOn, Saved)
        .Property("group", &Toggle::Group, &Toggle::SetGroup, Saved | Scripted)
        .Field("graphic", &Toggle::graphic, Saved | Scripted)
        .Field("toggleTransition", &Toggle::toggleTransition, Saved | Scripted)
        .Field("onValueChanged", &Toggle::onValueChanged, Scripted)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify, Scripted)
        .Method("OnPointerClick", &Toggle::OnPointerClick, Scripted);
}

}  // namespace engine

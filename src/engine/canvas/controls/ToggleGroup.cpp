/*
 * Joining and leaving are handed to the toggle's own SetGroup, while switching off works through a
 * snapshot from ActiveToggles. The snapshot matters because a switched toggle may notify
 * listeners, which may switch other toggles before the walk is over.
 */
#include "engine/canvas/controls/ToggleGroup.h"

#include "engine/canvas/controls/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    toggle.SetGroup(this);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    if (toggle.Group() == this) {
        toggle.SetGroup(nullptr);
    }
}

std::vector<Handle<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Handle<Toggle>> toggles = m_toggles;
    std::erase_if(toggles, [](const Toggle* toggle) { return !toggle || !toggle->IsOn(); });
    return toggles;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (const Handle<Toggle> toggle : ActiveToggles()) {
        if (toggle && toggle->IsOn()) {
            toggle->Force(false, notify);
        }
    }
}

void ToggleGroup::SwitchOffAllBut(const Toggle& chosen, bool notify) {
    for (const Handle<Toggle> toggle : ActiveToggles()) {
        // Tested afresh for each toggle, as a listener called by an earlier one may have switched
        // `chosen` off. The rest then stay as they are, so that the group does not lose them too.
        if (toggle && toggle != &chosen && chosen.IsOn()) {
            toggle->Switch(false, notify);
        }
    }
}

void ToggleGroup::Describe(ClassBuilder<ToggleGroup>& type) {
    using Self = ToggleGroup;
    type.Field("allowSwitchOff", &Self::allowSwitchOff, Saved | Scripted)
        .Method("RegisterToggle", &Self::RegisterToggle, Scripted)
        .Method("UnregisterToggle", &Self::UnregisterToggle, Scripted)
        .Method("ActiveToggles", &Self::ActiveToggles, Scripted)
        .Method("AnyTogglesOn", &Self::AnyTogglesOn, Scripted)
        .Method("SetAllTogglesOff", &Self::SetAllTogglesOff, Scripted)
        .Defaults({true});
}

}  // namespace engine

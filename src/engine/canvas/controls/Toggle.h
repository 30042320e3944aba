#pragma once

#include "engine/canvas/controls/Selectable.h"
#include "engine/object/Event.h"

namespace engine {

class ToggleGroup;

/// A switch that a click flips. Its graphic is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    BRASK_CLASS(Toggle, Selectable)

public:
    enum class ToggleTransition { None, Fade };

    bool IsOn() const { return m_isOn; }
    /// On a change, the others of its group go off first and then its own event is raised, all inside the call.
    /// The last one that is on stays on, unless its group allows switching off.
    void SetIsOn(bool isOn) { Switch(isOn, true); }
    void SetIsOnWithoutNotify(bool isOn) { Switch(isOn, false); }

    Handle<ToggleGroup> Group() const { return m_group; }
    void SetGroup(Handle<ToggleGroup> group);

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData& event) override;

    Handle<Graphic> graphic;  ///< The check mark.
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    /// Listeners may switch this toggle and others.
    Event<bool> onValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Switch(bool isOn, bool notify);
    /// Whatever the group allows.
    void Force(bool isOn, bool notify);
    bool IsGrouped() const;
    void JoinGroup();
    void LeaveGroup();
    void ShowMark(bool atOnce);

    bool m_isOn = false;
    Handle<ToggleGroup> m_group;
};

}  // namespace engine

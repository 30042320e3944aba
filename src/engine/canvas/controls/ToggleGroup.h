#pragma once

#include "engine/canvas/UIBehaviour.h"

namespace engine {

class Toggle;

/// Keeps at most one of its active toggles on. It never switches one on by itself.
class ToggleGroup : public UIBehaviour {
    BRASK_CLASS(ToggleGroup, UIBehaviour)

public:
    /// The same as giving the toggle this group, and taking it away.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

    /// Those that are on.
    std::vector<Handle<Toggle>> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// Whether or not switching off is allowed.
    void SetAllTogglesOff(bool notify = true);

    bool allowSwitchOff = false;

private:
    friend class Toggle;

    void SwitchOffAllBut(const Toggle& chosen, bool notify);

    std::vector<Handle<Toggle>> m_toggles;
};

}  // namespace engine

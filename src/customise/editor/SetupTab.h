#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace CharacterCustomize {

/// Turns its object into a tab set when the scene starts: child 0 is the tab bar, child 1 the content area, and the
/// k-th button of the bar shows the k-th content. Bars and areas whose counts differ are left as they are.
class SetupTab : public engine::Behaviour {
    BRASK_CLASS(SetupTab, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> _tabGroupObj;
    engine::Handle<engine::GameObject> _tabContentObj;

protected:
    void Start() override;
};

}  // namespace CharacterCustomize

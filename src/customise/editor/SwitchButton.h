#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace CharacterCustomize {

/// A button that swaps what is shown: a press hides `closeObj` and shows `openObj`, and raises `onTabSelected` before
/// that when `isEventFirst` is set, else after it. Without both objects a press does nothing.
class SwitchButton : public engine::Behaviour, public engine::IPointerClickHandler {
    BRASK_CLASS(SwitchButton, engine::Behaviour)

public:
    void OnPointerClick(engine::PointerEventData& event) override;

    engine::Handle<engine::GameObject> closeObj;
    engine::Handle<engine::GameObject> openObj;
    engine::Event<> onTabSelected;
    bool isEventFirst = false;
};

}  // namespace CharacterCustomize

#pragma once

#include "engine/canvas/controls/Selectable.h"
#include "engine/object/Event.h"

namespace engine {

/// Raises its event when it is clicked or submitted while interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    BRASK_CLASS(Button, Selectable)

public:
    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData& event) override;

    Event<> onClick;
};

}  // namespace engine

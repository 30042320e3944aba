#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

/// Replays an effect object from its start each time its button is clicked.
class ButtonEffect : public engine::Behaviour, public engine::IPointerClickHandler {
    BRASK_CLASS(ButtonEffect, engine::Behaviour)

public:
    void OnPointerClick(engine::PointerEventData& event) override;

    engine::Handle<engine::GameObject> EffectObject;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Button> btn;
};

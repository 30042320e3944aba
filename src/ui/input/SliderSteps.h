#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Slider;
}

/// A button that steps a slider up by one.
class StepIncrease : public engine::Behaviour, public engine::IPointerClickHandler {
    BRASK_CLASS(StepIncrease, engine::Behaviour)

public:
    void OnPointerClick(engine::PointerEventData& event) override;

    engine::Handle<engine::Slider> slider;
};

/// A button that steps a slider down by one.
class StepDecrease : public engine::Behaviour, public engine::IPointerClickHandler {
    BRASK_CLASS(StepDecrease, engine::Behaviour)

public:
    void OnPointerClick(engine::PointerEventData& event) override;

    engine::Handle<engine::Slider> slider;
};

#pragma once

#include "customise/editor/IAction.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Slider;
}

namespace CharacterCustomize {

/// Sits on a face editor slider and records an undoable step each time the pointer lets go of it, changed or not.
class DetecUp : public engine::Behaviour, public engine::IPointerUpHandler {
    BRASK_CLASS(DetecUp, engine::Behaviour)

public:
    void Init(engine::Handle<engine::Slider> slider);
    void SetCurrent(float value) { _currentValue = value; }
    void SetLast(float value) { _lastValue = value; }
    void OnPointerUp(engine::PointerEventData& event) override;

    float _lastValue = 0;
    float _currentValue = 0;
    engine::Handle<engine::Slider> _slider;
};

/// A slider edit: setting the value raises the slider's own change event, so that what it drives follows.
class SliderUndo : public IAction {
    BRASK_CLASS(SliderUndo, IAction)

public:
    SliderUndo(engine::Handle<engine::Slider> slider, float last, float current);

    void Execute() override;
    void Undo() override;

    float _last = 0;
    float _current = 0;
    engine::Handle<engine::Slider> _slider;
    engine::Handle<DetecUp> _detecUp;

private:
    void Apply(float value);
};

}  // namespace CharacterCustomize

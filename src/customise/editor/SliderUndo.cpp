/*
 * Turns slider drags into undoable steps. When the pointer is released, DetecUp pairs the value it
 * remembers with the slider's present one and hands a SliderUndo to CommandManager. Executing or
 * undoing that step writes the value back to the slider and to DetecUp, so that both agree before
 * the next drag.
 */
#include "customise/editor/SliderUndo.h"

#include <memory>

#include "customise/editor/CommandManager.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/scene/GameObject.h"

namespace CharacterCustomize {

using namespace engine;

void DetecUp::Init(Handle<Slider> slider) {
    _slider = slider;
    _lastValue = slider ? slider->GetValue() : 0;
    _currentValue = _lastValue;
}

void DetecUp::OnPointerUp(PointerEventData& /*event*/) {
    if (!_slider) {
        return;
    }
    // The old value must be kept before the new one is read: from 0.2 dragged to 0.7, the step
    // holds 0.2 and 0.7.
    _lastValue = _currentValue;
    _currentValue = _slider->GetValue();
    CommandManager::Execute(std::make_shared<SliderUndo>(_slider, _lastValue, _currentValue));
}

SliderUndo::SliderUndo(Handle<Slider> slider, float last, float current)
    : _last(last), _current(current), _slider(slider) {
    if (slider) {
        _detecUp = slider->GetGameObject()->GetComponent<DetecUp>();
    }
}

void SliderUndo::Execute() {
    Apply(_current);
}

void SliderUndo::Undo() {
    Apply(_last);
}

void SliderUndo::Apply(float value) {
    // The editor that made the slider may have gone; its steps then do nothing.
    if (!_slider) {
        return;
    }
    _slider->SetValue(value);
    if (_detecUp) {
        // After an undo to 0.2, a drag to 0.5 must record 0.2 to 0.5, not start from the undone
        // 0.7.
        _detecUp->SetCurrent(value);
    }
}

void DetecUp::Describe(ClassBuilder<DetecUp>& type) {
    type.Field("_lastValue", &DetecUp::_lastValue, Saved)
        .Field("_currentValue", &DetecUp::_currentValue, Saved)
        .Field("_slider", &DetecUp::_slider, Saved);
}

void SliderUndo::Describe(ClassBuilder<SliderUndo>& type) {
    type.Constructor<Handle<Slider>, float, float>()
        .Field("_last", &SliderUndo::_last, Scripted)
        .Field("_current", &SliderUndo::_current, Scripted)
        .Field("_slider", &SliderUndo::_slider, Scripted);
}

}  // namespace CharacterCustomize

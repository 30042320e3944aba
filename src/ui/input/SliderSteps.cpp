/*
 * Moves a slider's value by one for each click, so 3 becomes 4 or 2; no limit is applied here.
 */
#include "ui/input/SliderSteps.h"

#include "engine/canvas/controls/Slider.h"

using namespace engine;

void StepIncrease::OnPointerClick(PointerEventData& /*event*/) {
    // Needs `slider` to be set, which the saved field allows for.
    slider->SetValue(slider->GetValue() + 1);
}

void StepDecrease::OnPointerClick(PointerEventData& /*event*/) {
    slider->SetValue(slider->GetValue() - 1);
}

void StepIncrease::Describe(ClassBuilder<StepIncrease>& type) {
    type.Field("slider", &StepIncrease::slider, Saved);
}

void StepDecrease::Describe(ClassBuilder<StepDecrease>& type) {
    type.Field("slider", &StepDecrease::slider, Saved);
}

/*
 * Polls the slider every frame rather than listening for its change event, and places the object
 * on the curve accordingly.
 */
#include "customise/editor/SliderCurveController.h"

#include "engine/canvas/controls/Slider.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/trajectory/Bezier.h"

namespace CharacterCustomize {

using namespace engine;

void SliderCurveController::Update() {
    if (!slider) {
        return;
    }
    // The slider's value is the curve parameter as it stands, unscaled, and the points are
    // relative to the parent.
    GetTransform()->SetLocalPosition(
        SkillsEditor::Framework::Bezier::BezierCurve(Pos1, Pos2, Pos3, Pos4, slider->GetValue()));
}

void SliderCurveController::Describe(ClassBuilder<SliderCurveController>& type) {
    type.Field("slider", &SliderCurveController::slider, Saved)
        .Field("Pos1", &SliderCurveController::Pos1, Saved)
        .Field("Pos2", &SliderCurveController::Pos2, Saved)
        .Field("Pos3", &SliderCurveController::Pos3, Saved)
        .Field("Pos4", &SliderCurveController::Pos4, Saved);
}

}  // namespace CharacterCustomize

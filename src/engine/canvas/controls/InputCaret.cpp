/*
 * Builds a graphic over a label that draws one quad, in a single colour, for each rectangle last
 * passed to Show.
 */
#include "engine/canvas/controls/InputCaret.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Overlay.h"

namespace engine {

Handle<InputCaret> InputCaret::CreateOver(RectTransform& label) {
    RectTransform& rect = CreateOverlay("Caret", label);
    // The rectangles are measured from the label's pivot, so a different pivot here would shift
    // them.
    rect.SetPivot(label.Pivot());
    const Handle<InputCaret> caret = rect.GetGameObject()->AddComponent<InputCaret>();
    caret->SetRaycastTarget(false);
    return caret;
}

void InputCaret::Show(const std::vector<Rect>& areas, const Color& color) {
    ChangeMesh(m_areas, areas);
    SetColor(color);
}

void InputCaret::OnPopulateMesh(VertexHelper& mesh) {
    for (const Rect& area : m_areas) {
        mesh.AddQuad(area, Color32(GetColor()), {});
    }
}

void InputCaret::Describe(ClassBuilder<InputCaret>& /*type*/) {}

}  // namespace engine

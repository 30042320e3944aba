#pragma once

#include "engine/canvas/graphics/Graphic.h"

namespace engine {

/// Draws the caret or the selection of an input field, over its label and in that label's space.
class InputCaret : public MaskableGraphic {
    BRASK_CLASS(InputCaret, MaskableGraphic)

public:
    static Handle<InputCaret> CreateOver(RectTransform& label);

    void Show(const std::vector<Rect>& areas, const Color& color);

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    std::vector<Rect> m_areas;
};

}  // namespace engine

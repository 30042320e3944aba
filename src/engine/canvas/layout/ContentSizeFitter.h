#pragma once

#include "engine/canvas/layout/LayoutElement.h"

namespace engine {

/// Sizes its object, about the pivot, to what the layout elements on it ask for.
class ContentSizeFitter : public LayoutBehaviour, public ILayoutSelfController {
    BRASK_CLASS(ContentSizeFitter, LayoutBehaviour)

public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return m_horizontalFit; }
    void SetHorizontalFit(FitMode mode) { Change(m_horizontalFit, mode); }
    FitMode VerticalFit() const { return m_verticalFit; }
    void SetVerticalFit(FitMode mode) { Change(m_verticalFit, mode); }

    void SetLayoutHorizontal() override { Fit(0, m_horizontalFit); }
    void SetLayoutVertical() override { Fit(1, m_verticalFit); }

private:
    void Fit(int axis, FitMode mode);

    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

}  // namespace engine

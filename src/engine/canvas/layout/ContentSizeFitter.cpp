/*
 * Sets the size of its own rectangle from its measured layout sizes, the width in the horizontal
 * pass and the height in the vertical one. The two axes are independent, each with its own mode.
 */
#include "engine/canvas/layout/ContentSizeFitter.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::Fit(int axis, FitMode mode) {
    // Returning here leaves the size as someone else set it.
    if (mode == FitMode::Unconstrained) {
        return;
    }
    RectTransform& rect = *GetRectTransform();
    const LayoutSizes sizes = LayoutUtility::SizesOf(rect, axis);
    // The cast relies on `RectTransform::Axis` numbering horizontal 0 and vertical 1, as the
    // callers of `Fit` do.
    rect.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis),
                                   mode == FitMode::MinSize ? sizes.min : sizes.preferred);
}

void ContentSizeFitter::Describe(ClassBuilder<ContentSizeFitter>& type) {
    BRASK_ENUM(FitMode, Unconstrained, MinSize, PreferredSize);
    using Self = ContentSizeFitter;
    type.Property("horizontalFit", &Self::HorizontalFit, &Self::SetHorizontalFit, Saved | Scripted)
        .Property("verticalFit", &Self::VerticalFit, &Self::SetVerticalFit, Saved | Scripted)
        .Method("SetLayoutHorizontal", &Self::SetLayoutHorizontal, Scripted)
        .Method("SetLayoutVertical", &Self::SetLayoutVertical, Scripted);
}

}  // namespace engine

#pragma once

#include "engine/object/Object.h"

namespace engine {

class RectTransform;

/// What something asks of a layout along one axis.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;  ///< Never less than `min`.
    float flexible = 0;
};

/// Asks the enabled layout elements of an object. A layout group answers as of its last layout.
class LayoutUtility {
    BRASK_CLASS(LayoutUtility)

public:
    /// Axis 0 is horizontal, 1 vertical.
    static LayoutSizes SizesOf(const RectTransform& rect, int axis);

    static float GetMinWidth(const RectTransform& rect) { return SizesOf(rect, 0).min; }
    static float GetPreferredWidth(const RectTransform& rect) { return SizesOf(rect, 0).preferred; }
    static float GetFlexibleWidth(const RectTransform& rect) { return SizesOf(rect, 0).flexible; }
    static float GetMinHeight(const RectTransform& rect) { return SizesOf(rect, 1).min; }
    static float GetPreferredHeight(const RectTransform& rect) { return SizesOf(rect, 1).preferred; }
    static float GetFlexibleHeight(const RectTransform& rect) { return SizesOf(rect, 1).flexible; }
};

}  // namespace engine

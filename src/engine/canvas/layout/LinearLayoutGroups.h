#pragma once

#include "engine/canvas/layout/LayoutGroup.h"

namespace engine {

/// Puts its children in one line. Each gets its minimum, then its preferred size as far as there is room, and then
/// its share of the rest.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    BRASK_CLASS(HorizontalOrVerticalLayoutGroup, LayoutGroup)

public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { Change(m_spacing, spacing); }
    /// Whether it sizes the children. Otherwise they keep their sizes, and are only placed.
    bool ChildControlWidth() const { return m_controlsSize[0]; }
    void SetChildControlWidth(bool control) { Change(m_controlsSize[0], control); }
    bool ChildControlHeight() const { return m_controlsSize[1]; }
    void SetChildControlHeight(bool control) { Change(m_controlsSize[1], control); }
    /// Whether all children count as flexible.
    bool ChildForceExpandWidth() const { return m_expands[0]; }
    void SetChildForceExpandWidth(bool expand) { Change(m_expands[0], expand); }
    bool ChildForceExpandHeight() const { return m_expands[1]; }
    void SetChildForceExpandHeight(bool expand) { Change(m_expands[1], expand); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(int lineAxis) : m_lineAxis(lineAxis) {}

    LayoutSizes Measure(int axis) override;
    void Arrange(int axis) override;

private:
    LayoutSizes SizesOf(const RectTransform& child, int axis) const;
    void ArrangeAlong(int axis);
    void ArrangeAcross(int axis);
    void PlaceInSlot(RectTransform& child, int axis, float start, float length) const;

    const int m_lineAxis;
    float m_spacing = 0;
    std::array<bool, 2> m_controlsSize = {true, true};
    std::array<bool, 2> m_expands = {true, true};
};

/// A row, from left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    BRASK_CLASS(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

/// A column, from the top down.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    BRASK_CLASS(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace engine

#pragma once

#include "engine/canvas/layout/LayoutElement.h"
#include "engine/canvas/layout/LayoutUtility.h"
#include "engine/math/RectOffset.h"
#include "engine/text/TextGenerationSettings.h"

namespace engine {

/// Places its object's active children, which it anchors to its upper left corner. Axis 0 runs right, axis 1 down.
class LayoutGroup : public LayoutBehaviour, public ILayoutElement, public ILayoutGroup {
    BRASK_CLASS(LayoutGroup, LayoutBehaviour)

public:
    RectOffset Padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding) { Change(m_padding, padding); }
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { Change(m_childAlignment, alignment); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { m_innerSizes[1] = Measure(1); }
    void SetLayoutHorizontal() override { Arrange(0); }
    void SetLayoutVertical() override { Arrange(1); }

    float MinWidth() override { return m_innerSizes[0].min + PaddingAlong(0); }
    float PreferredWidth() override { return m_innerSizes[0].preferred + PaddingAlong(0); }
    float FlexibleWidth() override { return m_innerSizes[0].flexible; }
    float MinHeight() override { return m_innerSizes[1].min + PaddingAlong(1); }
    float PreferredHeight() override { return m_innerSizes[1].preferred + PaddingAlong(1); }
    float FlexibleHeight() override { return m_innerSizes[1].flexible; }

protected:
    /// What the children need, without the padding.
    virtual LayoutSizes Measure(int axis) = 0;
    virtual void Arrange(int axis) = 0;

    /// Those that take part, as of the start of this layout.
    std::vector<RectTransform*> Children() const;
    /// What `Measure` last gave.
    const LayoutSizes& InnerSizes(int axis) const { return m_innerSizes[axis]; }
    /// Its own size, less the padding.
    float Room(int axis) const;
    /// 0 at the left or top, 1 at the right or bottom.
    float Alignment(int axis) const;
    /// Where something of this length starts when it is aligned inside the padding.
    float AlignedStart(int axis, float length) const;
    static void Place(RectTransform& child, int axis, float start, float size);

    void OnTransformChildrenChanged() override { SetDirty(); }

private:
    float PaddingAlong(int axis) const;

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::vector<Handle<RectTransform>> m_children;
    std::array<LayoutSizes, 2> m_innerSizes;
};

}  // namespace engine

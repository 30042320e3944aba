/*
 * Does the part of a layout group that does not depend on the arrangement: choosing the children,
 * keeping the measured sizes, and working out padding and alignment. Derived classes supply
 * `Measure` and `Arrange`. The children are collected only in `CalculateLayoutInputHorizontal`, so
 * that must run first; the later passes work on the same list.
 */
#include "engine/canvas/layout/LayoutGroup.h"

#include "engine/canvas/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kAnchorsPerRow = 3;

// A disabled ignorer has no say, so its object stays in the layout.
bool OptsOut(const Component* component) {
    const ILayoutIgnorer* ignorer = component->IsEnabled() ? component->As<ILayoutIgnorer>() : nullptr;
    return ignorer && ignorer->IgnoreLayout();
}

bool TakesPart(const Transform& child) {
    const GameObject& object = *child.GetGameObject();
    return child.Is<RectTransform>() && object.ActiveInHierarchy() &&
           std::ranges::none_of(object.Components(), OptsOut);
}

}  // namespace

void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_children.clear();
    for (Transform* child : GetTransform()->Children()) {
        if (TakesPart(*child)) {
            m_children.push_back(child->As<RectTransform>());
        }
    }
    // This comes after the loop because `Measure` may read the new list through `Children()`.
    m_innerSizes[0] = Measure(0);
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children(m_children.begin(), m_children.end());
    // Handles that have become null since the list was made are dropped here, so derived classes
    // need not test for them.
    std::erase(children, nullptr);
    return children;
}

float LayoutGroup::Room(int axis) const {
    return GetRectTransform()->GetRect().Size()[axis] - PaddingAlong(axis);
}

float LayoutGroup::Alignment(int axis) const {
    // `TextAnchor` must number its values row by row from the upper left. Value 5 gives column 2
    // and row 1, hence 1 (right) across and 0.5 (middle) down.
    const int anchor = static_cast<int>(m_childAlignment);
    return 0.5f * (axis == 0 ? anchor % kAnchorsPerRow : anchor / kAnchorsPerRow);
}

float LayoutGroup::AlignedStart(int axis, float length) const {
    // With a room of 300, a length of 200, a left padding of 10 and centred children, the start is
    // 10 + 100 * 0.5 = 60. Content longer than the room makes the difference negative and, unless
    // aligned to the left or top, starts before the padding ends.
    return (axis == 0 ? m_padding.left : m_padding.top) + (Room(axis) - length) * Alignment(axis);
}

void LayoutGroup::Place(RectTransform& child, int axis, float start, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, start, size);
}

float LayoutGroup::PaddingAlong(int axis) const {
    return axis == 0 ? m_padding.Horizontal() : m_padding.Vertical();
}

void LayoutGroup::Describe(ClassBuilder<LayoutGroup>& type) {
    using Self = LayoutGroup;
    type.Property("padding", &Self::Padding, &Self::SetPadding, Saved | Scripted)
        .Property("childAlignment", &Self::ChildAlignment, &Self::SetChildAlignment, Saved | Scripted)
        .Property("minWidth", &Self::MinWidth, Scripted)
        .Property("minHeight", &Self::MinHeight, Scripted)
        .Property("preferredWidth", &Self::PreferredWidth, Scripted)
        .Property("preferredHeight", &Self::PreferredHeight, Scripted);
}

}  // namespace engine

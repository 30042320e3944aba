/*
 * Measures and places children that stand in one line, with the axis along the line and the axis
 * across it handled differently. Along the line, sizes add up and the room is shared out by the
 * totals; across it, the largest child decides and each child is placed on its own. Measuring and
 * placing both ask for a child's sizes in the same way, so they agree on what it needs.
 */
#include "engine/canvas/layout/LinearLayoutGroups.h"

#include "engine/canvas/RectTransform.h"

namespace engine {

LayoutSizes HorizontalOrVerticalLayoutGroup::Measure(int axis) {
    LayoutSizes total;
    // Stays 0 until the first child is counted, so spacing falls only between children: three
    // children of 10 with spacing 5 make 40.
    float gap = 0;
    for (const RectTransform* child : Children()) {
        const LayoutSizes sizes = SizesOf(*child, axis);
        if (axis == m_lineAxis) {
            total = {total.min + gap + sizes.min, total.preferred + gap + sizes.preferred,
                     total.flexible + sizes.flexible};
            gap = m_spacing;
        } else {
            total = {Mathf::Max(total.min, sizes.min), Mathf::Max(total.preferred, sizes.preferred),
                     Mathf::Max(total.flexible, sizes.flexible)};
        }
    }
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange(int axis) {
    axis == m_lineAxis ? ArrangeAlong(axis) : ArrangeAcross(axis);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child, int axis) const {
    const float own = child.SizeDelta()[axis];
    // A child that keeps its size reports it as both minimum and preferred, so no shortage of room
    // squeezes its slot.
    LayoutSizes sizes = m_controlsSize[axis] ? LayoutUtility::SizesOf(child, axis) : LayoutSizes{own, own, 0};
    if (m_expands[axis]) {
        // Raises the weight to at least 1 but leaves a larger one alone, so weights of 0 and 3
        // become 1 and 3.
        sizes.flexible = Mathf::Max(sizes.flexible, 1.0f);
    }
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(int axis) {
    const LayoutSizes total = InnerSizes(axis);
    // All children move from minimum to preferred by the same fraction. Totals of 100 and 200 in a
    // room of 150 give 0.5, so each child ends halfway between its own two sizes.
    const float towardsPreferred = Mathf::InverseLerp(total.min, total.preferred, Room(axis));
    const float spare = Mathf::Max(Room(axis) - total.preferred, 0.0f);
    // The check avoids a division by zero when no child is flexible. A spare 60 over weights 1 and
    // 2 gives 20 per weight, so 20 and 40.
    const float sparePerWeight = total.flexible > 0 ? spare / total.flexible : 0;

    // A line that is too long starts at the padding, whatever the alignment.
    float start = AlignedStart(axis, Room(axis) - (total.flexible > 0 ? 0 : spare));
    for (RectTransform* child : Children()) {
        const LayoutSizes sizes = SizesOf(*child, axis);
        const float length =
            Mathf::Lerp(sizes.min, sizes.preferred, towardsPreferred) + sizes.flexible * sparePerWeight;
        PlaceInSlot(*child, axis, start, length);
        // Moves on by the slot and not by the child's own size, so a child smaller than its slot
        // does not pull the next ones closer.
        start += length + m_spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ArrangeAcross(int axis) {
    for (RectTransform* child : Children()) {
        const LayoutSizes sizes = SizesOf(*child, axis);
        const float wanted = sizes.flexible > 0 ? Room(axis) : Mathf::Min(Room(axis), sizes.preferred);
        // The minimum wins over the room, so a child can be longer than the room across the line.
        const float length = Mathf::Max(wanted, sizes.min);
        PlaceInSlot(*child, axis, AlignedStart(axis, length), length);
    }
}

void HorizontalOrVerticalLayoutGroup::PlaceInSlot(RectTransform& child, int axis, float start, float length) const {
    // A child that keeps its size may differ from its slot, and the alignment divides the
    // difference: a child of 40 in a slot of 100 at alignment 0.5 starts 30 into it.
    const float size = m_controlsSize[axis] ? length : child.SizeDelta()[axis];
    Place(child, axis, start + (length - size) * Alignment(axis), size);
}

void HorizontalOrVerticalLayoutGroup::Describe(ClassBuilder<HorizontalOrVerticalLayoutGroup>& type) {
    using Self = HorizontalOrVerticalLayoutGroup;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Property("spacing", &Self::Spacing, &Self::SetSpacing, kOpen)
        .Property("childControlWidth", &Self::ChildControlWidth, &Self::SetChildControlWidth, kOpen)
        .Property("childControlHeight", &Self::ChildControlHeight, &Self::SetChildControlHeight, kOpen)
        .Property("childForceExpandWidth", &Self::ChildForceExpandWidth, &Self::SetChildForceExpandWidth, kOpen)
        .Property("childForceExpandHeight", &Self::ChildForceExpandHeight, &Self::SetChildForceExpandHeight, kOpen);
}

void HorizontalLayoutGroup::Describe(ClassBuilder<HorizontalLayoutGroup>& /*type*/) {}

void VerticalLayoutGroup::Describe(ClassBuilder<VerticalLayoutGroup>& /*type*/) {}

}  // namespace engine

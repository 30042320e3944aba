/*
 * Turns changes of a layout component into requests for a new layout. The setters, by way of
 * `Change`, and most of the callbacks end in `SetDirty`, which passes the object's rectangle to
 * `LayoutRebuilder`.
 */
#include "engine/canvas/layout/LayoutElement.h"

#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/LayoutRebuilder.h"

namespace engine {

void LayoutBehaviour::OnRectTransformDimensionsChange() {
    // The layout that sizes a group's child goes on to that child anyway.
    const Transform* parent = GetTransform()->Parent();
    // During a rebuild, a group resizing its children would otherwise queue another layout for
    // each of them. A rectangle whose parent has no group still queues one.
    if (!CanvasUpdateRegistry::IsRebuildingLayout() || !parent || !parent->GetComponent<ILayoutGroup>()) {
        SetDirty();
    }
}

void LayoutBehaviour::SetDirty() {
    // An inactive component queues nothing for its changes; `OnEnable` makes up for it.
    if (IsActive()) {
        LayoutRebuilder::MarkLayoutForRebuild(*GetRectTransform());
    }
}

void LayoutBehaviour::OnDisable() {
    // This goes around the `IsActive` test in `SetDirty`, so the layout is queued even if the
    // component already counts as inactive.
    LayoutRebuilder::MarkLayoutForRebuild(*GetRectTransform());
}

void LayoutBehaviour::Describe(ClassBuilder<LayoutBehaviour>& type) {
    type.Requires<RectTransform>();
}

void LayoutElement::Describe(ClassBuilder<LayoutElement>& type) {
    using Self = LayoutElement;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Property("ignoreLayout", &Self::IgnoreLayout, &Self::SetIgnoreLayout, kOpen)
        .Property("minWidth", &Self::MinWidth, &Self::SetMinWidth, kOpen)
        .Property("minHeight", &Self::MinHeight, &Self::SetMinHeight, kOpen)
        .Property("preferredWidth", &Self::PreferredWidth, &Self::SetPreferredWidth, kOpen)
        .Property("preferredHeight", &Self::PreferredHeight, &Self::SetPreferredHeight, kOpen)
        .Property("flexibleWidth", &Self::FlexibleWidth, &Self::SetFlexibleWidth, kOpen)
        .Property("flexibleHeight", &Self::FlexibleHeight, &Self::SetFlexibleHeight, kOpen)
        .Property("layoutPriority", &Self::LayoutPriority, &Self::SetLayoutPriority, kOpen);
}

}  // namespace engine

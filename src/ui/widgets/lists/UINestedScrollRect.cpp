/*
 * Shares a drag between a scroll rect and the one around it. The outer rect is handed each drag
 * event, and during the drag only the rect whose axis matches the movement stays enabled. Ending
 * the drag enables both again.
 */
#include "ui/widgets/lists/UINestedScrollRect.h"

#include "engine/canvas/controls/ScrollRect.h"

namespace UI::UIList {

using namespace engine;

void UINestedScrollRect::Awake() {
    childScrollRect = GetComponent<ScrollRect>();
    if (parentScrollRect) {
        return;
    }
    // The search starts at this object, so the first hit is its own scroll rect and the second is
    // the nearest outer one.
    const auto found = GetComponentsInParent<ScrollRect>(true);
    if (found.size() >= 2) {
        parentScrollRect = found[1];
    }
}

void UINestedScrollRect::OnBeginDrag(PointerEventData& event) {
    if (parentScrollRect) {
        parentScrollRect->OnBeginDrag(event);
    }
}

void UINestedScrollRect::OnDrag(PointerEventData& event) {
    if (!parentScrollRect) {
        return;
    }
    parentScrollRect->OnDrag(event);
    // The angle is unsigned, 0 for up and 180 for down, so left and right both come out near 90. A
    // delta of (10, 2) gives about 79, which is sideways and leaves a horizontal child enabled.
    const float angle = Vector2::Angle(event.delta, Vector2::Up());
    const bool isSideways = angle > kSidewaysFrom && angle < kSidewaysTo;
    const bool childIsHorizontal = childScrollDirection == ScrollDirectionEnum::Horizontal;
    // Only the scroll rect whose axis the drag follows stays enabled.
    const bool childFollows = isSideways == childIsHorizontal;
    parentScrollRect->SetEnabled(!childFollows);
    if (childScrollRect) {
        childScrollRect->SetEnabled(childFollows);
    }
}

void UINestedScrollRect::OnEndDrag(PointerEventData& event) {
    if (!parentScrollRect) {
        return;
    }
    parentScrollRect->OnEndDrag(event);
    parentScrollRect->SetEnabled(true);
    if (childScrollRect) {
        childScrollRect->OnEndDrag(event);
        childScrollRect->SetEnabled(true);
    }
}

void UINestedScrollRect::Describe(ClassBuilder<UINestedScrollRect>& type) {
    using Self = UINestedScrollRect;
    BRASK_ENUM(ScrollDirectionEnum, Vertical, Horizontal);
    type.Field("parentScrollRect", &Self::parentScrollRect, Saved)
        .Field("childScrollDirection", &Self::childScrollDirection, Saved);
}

}  // namespace UI::UIList

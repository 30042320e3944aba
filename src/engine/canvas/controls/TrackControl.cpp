/*
 * Turns fractions of a track into anchors, and pointer positions back into fractions. Both count
 * from the end where the value is lowest, so subclasses need not know the direction. Setters place
 * the parts again only once the control is awake, and OnEnable places them in any case.
 */
#include "engine/canvas/controls/TrackControl.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"

namespace engine {

void TrackControl::SetDirection(Direction direction) {
    m_direction = direction;
    Refresh();
}

void TrackControl::SetHandleRect(Handle<RectTransform> handle) {
    m_handleRect = handle;
    Refresh();
}

void TrackControl::OnMove(AxisEventData& event) {
    const MoveDirection rising = Axis() == 0 ? MoveDirection::Right : MoveDirection::Up;
    const MoveDirection falling = Axis() == 0 ? MoveDirection::Left : MoveDirection::Down;
    if (IsUsable() && (event.moveDir == rising || event.moveDir == falling)) {
        // The key that points along the direction raises the value. From right to left, a Left key
        // gives false != true, hence 1, and a Right key -1.
        Step((event.moveDir == rising) != IsReversed() ? 1 : -1);
    } else {
        Selectable::OnMove(event);
    }
}

void TrackControl::Refresh() {
    if (IsAwake()) {
        PlaceParts();
    }
}

void TrackControl::Span(RectTransform* part, float from, float to) const {
    if (!part) {
        return;
    }
    Vector2 min = Vector2::Zero();
    Vector2 max = Vector2::One();
    // Reversing swaps the ends as well, so min stays below max: 0.2 to 0.5 becomes 0.5 to 0.8. The
    // other axis keeps filling the track from 0 to 1.
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    part->SetAnchorMin(min);
    part->SetAnchorMax(max);
}

std::optional<float> TrackControl::FractionAt(const PointerEventData& event, const RectTransform* part) const {
    const RectTransform* track = part ? part->Parent().As<RectTransform>() : nullptr;
    Vector2 point;
    // A track without length is refused here, before the division below.
    if (!Accepts(event) || !track || track->GetRect().Size()[Axis()] <= 0 ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, event.position, event.PressEventCamera(),
                                                                  point)) {
        return std::nullopt;
    }
    // On a track from -50 to 150, a point at 0 gives 50 / 200 = 0.25, or 0.75 when reversed.
    const float fraction = (point - track->GetRect().Min())[Axis()] / track->GetRect().Size()[Axis()];
    return IsReversed() ? 1 - fraction : fraction;
}

bool TrackControl::IsOnHandle(const PointerEventData& event) const {
    return m_handleRect &&
           RectTransformUtility::RectangleContainsScreenPoint(*m_handleRect, event.position, event.PressEventCamera());
}

void TrackControl::OnEnable() {
    Selectable::OnEnable();
    PlaceParts();
}

void TrackControl::Describe(ClassBuilder<TrackControl>& type) {
    BRASK_ENUM(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
    using Self = TrackControl;
    type.Property("direction", &Self::GetDirection, &Self::SetDirection, Saved | Scripted)
        .Property("handleRect", &Self::HandleRect, &Self::SetHandleRect, Saved | Scripted)
        .Field("onValueChanged", &Self::onValueChanged, Scripted);
}

}  // namespace engine

/*
 * Scrolls a content rectangle behind a view by changing the content's anchored position. Measure
 * puts both rectangles into the view's space, and the normalised position, the overshoot and the
 * scrollbars are all derived from that. Pointer and wheel handlers move the content at once;
 * LateUpdate then either samples the drag's velocity or lets the content coast and spring back.
 * After that it reports any change and updates the scrollbars. Scrollbars are both written and
 * listened to, and m_isWritingScrollbar keeps the two directions apart.
 */
#include "engine/canvas/controls/ScrollRect.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/controls/Scrollbar.h"
#include "engine/scene/FrameLoop.h"

namespace engine {
namespace {

/// Less than this is rounding.
constexpr float kNegligibleDistance = 0.01f;
// In units a second. A fling's speed decays by a factor and would never reach zero by itself, so
// below this it is cut off.
constexpr float kRestingSpeed = 1;
constexpr float kSpringRestDistance = 0.1f;
/// The share of the pointer's movement that content follows beyond its ends.
constexpr float kOverscrollGive = 0.5f;
/// A fling's speed is the drag's, averaged over about this long.
constexpr float kVelocityMemorySeconds = 0.08f;

/// Avoids world space where it can, so that a panel that moves or is scaled to nothing still measures the same.
Vector2 ToSpaceOf(const Transform& target, const Transform& source, Vector2 sourcePoint) {
    Vector3 point(sourcePoint);
    // Climbs from the source and applies each level's scale, rotation and position, which brings
    // the point into the space of that level's parent.
    for (const Transform* level = &source; level != &target; level = level->Parent()) {
        if (!level) {
            // The climb went past the root, so the target is no ancestor and the point is now in
            // world space.
            return target.InverseTransformPoint(point).XY();
        }
        point = level->LocalPosition() + level->LocalRotation() * Vector3::Scale(level->LocalScale(), point);
    }
    return point.XY();
}

/// One step of a damped spring. Returns the overshoot that is left.
float SpringBack(float overshoot, float& speed, float elasticity, float seconds) {
    const float left = Mathf::SmoothDamp(overshoot, 0, speed, elasticity, Mathf::kInfinity, seconds);
    if (Mathf::Abs(left) > kSpringRestDistance) {
        return left;
    }
    // The spring only approaches its end, so the last bit is skipped and the speed cleared.
    speed = 0;
    return 0;
}

}  // namespace

// The length that does not fit into the view. Rounding counts as 0, so callers can test for more
// than 0 before they divide by it.
float ScrollRect::Placement::Hidden(int axis) const {
    const float hidden = content.Size()[axis] - view.Size()[axis];
    return hidden > kNegligibleDistance ? hidden : 0;
}

RectTransform& ScrollRect::ViewRect() const {
    return viewport ? *viewport : *GetRectTransform();
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Placement placement = Measure();
    // Content that fits rests at its start: the top left.
    Vector2 position(0, 1);
    for (const int axis : {0, 1}) {
        if (placement.Hidden(axis) > 0) {
            // With the view's left edge at 0, the content's at -50 and 200 units hidden, this
            // gives 50 / 200 = 0.25.
            position[axis] = (placement.view.Min() - placement.content.Min())[axis] / placement.Hidden(axis);
        }
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // Both axes are placed before the report, so that listeners do not see a half-finished move.
    Place(0, position.x);
    Place(1, position.y);
    ReportChange();
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    Place(0, position);
    ReportChange();
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    Place(1, position);
    ReportChange();
}

void ScrollRect::SetHorizontalScrollbar(Handle<Scrollbar> scrollbar) {
    // The listeners must leave the old scrollbar before its handle is replaced, or it would go on
    // driving this view. An inactive view adds none here, since OnEnable does so later.
    ListenToScrollbars(false);
    m_horizontalScrollbar = scrollbar;
    ListenToScrollbars(IsActive());
}

void ScrollRect::SetVerticalScrollbar(Handle<Scrollbar> scrollbar) {
    ListenToScrollbars(false);
    m_verticalScrollbar = scrollbar;
    ListenToScrollbars(IsActive());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& event) {
    if (event.IsPrimary()) {
        // A press alone catches a fling, even if no drag follows.
        StopMovement();
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    const std::optional<Vector2> pointer = PointerInView(event);
    if (!pointer || !event.IsPrimary() || !IsActive() || !content) {
        return;
    }
    // Content that is caught while it springs back is held as if it had been pulled there.
    const Vector2 position = content->AnchoredPosition();
    const Vector2 slack = movementType == MovementType::Elastic ? Overshoot(position) : Vector2::Zero();
    // OnDrag halves what lies beyond the end, so the start is moved out to make up for it. Content
    // caught 10 units beyond starts as if pulled 20, and halving gives 10 again, so it does not
    // jump.
    m_drag = Drag{event.pointerId, *pointer, position + slack * (1 / kOverscrollGive - 1), position};
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const std::optional<Vector2> pointer = PointerInView(event);
    if (!pointer || !m_drag || m_drag->pointerId != event.pointerId || !content) {
        return;
    }
    const Vector2 wanted = m_drag->contentStart + *pointer - m_drag->pointerStart;
    const float give = movementType == MovementType::Elastic ? kOverscrollGive : 0;
    // Elastic keeps half of the overshoot and Clamped none. For Unrestricted the overshoot is
    // zero, so the content follows the pointer fully.
    MoveContent(wanted - Overshoot(wanted) * (1 - give));
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
    if (m_drag && m_drag->pointerId == event.pointerId) {
        m_drag.reset();
    }
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!content) {
        return;
    }
    // Most wheels have one axis, which then also serves a list that runs sideways.
    const Vector2 wheel = event.scrollDelta;
    // Without vertical scrolling, a wheel delta of (0, -1) becomes 1 along x, which moves the
    // content left by scrollSensitivity.
    const Vector2 notches = vertical ? wheel : Vector2(wheel.x - wheel.y, 0);
    const Vector2 wanted = content->AnchoredPosition() - notches * scrollSensitivity;
    StopMovement();
    // The whole overshoot is removed, so the wheel stops at the ends even when the movement is
    // elastic.
    MoveContent(wanted - Overshoot(wanted));
}

void ScrollRect::OnEnable() {
    ListenToScrollbars(true);
}

void ScrollRect::OnDisable() {
    ListenToScrollbars(false);
    m_drag.reset();
    StopMovement();
}

void ScrollRect::LateUpdate() {
    if (!content) {
        return;
    }
    // TrackDragVelocity divides by the time step, so a frame without one is left out.
    if (const float seconds = Time::UnscaledDeltaTime(); seconds > 0) {
        m_drag ? TrackDragVelocity(seconds) : Coast(seconds);
    }
    // This also catches changes that came from elsewhere, such as a resized view or content moved
    // by other code.
    ReportChange();
    ShowOn(m_horizontalScrollbar, 0, horizontalScrollbarVisibility);
    ShowOn(m_verticalScrollbar, 1, verticalScrollbarVisibility);
}

ScrollRect::Placement ScrollRect::Measure() const {
    const RectTransform& view = ViewRect();
    if (!content) {
        // Without content the view stands in for it, so nothing is hidden.
        return {view.GetRect(), view.GetRect()};
    }
    const Rect& own = content->GetRect();
    // A rotation or a negative scale can swap the corners, hence the reordering.
    const Rect area =
        Rect::FromMinMax(ToSpaceOf(view, *content, own.Min()), ToSpaceOf(view, *content, own.Max())).Ordered();
    // Content smaller than the view is grown to fill it. At 60 units in a view of 100 with a pivot
    // of 0.5, it gains 40, of which 20 go before its minimum. It then has one resting place, set
    // by its pivot.
    const Vector2 growth = Vector2::Max(view.GetRect().Size() - area.Size(), Vector2::Zero());
    return {view.GetRect(), Rect(area.Min() - Vector2::Scale(growth, content->Pivot()), area.Size() + growth)};
}

Vector2 ScrollRect::Overshoot(Vector2 position) const {
    Vector2 overshoot;
    if (movementType == MovementType::Unrestricted) {
        return overshoot;
    }
    const Placement placement = Measure();
    // Where the content's minimum would lie relative to the view's. Allowed is the range from
    // -Hidden to 0: with 200 hidden, a gap of 15 is 15 beyond, and one of -230 is -30 beyond.
    const Vector2 gap = placement.content.Min() + (position - content->AnchoredPosition()) - placement.view.Min();
    for (const int axis : {0, 1}) {
        const float beyond = gap[axis] - Mathf::Clamp(gap[axis], -placement.Hidden(axis), 0.0f);
        overshoot[axis] = Scrolls(axis) && Mathf::Abs(beyond) > kNegligibleDistance ? beyond : 0;
    }
    return overshoot;
}

void ScrollRect::MoveContent(Vector2 position) {
    const Vector2 present = content->AnchoredPosition();
    content->SetAnchoredPosition({horizontal ? position.x : present.x, vertical ? position.y : present.y});
}

void ScrollRect::Place(int axis, float normalized) {
    // A value that is NaN or infinite would spoil the anchored position for good, so it is
    // ignored.
    if (!content || !std::isfinite(normalized)) {
        return;
    }
    const Placement placement = Measure();
    Vector2 shift;
    // The inverse of NormalizedPosition: for 0.25 of 200 hidden units, the content's minimum has
    // to lie 50 before the view's.
    shift[axis] = (placement.view.Min() - placement.content.Min())[axis] - normalized * placement.Hidden(axis);
    if (Mathf::Abs(shift[axis]) <= kNegligibleDistance) {
        return;
    }
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
    velocity[axis] = 0;
    // An endless list jumps in the middle of a drag, which goes on from there.
    if (m_drag) {
        // Shifting both records keeps the content under the pointer and keeps the jump out of the
        // measured velocity.
        m_drag->contentStart += shift;
        m_drag->contentLastFrame += shift;
    }
}

std::optional<Vector2> ScrollRect::PointerInView(const PointerEventData& event) const {
    Vector2 point;
    const bool isHit = RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), event.position,
                                                                                event.PressEventCamera(), point);
    return isHit ? std::optional(point) : std::nullopt;
}

void ScrollRect::TrackDragVelocity(float seconds) {
    const Vector2 position = content->AnchoredPosition();
    const Vector2 moved = position - std::exchange(m_drag->contentLastFrame, position);
    // The weight depends on the time step, so the average behaves alike at different frame rates.
    // A step of 0.016 seconds gives about 0.18.
    const float weight = 1 - Mathf::Exp(-seconds / kVelocityMemorySeconds);
    velocity = inertia ? Vector2::Lerp(velocity, moved / seconds, weight) : Vector2::Zero();
}

void ScrollRect::Coast(float seconds) {
    Vector2 position = content->AnchoredPosition();
    const Vector2 overshoot = Overshoot(position);
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        if (movementType == MovementType::Elastic && overshoot[axis] != 0) {
            // SpringBack returns what is left, so the content moves by the difference: from 10 to
            // 7 beyond is a move of -3.
            position[axis] += SpringBack(overshoot[axis], speed, elasticity, seconds) - overshoot[axis];
        } else {
            // The power makes the decay independent of the frame rate: at 0.135, a speed of 1000
            // falls to 135 after a second, however many steps that took.
            speed *= Mathf::Pow(decelerationRate, seconds);
            speed = inertia && Scrolls(axis) && Mathf::Abs(speed) >= kRestingSpeed ? speed : 0;
            position[axis] += speed * seconds;
        }
    }
    if (movementType == MovementType::Clamped) {
        // Clamped content is put back to the end it ran past, and loses its speed on that axis
        // only.
        const Vector2 excess = Overshoot(position);
        position -= excess;
        velocity = {excess.x != 0 ? 0 : velocity.x, excess.y != 0 ? 0 : velocity.y};
    }
    MoveContent(position);
}

void ScrollRect::ReportChange() {
    const Placement placement = Measure();
    // The new placement is stored before the event is raised, so a listener that scrolls is
    // compared with it and the nested calls end once nothing moves. The first call always reports.
    if (std::exchange(m_reported, placement) != placement) {
        onValueChanged(NormalizedPosition());
    }
}

void ScrollRect::ShowOn(Scrollbar* scrollbar, int axis, ScrollbarVisibility visibility) {
    if (!scrollbar) {
        return;
    }
    const Placement placement = Measure();
    if (visibility == ScrollbarVisibility::AutoHide) {
        scrollbar->GetGameObject()->SetActive(placement.Hidden(axis) > 0);
    }
    // Only the visible part counts, so the handle shrinks in overscroll: 100 of 300 units give a
    // third, but with 30 pulled out of view only 70 remain.
    const float shown = Rect::Intersection(placement.view, placement.content).Size()[axis];
    const float length = placement.content.Size()[axis];
    scrollbar->SetSize(length > 0 ? shown / length : 1);
    // Setting the value calls FollowScrollbar back. Without the flag, the scrollbar's value, which
    // is clamped to 0 to 1, would pull overscrolled content straight to its end.
    m_isWritingScrollbar = true;
    Guarded("a scrollbar's listener", [&] { scrollbar->SetValue(NormalizedPosition()[axis]); });
    m_isWritingScrollbar = false;
}

template <int Axis>
void ScrollRect::FollowScrollbar(float value) {
    if (!m_isWritingScrollbar) {
        Place(Axis, value);
        ReportChange();
    }
}

void ScrollRect::ListenToScrollbars(bool listen) {
    const auto connect = [listen](Scrollbar* scrollbar, const Action<float>& listener) {
        if (scrollbar) {
            listen ? scrollbar->onValueChanged.Add(listener) : scrollbar->onValueChanged.Remove(listener);
        }
    };
    // A listener receives only a value, so the axis is fixed by the template argument.
    connect(m_horizontalScrollbar, Bind(this, &ScrollRect::FollowScrollbar<0>));
    connect(m_verticalScrollbar, Bind(this, &ScrollRect::FollowScrollbar<1>));
}

void ScrollRect::Describe(ClassBuilder<ScrollRect>& type) {
    BRASK_ENUM(MovementType, Unrestricted, Elastic, Clamped);
    BRASK_ENUM(ScrollbarVisibility, Permanent, AutoHide);
    using Self = ScrollRect;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Requires<RectTransform>()
        .Field("content", &Self::content, kOpen)
        .Field("viewport", &Self::viewport, kOpen)
        .Field("horizontal", &Self::horizontal, kOpen)
        .Field("vertical", &Self::vertical, kOpen)
        .Field("movementType", &Self::movementType, kOpen)
        .Field("elasticity", &Self::elasticity, kOpen)
        .Field("inertia", &Self::inertia, kOpen)
        .Field("decelerationRate", &Self::decelerationRate, kOpen)
        .Field("scrollSensitivity", &Self::scrollSensitivity, kOpen)
        .Property("horizontalScrollbar", &Self::HorizontalScrollbar, &Self::SetHorizontalScrollbar, kOpen)
        .Property("verticalScrollbar", &Self::VerticalScrollbar, &Self::SetVerticalScrollbar, kOpen)
        .Field("horizontalScrollbarVisibility", &Self::horizontalScrollbarVisibility, kOpen)
        .Field("verticalScrollbarVisibility", &Self::verticalScrollbarVisibility, kOpen)
        .Field("velocity", &Self::velocity, Scripted)
        .Field("onValueChanged", &Self::onValueChanged, Scripted)
        .Property("normalizedPosition", &Self::NormalizedPosition, &Self::SetNormalizedPosition, Scripted)
        .Property("horizontalNormalizedPosition", &Self::HorizontalNormalizedPosition,
                  &Self::SetHorizontalNormalizedPosition, Scripted)
        .Property("verticalNormalizedPosition", &Self::VerticalNormalizedPosition, &Self::SetVerticalNormalizedPosition,
                  Scripted)
        .Method("StopMovement", &Self::StopMovement, Scripted)
        .Method("OnBeginDrag", &Self::OnBeginDrag, Scripted)
        .Method("OnDrag", &Self::OnDrag, Scripted)
        .Method("OnEndDrag", &Self::OnEndDrag, Scripted);
}

}  // namespace engine

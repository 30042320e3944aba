#pragma once

#include "engine/canvas/controls/Selectable.h"
#include "engine/object/Event.h"

#include <optional>

namespace engine {

/// What sliders and scrollbars share: a handle that is dragged along its parent's rectangle, the track.
class TrackControl : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    BRASK_CLASS(TrackControl, Selectable)

public:
    /// The way in which the value grows.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    Handle<RectTransform> HandleRect() const { return m_handleRect; }
    void SetHandleRect(Handle<RectTransform> handle);

    void OnInitializePotentialDrag(PointerEventData& event) override { event.useDragThreshold = false; }
    void OnMove(AxisEventData& event) override;

    /// Raised inside the call that changes the value.
    Event<float> onValueChanged;

protected:
    /// Puts the handle, and whatever else shows the value, in place.
    virtual void PlaceParts() = 0;
    /// One step of the keyboard: 1 or -1.
    virtual void Step(float sign) = 0;
    /// Places the parts, unless they may still be loading.
    void Refresh();

    /// Anchors a part to this stretch of its track, in fractions from the end where the value is lowest.
    void Span(RectTransform* part, float from, float to) const;
    /// The pointer as such a fraction of the track of `part`, unclamped. None for an event that it does not accept.
    std::optional<float> FractionAt(const PointerEventData& event, const RectTransform* part) const;
    bool IsOnHandle(const PointerEventData& event) const;

    void OnEnable() override;

private:
    int Axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    bool IsReversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    Direction m_direction = Direction::LeftToRight;
    Handle<RectTransform> m_handleRect;
};

}  // namespace engine

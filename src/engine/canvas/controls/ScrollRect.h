#pragma once

#include "engine/canvas/UIBehaviour.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Rect.h"
#include "engine/object/Event.h"

#include <optional>

namespace engine {

class Scrollbar;

/// Moves its content within the viewport: by drag, fling, wheel, scrollbar and code. It moves in real time, in
/// `LateUpdate`. Clipping is a mask's job.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    BRASK_CLASS(ScrollRect, UIBehaviour)

public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    enum class ScrollbarVisibility { Permanent, AutoHide };

    /// The viewport, or without one its own rectangle.
    RectTransform& ViewRect() const;

    /// 0 is the left and the bottom end, 1 the right and the top; beyond them in overscroll. It is measured at each
    /// call. A write stops the movement along its axis and, if it changes anything, raises the event inside the call.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);

    Handle<Scrollbar> HorizontalScrollbar() const { return m_horizontalScrollbar; }
    void SetHorizontalScrollbar(Handle<Scrollbar> scrollbar);
    Handle<Scrollbar> VerticalScrollbar() const { return m_verticalScrollbar; }
    void SetVerticalScrollbar(Handle<Scrollbar> scrollbar);

    virtual void StopMovement() { velocity = Vector2::Zero(); }
    bool IsDragging() const { return m_drag.has_value(); }

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  ///< About the seconds that springing back takes.
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< The share of a fling's speed that is left after a second.
    float scrollSensitivity = 30;     ///< Units for a notch of the wheel.
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    Vector2 velocity;  ///< Of the content, in units a second.

    /// With the normalised position, whenever the content or the viewport has moved or changed size. Listeners may
    /// scroll, which raises it again.
    Event<Vector2> onValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// The two rectangles, in the viewport's space.
    struct Placement {
        Rect view;
        Rect content;  ///< No smaller than the view: it is grown about its pivot.

        float Hidden(int axis) const;
        bool operator==(const Placement&) const = default;
    };

    struct Drag {
        int pointerId = 0;
        Vector2 pointerStart;
        Vector2 contentStart;
        Vector2 contentLastFrame;
    };

    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    Placement Measure() const;
    /// How far the content would lie beyond its ends at that anchored position.
    Vector2 Overshoot(Vector2 position) const;
    void MoveContent(Vector2 position);
    void Place(int axis, float normalized);
    std::optional<Vector2> PointerInView(const PointerEventData& event) const;
    void TrackDragVelocity(float seconds);
    void Coast(float seconds);
    void ReportChange();
    void ShowOn(Scrollbar* scrollbar, int axis, ScrollbarVisibility visibility);
    template <int Axis>
    void FollowScrollbar(float value);
    void ListenToScrollbars(bool listen);

    Handle<Scrollbar> m_horizontalScrollbar;
    Handle<Scrollbar> m_verticalScrollbar;
    bool m_isWritingScrollbar = false;
    std::optional<Drag> m_drag;
    std::optional<Placement> m_reported;
};

}  // namespace engine

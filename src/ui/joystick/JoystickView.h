#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

/// Draws the movement stick and measures the touch on it: knob, drag distance and angle, direction arrow and the
/// movement vector `Offset`. The game rules (keep-run, fast move) belong to the controller beside it, which listens to
/// the drag actions; the view never calls it. Distances are in the local units of `ControllerView`, measured from its
/// pivot. Main thread only.
class JoystickView : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
    BRASK_CLASS(JoystickView, engine::Behaviour)

public:
    using PointerAction = engine::Event<engine::PointerEventData&>;
    using DragStepAction = engine::Event<engine::PointerEventData&, float>;

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    /// Of both rings, each keeping its colour.
    void SetAlpha(float alphaValue);
    void ShowArrow(bool active);
    /// Turns `Offset` straight up, keeping its length.
    void LockPosition();
    /// Frees the touch, centres the knob, restores the rings' alpha and hides the arrow.
    void Reset();

    engine::Vector2 Offset() const { return m_offset; }
    void SetOffset(engine::Vector2 offset) { m_offset = offset; }
    engine::Vector2 DragOrigin() const { return _dragOrigin; }

    engine::Handle<engine::RectTransform> ControllerView;  ///< The view's own rectangle unless the template names one.
    engine::Handle<engine::RectTransform> BigCircle;
    engine::Handle<engine::RectTransform> SmallCircle;
    engine::Handle<engine::Transform> ArrowRoot;
    engine::Handle<engine::GameObject> FastMoveTag;  ///< Shown and hidden by the controller only.
    float InitAlpha = 1;                             ///< Of the rings while nothing drags.
    float MaxRadius = 100;                           ///< How far the knob may leave the pivot.
    float DragAngle = 0;                             ///< Degrees between straight up and the drag, 0 to 180.
    float DragDistance = 0;                          ///< Not clamped.
    int TouchID = -1;                                ///< Of the pointer that holds the stick.
    bool IsJoyStickStart = false;
    bool IsDrag = false;

    PointerAction BeginDragAction;
    DragStepAction DragAction;  ///< After each drag step that moved the knob, with `DragDistance`.
    PointerAction EndDragAction;
    PointerAction PointerDownAction;
    PointerAction PointUpAction;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool ToControllerSpace(const engine::PointerEventData& event);

    engine::Handle<engine::Image> _bigCircleImg;
    engine::Handle<engine::Image> _smallCircleImg;
    engine::Vector2 _dragOrigin;    ///< The pivot of `ControllerView`.
    engine::Vector2 _drayPosition;  ///< The last pointer position in `ControllerView`.
    engine::Vector3 _arrowAngles;
    bool _isArrowsActive = false;  ///< The template is taken to start with the arrow hidden.
    engine::Vector2 m_offset;      ///< The drag times 0.01.
};

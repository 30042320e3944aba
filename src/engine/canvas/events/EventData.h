#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Object.h"

#include <memory>

namespace engine {

class Camera;
class GameObject;
class GraphicRaycaster;

/// One graphic under a screen point. Without an object it stands for a miss.
struct RaycastResult {
    BRASK_RECORD(RaycastResult)

    Handle<GameObject> gameObject;
    Handle<GraphicRaycaster> raycaster;
    Handle<Camera> camera;  ///< None for an overlay.
    float distance = 0;     ///< From the camera's near plane.
    int depth = 0;          ///< The graphic's place in its sorting canvas.
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;
};

/// What comes with a UI event. Handlers get a reference; to keep an event, or to hand it to a script, `Share` it.
class BaseEventData : public std::enable_shared_from_this<BaseEventData> {
    BRASK_CLASS(BaseEventData)

public:
    BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;
    virtual ~BaseEventData() = default;

    /// The event itself when it has a shared owner, as the event system's have; otherwise a copy.
    std::shared_ptr<BaseEventData> Share();

    /// The selected object sets it in `OnUpdateSelected` to keep this frame's keys from navigating.
    bool used = false;

protected:
    virtual std::shared_ptr<BaseEventData> Clone() const { return std::make_shared<BaseEventData>(*this); }
};

enum class MoveDirection { Left, Up, Right, Down, None };

/// A step of keyboard navigation.
class AxisEventData : public BaseEventData {
    BRASK_CLASS(AxisEventData, BaseEventData)

public:
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;

protected:
    std::shared_ptr<BaseEventData> Clone() const override { return std::make_shared<AxisEventData>(*this); }
};

enum class InputButton { Left, Right, Middle };

/// The state of one finger or mouse button. The event system keeps one for each, and changes it from frame to frame.
/// Positions are screen pixels from the bottom left.
class PointerEventData : public BaseEventData {
    BRASK_CLASS(PointerEventData, BaseEventData)

public:
    /// The left mouse button; the right and the middle one count down from it. -1 is left free to mean "no pointer".
    static constexpr int kMouseId = -2;

    std::shared_ptr<PointerEventData> Share();

    bool IsPrimary() const { return button == InputButton::Left; }
    Handle<Camera> EnterEventCamera() const { return pointerCurrentRaycast.camera; }
    Handle<Camera> PressEventCamera() const { return pointerPressRaycast.camera; }

    int pointerId = 0;  ///< A finger's id, or a mouse button's.
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;  ///< Since the last frame.
    Vector2 pressPosition;
    Vector2 scrollDelta;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerEnter;  ///< The object whose graphic is under the pointer.
    Handle<GameObject> pointerPress;  ///< The object that took the press.
    Handle<GameObject> pointerDrag;   ///< The object that gets the drag, should there be one.

    int clickCount = 0;   ///< Quick presses on one object.
    float clickTime = 0;  ///< Of the last press, unscaled.
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

protected:
    std::shared_ptr<BaseEventData> Clone() const override { return std::make_shared<PointerEventData>(*this); }
};

}  // namespace engine

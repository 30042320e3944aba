/*
 * Lets UI events outlive the handler call they came with, and registers the event types and their
 * fields for scripts. `Share` yields a shared owner, copying the event through the virtual `Clone`
 * when it has none. The `Describe` methods mark their members as scripted and none as saved.
 */
#include "engine/canvas/events/EventData.h"

#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/graphics/Camera.h"

namespace engine {

std::shared_ptr<BaseEventData> BaseEventData::Share() {
    // An event on the stack, such as the one `SetSelectedGameObject` makes, has no shared owner,
    // so `lock` gives null and the caller gets a copy. What is written to that copy, `used` for
    // instance, does not reach the original.
    const std::shared_ptr<BaseEventData> self = weak_from_this().lock();
    return self ? self : Clone();
}

std::shared_ptr<PointerEventData> PointerEventData::Share() {
    // The unchecked cast holds because `Clone` is overridden to make a `PointerEventData`. A
    // subclass that adds fields needs its own `Clone`, or a copy loses them.
    return std::static_pointer_cast<PointerEventData>(BaseEventData::Share());
}

void RaycastResult::Describe(ClassBuilder<RaycastResult>& type) {
    using Self = RaycastResult;
    // No constructor is registered here, unlike for the event classes below.
    type.Field("gameObject", &Self::gameObject, Scripted)
        .Field("raycaster", &Self::raycaster, Scripted)
        .Field("camera", &Self::camera, Scripted)
        .Field("distance", &Self::distance, Scripted)
        .Field("depth", &Self::depth, Scripted)
        .Field("sortingOrder", &Self::sortingOrder, Scripted)
        .Field("worldPosition", &Self::worldPosition, Scripted)
        .Field("screenPosition", &Self::screenPosition, Scripted);
}

void BaseEventData::Describe(ClassBuilder<BaseEventData>& type) {
    type.Constructor<>().Field("used", &BaseEventData::used, Scripted);
}

void AxisEventData::Describe(ClassBuilder<AxisEventData>& type) {
    BRASK_ENUM(MoveDirection, Left, Up, Right, Down, None);
    type.Constructor<>()
        .Field("moveVector", &AxisEventData::moveVector, Scripted)
        .Field("moveDir", &AxisEventData::moveDir, Scripted);
}

void PointerEventData::Describe(ClassBuilder<PointerEventData>& type) {
    BRASK_ENUM(InputButton, Left, Right, Middle);
    using Self = PointerEventData;
    // The two cameras are properties with a getter alone: they are read from the raycasts, so they
    // change with `pointerCurrentRaycast` and `pointerPressRaycast`.
    type.Constructor<>()
        .Field("pointerId", &Self::pointerId, Scripted)
        .Field("button", &Self::button, Scripted)
        .Field("position", &Self::position, Scripted)
        .Field("delta", &Self::delta, Scripted)
        .Field("pressPosition", &Self::pressPosition, Scripted)
        .Field("scrollDelta", &Self::scrollDelta, Scripted)
        .Field("pointerCurrentRaycast", &Self::pointerCurrentRaycast, Scripted)
        .Field("pointerPressRaycast", &Self::pointerPressRaycast, Scripted)
        .Field("pointerEnter", &Self::pointerEnter, Scripted)
        .Field("pointerPress", &Self::pointerPress, Scripted)
        .Field("pointerDrag", &Self::pointerDrag, Scripted)
        .Field("clickCount", &Self::clickCount, Scripted)
        .Field("clickTime", &Self::clickTime, Scripted)
        .Field("eligibleForClick", &Self::eligibleForClick, Scripted)
        .Field("useDragThreshold", &Self::useDragThreshold, Scripted)
        .Field("dragging", &Self::dragging, Scripted)
        .Property("enterEventCamera", &Self::EnterEventCamera, Scripted)
        .Property("pressEventCamera", &Self::PressEventCamera, Scripted);
}

}  // namespace engine

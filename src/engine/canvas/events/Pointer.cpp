/*
 * Follows one pointer through hovering, pressing, dragging and releasing, and sends the matching
 * events to the objects under it. `MoveTo` must come first in a frame, since the other steps read
 * the position, delta and hit that it stores. All events share one data object, so the fields are
 * set before the handlers that read them run, and the order of the sends matters.
 */
#include "engine/canvas/events/Pointer.h"

#include "engine/canvas/events/EventDispatch.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace engine {

using namespace EventDispatch;

namespace {

using Objects = std::vector<Handle<GameObject>>;

// Nearest first and the root last; empty for a null object.
Objects SelfAndAncestors(const GameObject* object) {
    Objects chain;
    for (const Transform* level = object ? object->GetTransform() : nullptr; level; level = level->Parent()) {
        chain.push_back(level->GetGameObject());
    }
    return chain;
}

template <class Method>
void SendToAllBut(const Objects& receivers, const Objects& excepted, Method method, PointerEventData& event) {
    for (const Handle<GameObject> receiver : receivers) {
        if (std::ranges::find(excepted, receiver) == excepted.end()) {
            Send(receiver, method, event);
        }
    }
}

}  // namespace

Pointer::Pointer(int id, InputButton button, Vector2 position) {
    m_event->pointerId = id;
    m_event->button = button;
    m_event->position = position;
}

void Pointer::MoveTo(Vector2 position, const RaycastResult& hit) {
    m_event->delta = position - m_event->position;
    m_event->position = position;
    m_event->pointerCurrentRaycast = hit;
}

void Pointer::HoverOver(Handle<GameObject> target) {
    if (target == m_event->pointerEnter) {
        return;
    }
    const Objects now = SelfAndAncestors(target);
    // The new chain is stored before anything is sent, and the loops use local copies, so a
    // handler may withdraw this pointer meanwhile. Moving from button A to button B in panel P,
    // the chains are {A, P} and {B, P}: A gets an exit, B an enter, and P nothing.
    const Objects before = std::exchange(m_hovered, now);
    SendToAllBut(before, now, &IPointerExitHandler::OnPointerExit, *m_event);
    // Set between the two rounds, so that exit handlers still see the old object and enter
    // handlers the new one.
    m_event->pointerEnter = target;
    SendToAllBut(now, before, &IPointerEnterHandler::OnPointerEnter, *m_event);
}

// A handler for the press itself is preferred, even if one for clicks lies closer to the hit. The
// release handler is the last resort, so that it too gets its event.
Handle<GameObject> Pointer::PressTarget() const {
    const GameObject* hit = m_event->pointerCurrentRaycast.gameObject;
    if (const Handle<GameObject> target = FindHandler<IPointerDownHandler>(hit)) {
        return target;
    }
    const Handle<GameObject> target = FindHandler<IPointerClickHandler>(hit);
    return target ? target : FindHandler<IPointerUpHandler>(hit);
}

void Pointer::Press(int clickCount) {
    PointerEventData& event = *m_event;
    const Handle<GameObject> hit = event.pointerCurrentRaycast.gameObject;
    m_isPressed = true;
    // Without a delta, a `Drag` later in the same frame does nothing, so a drag can begin in the
    // next frame at the earliest.
    event.delta = Vector2::Zero();
    event.pressPosition = event.position;
    event.pointerPressRaycast = event.pointerCurrentRaycast;
    event.pointerPress = PressTarget();
    event.pointerDrag = FindHandler<IDragHandler>(hit);
    event.clickCount = clickCount;
    event.clickTime = Time::UnscaledTime();
    event.useDragThreshold = true;

    // A control that takes the press, such as a slider, keeps the click from the panel around it.
    m_clickTarget = FindHandler<IPointerClickHandler>(hit);
    // Where there is a click target, `pointerPress` is not null, because `PressTarget` falls back
    // to that same click handler.
    event.eligibleForClick =
        m_clickTarget && m_clickTarget->GetTransform()->IsChildOf(event.pointerPress->GetTransform());

    Send(event.pointerPress, &IPointerDownHandler::OnPointerDown, event);
    // Sent after `useDragThreshold` is set, so a handler can turn it off and have the drag begin
    // with the first movement.
    Send(event.pointerDrag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, event);
}

void Pointer::Drag(int threshold) {
    PointerEventData& event = *m_event;
    if (!m_isPressed || !event.pointerDrag || event.delta.Equals(Vector2::Zero())) {
        return;
    }
    if (!event.dragging) {
        // The distance is taken from where the press began, not from the last frame. With a
        // threshold of 10, a move by (6, 8) is exactly 10 long and begins the drag.
        if (event.useDragThreshold && Vector2::Distance(event.position, event.pressPosition) < threshold) {
            return;
        }
        event.dragging = true;
        Send(event.pointerDrag, &IBeginDragHandler::OnBeginDrag, event);
        // When another object takes over the drag, the pressed one gets its release now and loses
        // the click. Clearing `pointerPress` keeps `EndPress` from releasing it again. An object
        // that is both pressed and dragged keeps its chance of a click.
        if (event.pointerPress != event.pointerDrag) {
            event.eligibleForClick = false;
            Send(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);
            event.pointerPress = nullptr;
        }
    }
    Send(event.pointerDrag, &IDragHandler::OnDrag, event);
}

void Pointer::Withdraw() {
    EndPress(false);
    HoverOver(nullptr);
}

void Pointer::EndPress(bool isDeliberate) {
    // Cleared before anything is sent, so a handler that ends the press again has no effect, and
    // callers may release a pointer that is not pressed.
    if (!std::exchange(m_isPressed, false)) {
        return;
    }
    PointerEventData& event = *m_event;
    const Handle<GameObject> hit = isDeliberate ? event.pointerCurrentRaycast.gameObject : nullptr;
    Send(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);
    // A click needs the release to be over the same click handler as the press. The drop is tried
    // only if there is no click, so one release never gives both.
    if (event.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == m_clickTarget) {
        Send(m_clickTarget, &IPointerClickHandler::OnPointerClick, event);
    } else if (event.dragging) {
        SendUpwards(hit, &IDropHandler::OnDrop, event);
    }
    if (event.dragging) {
        Send(event.pointerDrag, &IEndDragHandler::OnEndDrag, event);
    }
    // Reset only after the last event, since the handlers above still read these fields.
    event.eligibleForClick = event.dragging = false;
    event.pointerPress = event.pointerDrag = nullptr;
}

}  // namespace engine

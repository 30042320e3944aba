/*
 * Keeps one `Pointer` for each finger and mouse button and drives it from the frame's input. Each
 * frame first drops the pointers that are gone, then decides whether touches or the mouse are in
 * charge, and then moves, hovers, presses, drags and releases each pointer in that order. The
 * wheel is handled apart, with an event of its own. The map may change while handlers run, so
 * pointers are held by shared pointers and removed from the map before they are withdrawn.
 */
#include "engine/canvas/events/Pointers.h"

#include "engine/canvas/events/EventDispatch.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/device/Input.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMouseButtonCount = 3;
constexpr double kMultiClickSeconds = 0.3;

RaycastResult NearestHit(Vector2 position) {
    const std::vector<RaycastResult> hits = GraphicRaycaster::RaycastAll(position);
    // A miss gives an empty result, whose null object makes the pointer leave whatever it was
    // over.
    return hits.empty() ? RaycastResult() : hits.front();
}

bool IsMouseEvent(const InputEvent& event) {
    const auto* key = std::get_if<KeyEvent>(&event);
    return std::holds_alternative<MouseMoveEvent>(event) ||
           (key && key->key >= KeyCode::Mouse0 && key->key <= KeyCode::Mouse2);
}

// Fingers count up from 0, while the mouse buttons count down from `kMouseId`, so one map can hold
// both.
bool IsFinger(int pointerId) {
    return pointerId >= 0;
}

// True for a finger that the input no longer lists, which includes one that ended in the last
// frame.
bool IsLiftedFinger(int pointerId) {
    const std::vector<Touch>& touches = Input::Touches();
    return IsFinger(pointerId) && std::ranges::find(touches, pointerId, &Touch::fingerId) == touches.end();
}

void ProcessWheel() {
    if (Input::MouseScrollDelta().Equals(Vector2::Zero())) {
        return;
    }
    PointerEventData event;
    event.pointerId = PointerEventData::kMouseId;
    event.position = Input::MousePosition().XY();
    event.scrollDelta = Input::MouseScrollDelta();
    event.pointerCurrentRaycast = NearestHit(event.position);
    event.pointerEnter = event.pointerCurrentRaycast.gameObject;
    EventDispatch::SendUpwards(event.pointerEnter, &IScrollHandler::OnScroll, event);
}

}  // namespace

void Pointers::Process() {
    WithdrawIf(IsLiftedFinger);
    // A touch also moves and presses the mouse, which must neither repeat it nor hover where it ended.
    if (Input::TouchCount() > 0) {
        // Stays false after the touch has ended, until a mouse move or button event arrives in a
        // frame without touches.
        m_isMouseInUse = false;
        WithdrawIf([](int id) { return !IsFinger(id); });
    } else if (Input::MousePresent() && std::ranges::any_of(Input::Events(), IsMouseEvent)) {
        m_isMouseInUse = true;
    }
    for (const Touch& touch : Input::Touches()) {
        // A negative finger id could be mistaken for a mouse button in the map.
        if (IsFinger(touch.fingerId)) {
            ProcessTouch(touch);
        }
    }
    if (m_isMouseInUse) {
        ProcessMouse();
    }
    ProcessWheel();
}

void Pointers::WithdrawAll() {
    WithdrawIf([](int) { return true; });
}

bool Pointers::IsOverGraphic() const {
    return std::ranges::any_of(m_pointers, [&](const auto& entry) { return IsOverGraphic(entry.first); });
}

bool Pointers::IsOverGraphic(int pointerId) const {
    const auto found = m_pointers.find(pointerId);
    return found != m_pointers.end() && found->second->Data().pointerCurrentRaycast.gameObject;
}

Pointers::PointerPtr Pointers::Follow(int id, InputButton button, Vector2 position) {
    PointerPtr& pointer = m_pointers[id];
    if (!pointer) {
        pointer = std::make_shared<Pointer>(id, button, position);
    }
    return pointer;
}

void Pointers::WithdrawIf(bool (*isGone)(int id)) {
    // Searches from the start after each removal, because the handlers run by `Withdraw` may
    // change the map and leave an iterator invalid. Each pass takes one entry out, and the
    // extracted node keeps its pointer alive until the call returns.
    const auto findGone = [&] {
        return std::ranges::find_if(m_pointers, [&](const auto& entry) { return isGone(entry.first); });
    };
    for (auto gone = findGone(); gone != m_pointers.end(); gone = findGone()) {
        m_pointers.extract(gone).mapped()->Withdraw();
    }
}

void Pointers::ProcessTouch(const Touch& touch) {
    // This copy keeps the pointer alive if a handler withdraws it in one of the steps below.
    const PointerPtr pointer = Follow(touch.fingerId, InputButton::Left, touch.position);
    pointer->MoveTo(touch.position, NearestHit(touch.position));
    pointer->Hover();
    if (touch.phase == TouchPhase::Began) {
        Press(*pointer);
    }
    pointer->Drag(m_system.PixelDragThreshold());
    // A touch that is over for any other reason skips this and is only withdrawn, so it gives no
    // click or drop.
    if (touch.phase == TouchPhase::Ended) {
        pointer->Release();
    }
    // It stays listed for the rest of its last frame, in which others still ask whether it is over the UI.
    if (touch.IsOver()) {
        pointer->Withdraw();
    }
}

void Pointers::ProcessMouse() {
    const Vector2 position = Input::MousePosition().XY();
    // One search serves all the buttons, which share the position.
    const RaycastResult hit = NearestHit(position);
    for (int button = 0; button < kMouseButtonCount; ++button) {
        const PointerPtr pointer =
            Follow(PointerEventData::kMouseId - button, static_cast<InputButton>(button), position);
        pointer->MoveTo(position, hit);
        if (pointer->Data().IsPrimary()) {
            pointer->Hover();
        } else {
            // Recorded without events, so that moving the mouse does not send each enter and exit
            // once per button.
            pointer->Data().pointerEnter = hit.gameObject;
        }
        if (Input::GetMouseButtonDown(button)) {
            Press(*pointer);
        }
        pointer->Drag(m_system.PixelDragThreshold());
        // Tests the state and not the moment of release, so a press and release within one frame
        // are both handled. For a button that was not pressed it does nothing.
        if (!Input::GetMouseButton(button)) {
            pointer->Release();
        }
    }
}

void Pointers::Press(Pointer& pointer) {
    const GameObject* hit = pointer.Data().pointerCurrentRaycast.gameObject;
    // Pressing anything but the selected object clears the selection. This comes before the press
    // is sent, so that a press handler can select something new and keep it.
    if (EventDispatch::FindHandler<ISelectHandler>(hit) != m_system.CurrentSelectedGameObject()) {
        m_system.SetSelectedGameObject(nullptr);
    }
    const Handle<GameObject> target = pointer.PressTarget();
    const double now = Time::PreciseUnscaledTime();
    // The time runs from the previous press, not from the first: presses on one target at 1.0, 1.2
    // and 1.4 s count 1, 2, 3, and one at 1.8 s starts again at 1. The count is shared by all
    // fingers and buttons.
    m_clickCount = target == m_lastPressed && now - m_lastPressTime < kMultiClickSeconds ? m_clickCount + 1 : 1;
    m_lastPressed = target;
    m_lastPressTime = now;
    pointer.Press(m_clickCount);
}

}  // namespace engine

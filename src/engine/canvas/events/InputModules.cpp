/*
 * Turns the keys, and through `Pointers` the touches and mouse, into UI events once per call of
 * `Process`. The standard module handles the keys first and then the pointers, while the touch
 * module handles the pointers alone. The only state kept between frames is the held direction and
 * the time of its next repeat.
 */
#include "engine/canvas/events/InputModules.h"

#include "engine/canvas/events/EventDispatch.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/Pointers.h"
#include "engine/device/Input.h"

namespace engine {
namespace {

MoveDirection DirectionOf(Vector2 axes) {
    if (axes.Equals(Vector2::Zero())) {
        return MoveDirection::None;
    }
    // The longer axis wins and a tie goes to the vertical one: (-0.5, 0.2) is Left, (1, 1) is Up.
    if (Mathf::Abs(axes.x) > Mathf::Abs(axes.y)) {
        return axes.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    }
    return axes.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

void TouchInputModule::Process(Pointers& pointers, Handle<GameObject> /*keyTarget*/) {
    pointers.Process();
}

void StandardInputModule::Process(Pointers& pointers, Handle<GameObject> keyTarget) {
    // Submit and cancel still go to the `keyTarget` passed in, even if this move changes the
    // selection.
    Navigate(keyTarget);
    BaseEventData event;
    if (Input::GetButtonDown("Submit")) {
        EventDispatch::Send(keyTarget, &ISubmitHandler::OnSubmit, event);
    }
    if (Input::GetButtonDown("Cancel")) {
        EventDispatch::Send(keyTarget, &ICancelHandler::OnCancel, event);
    }
    pointers.Process();
}

void StandardInputModule::Navigate(Handle<GameObject> target) {
    AxisEventData event;
    event.moveVector = {Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
    event.moveDir = DirectionOf(event.moveVector);
    // The new direction is stored every frame, None included, so letting go or turning makes the
    // next move immediate again.
    const bool isHeld = std::exchange(m_heldDirection, event.moveDir) == event.moveDir;
    const double now = Time::PreciseUnscaledTime();
    if (event.moveDir == MoveDirection::None || (isHeld && now < m_nextMoveTime)) {
        return;
    }
    // With the defaults, a direction pressed at 10.0 s moves at once, again at 10.5 s, and then
    // about every 0.1 s.
    m_nextMoveTime = now + (isHeld ? m_repeatPeriod : m_repeatDelay);
    EventDispatch::Send(target, &IMoveHandler::OnMove, event);
}

void InputModule::Describe(ClassBuilder<InputModule>& type) {
    type.Requires<EventSystem>();
}

void TouchInputModule::Describe(ClassBuilder<TouchInputModule>& /*type*/) {}

void StandardInputModule::Describe(ClassBuilder<StandardInputModule>& type) {
    type.Field("repeatDelay", &StandardInputModule::m_repeatDelay, Saved | Scripted)
        .Field("repeatPeriod", &StandardInputModule::m_repeatPeriod, Saved | Scripted);
}

}  // namespace engine

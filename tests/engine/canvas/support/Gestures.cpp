/*
 * Turns gestures into input events, handing the engine one event and then one frame, so that a
 * control sees them spread over time as from a real finger. The longer gestures are built from the
 * single touches. Whether a control still has speed at the release depends on the frames run
 * before it, which is the difference between `Drag` and `Fling`.
 */
#include "tests/engine/canvas/support/Gestures.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/events/InputModules.h"
#include "engine/device/Input.h"
#include "engine/scene/FrameLoop.h"

using namespace engine;

namespace test {
namespace {

constexpr double kRestSeconds = 0.8;

void Play(InputEvent event) {
    Input::Post(std::move(event));
    FrameLoop::RunFrame(kGestureFrameSeconds);
}

}  // namespace

EventSystem& AddEventSystem() {
    const Handle<GameObject> object = GameObject::Create("EventSystem");
    object->AddComponent<StandardInputModule>();
    object->AddComponent<TouchInputModule>();
    // Nothing here adds the `EventSystem` by name; it comes with the input modules, so they have
    // to be added first.
    return *object->GetComponent<EventSystem>();
}

Vector2 ScreenCentre(const Component& onObject) {
    // Brings the layout up to date, since the object may have been placed after the last frame.
    Canvas::ForceUpdateCanvases();
    const RectTransform& rect = *onObject.GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::Of(rect);
    // Without a canvas or an event camera the conversion gets a null camera.
    return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr,
                                                    rect.TransformPoint(Vector3(rect.GetRect().Center())));
}

void TouchDown(Vector2 position, int finger) {
    Play(TouchEvent{finger, TouchPhase::Began, position});
}

void TouchMove(Vector2 position, int finger) {
    Play(TouchEvent{finger, TouchPhase::Moved, position});
}

void TouchUp(Vector2 position, int finger) {
    Play(TouchEvent{finger, TouchPhase::Ended, position});
}

void Tap(Vector2 position) {
    TouchDown(position);
    TouchUp(position);
}

void Tap(const Component& onObject) {
    Tap(ScreenCentre(onObject));
}

void Pull(Vector2 from, Vector2 to, int steps) {
    TouchDown(from);
    for (int step = 1; step <= steps; ++step) {
        // From y = 10 to 90 in 4 steps the finger passes 30, 50, 70 and 90, so the last step lands
        // on `to`. With no steps it is only pressed.
        TouchMove(from + (to - from) * step / steps);
    }
}

void Drag(Vector2 from, Vector2 to, int steps) {
    Pull(from, to, steps);
    // One long frame without movement, after which the release starts no coasting.
    FrameLoop::RunFrame(kRestSeconds);
    TouchUp(to);
}

void Fling(Vector2 from, Vector2 to, int steps) {
    Pull(from, to, steps);
    TouchUp(to);
}

void PressKey(KeyCode key) {
    Play(KeyEvent{key, true});
    Play(KeyEvent{key, false});
}

void TypeText(std::string_view text) {
    Play(TextEvent{std::string(text)});
}

void RunFramesFor(double seconds) {
    // Rounded, because a quotient such as 1.5 / 0.02 may come out just below 75 and lose a frame
    // if cut. Less than half a frame runs none.
    for (int frame = Mathf::RoundToInt(seconds / kGestureFrameSeconds); frame > 0; --frame) {
        FrameLoop::RunFrame(kGestureFrameSeconds);
    }
}

}  // namespace test

#pragma once

#include <string>
#include <variant>

#include "engine/device/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Also for mouse buttons. A key that is held down repeats its event.
struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
};

struct MouseMoveEvent {
    Vector2 position;
};

/// In notches; up and right are positive.
struct WheelEvent {
    Vector2 delta;
};

struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

struct TextEvent {
    std::string text;
};

/// What an input method shows before the text is final.
struct CompositionEvent {
    std::string text;
};

/// In radians a second.
struct GyroscopeEvent {
    Vector3 rotationRate;
};

using InputEvent =
    std::variant<KeyEvent, MouseMoveEvent, WheelEvent, TouchEvent, TextEvent, CompositionEvent, GyroscopeEvent>;

}  // namespace engine

#pragma once

#include "engine/canvas/events/EventSystem.h"
#include "engine/device/InputEvent.h"

#include <string_view>

/// Input as a player gives it: it is posted to the device's queue, and frames are run until it has been handled.
/// Positions are screen pixels from the bottom left.
namespace test {

inline constexpr double kGestureFrameSeconds = 0.02;

/// An object "EventSystem" with both input modules.
engine::EventSystem& AddEventSystem();

/// Where the middle of that object's rectangle is on the screen.
engine::Vector2 ScreenCentre(const engine::Component& onObject);

/// One frame each.
void TouchDown(engine::Vector2 position, int finger = 0);
void TouchMove(engine::Vector2 position, int finger = 0);
void TouchUp(engine::Vector2 position, int finger = 0);

void Tap(engine::Vector2 position);
void Tap(const engine::Component& onObject);
/// Presses and moves in equal steps, one a frame. The finger stays down.
void Pull(engine::Vector2 from, engine::Vector2 to, int steps = 10);
/// Pulls, rests until no speed is left, and lets go.
void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10);
/// Pulls and lets go while moving.
void Fling(engine::Vector2 from, engine::Vector2 to, int steps = 5);

/// Presses and releases a key or a mouse button.
void PressKey(engine::KeyCode key);
void TypeText(std::string_view text);
void RunFramesFor(double seconds);

}  // namespace test

/*
 * Drains SDL's event queue and passes on the kinds it knows: keys, text, mouse, fingers and sensor
 * readings are posted to `Input`, while window events reach `Screen` and `Application`. On the
 * way, key codes are translated through a table of runs, positions become screen coordinates that
 * count from the bottom left, and fingers get small ids.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/device/internal/Sdl.h"

namespace engine::sdl {
namespace {

/// Keys that follow each other in both numberings.
struct KeyRun {
    SDL_Keycode first;
    KeyCode code;
    int count = 1;
};

// The first run carries the ASCII codes over. SDL numbers keypad 0 after keypad 9, and the arrows
// right, left, down, up, so these are split into runs that fit both orders.
constexpr KeyRun kKeyRuns[] = {
    {0, KeyCode::None, 128},
    {SDLK_F1, KeyCode::F1, 12},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1, 9},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide, 5},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow, 2},
    {SDLK_INSERT, KeyCode::Insert, 2},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_PAUSE, KeyCode::Pause},
    {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LGUI, KeyCode::LeftCommand},
    {SDLK_RGUI, KeyCode::RightCommand},
};

void PostKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    for (const KeyRun& run : kKeyRuns) {
        // `SDLK_UNKNOWN` is 0 and would otherwise fall into the first run.
        if (key != SDLK_UNKNOWN && key >= run.first && key < run.first + run.count) {
            // SDLK_F5 is 4 past SDLK_F1, so it becomes the code 4 past `KeyCode::F1`.
            const auto code = static_cast<KeyCode>(static_cast<int>(run.code) + (key - run.first));
            Input::Post(KeyEvent{code, event.state == SDL_PRESSED});
        }
    }
}

/// From shares of the window, counted from its top left.
Vector2 ToScreen(float across, float down) {
    // SDL counts down from the top: a point a quarter of the way down, 0.25, lands at 0.75 of the
    // screen's height.
    return {across * static_cast<float>(Screen::Width()), (1 - down) * static_cast<float>(Screen::Height())};
}

void PostMouseMove(int x, int y) {
    // Mouse positions come in the window's units, so they are divided by its size to get shares.
    // The sizes start at 1 to keep the divisors from being zero if SDL writes nothing.
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(CurrentWindow(), &width, &height);
    Input::Post(MouseMoveEvent{ToScreen(static_cast<float>(x) / width, static_cast<float>(y) / height)});
}

void PostMouseButton(const SDL_MouseButtonEvent& event) {
    using enum KeyCode;
    // SDL numbers the middle button before the right one; here the right one is `Mouse1` and the
    // middle one `Mouse2`.
    constexpr KeyCode kButtons[] = {Mouse0, Mouse2, Mouse1, Mouse3, Mouse4};
    if (event.button >= SDL_BUTTON_LEFT && event.button <= SDL_BUTTON_X2) {
        // The pointer moves first, so that the button changes where the click happened.
        PostMouseMove(event.x, event.y);
        Input::Post(KeyEvent{kButtons[event.button - SDL_BUTTON_LEFT], event.state == SDL_PRESSED});
    }
}

/// The system's finger ids are arbitrary; ours are the lowest that are free.
void PostFinger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    // The index is the id: when fingers 0 and 1 are down and 0 lifts, the next to land gets 0,
    // while the other keeps 1.
    static std::vector<std::optional<SDL_FingerID>> s_fingers;
    auto slot = std::ranges::find(s_fingers, std::optional(event.fingerId));
    if (slot == s_fingers.end()) {
        slot = std::ranges::find(s_fingers, std::optional<SDL_FingerID>());
    }
    if (slot == s_fingers.end()) {
        // Growing may move the vector's storage, so `slot` takes the iterator that `emplace`
        // returns.
        slot = s_fingers.emplace(slot);
    }
    *slot = phase == TouchPhase::Ended ? std::nullopt : std::optional(event.fingerId);
    Input::Post(TouchEvent{static_cast<int>(slot - s_fingers.begin()), phase, ToScreen(event.x, event.y)});
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return Screen::SetDisplaySize(std::max(1, event.data1), std::max(1, event.data2));
        case SDL_WINDOWEVENT_MINIMIZED:
            return Application::SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        // Maximizing can also bring a window back from being minimized, so it ends the pause too.
        case SDL_WINDOWEVENT_MAXIMIZED:
            return Application::SetPaused(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return Application::SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A key let go while another window has the focus may send no release here, and would
            // stay held.
            Input::ReleaseAll();
            return Application::SetFocused(false);
        default:
            return;
    }
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Application::Quit();
        case SDL_APP_LOWMEMORY:
            return Application::LowMemory();
        case SDL_WINDOWEVENT:
            return HandleWindowEvent(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return PostKey(event.key);
        case SDL_TEXTINPUT:
            return Input::Post(TextEvent{event.text.text});
        case SDL_TEXTEDITING:
            return Input::Post(CompositionEvent{event.edit.text});
        case SDL_MOUSEMOTION:
            return PostMouseMove(event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return PostMouseButton(event.button);
        case SDL_MOUSEWHEEL:
            return Input::Post(WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_FINGERDOWN:
            return PostFinger(event.tfinger, TouchPhase::Began);
        case SDL_FINGERMOTION:
            return PostFinger(event.tfinger, TouchPhase::Moved);
        case SDL_FINGERUP:
            return PostFinger(event.tfinger, TouchPhase::Ended);
        case SDL_SENSORUPDATE:
            return Input::Post(GyroscopeEvent{{event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]}});
        default:
            return;
    }
}

}  // namespace

void PumpEvents() {
    // The window is checked again before every poll, as handling an event may close it.
    for (SDL_Event event; CurrentWindow() && SDL_PollEvent(&event);) {
        HandleEvent(event);
    }
}

}  // namespace engine::sdl

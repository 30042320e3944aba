/*
 * Keeps one SDL window and its OpenGL ES context in file-wide pointers, where null means there is
 * none. Opening sets the hints, starts SDL's video, sets the graphics attributes and then creates
 * the window; the order matters, as SDL reads the hints when video starts and the attributes when
 * the window is made. The context comes later, in a call of its own. Changes of title, size and
 * visibility go through a helper that skips the SDL call while no window is open.
 */
#include "engine/device/Window.h"

#include <fmt/core.h>

#include <cstdlib>
#include <utility>

#include "engine/base/Error.h"
#include "engine/device/Screen.h"
#include "engine/device/internal/Sdl.h"

namespace engine {
namespace {

SDL_Window* s_window = nullptr;
SDL_GLContext s_context = nullptr;
// Kept apart from the context, so that a value set before there is one takes effect once it is
// created.
int s_swapInterval = 1;

// A variable that is set but empty counts as unset.
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

void SetHints() {
    // Without this, SDL catches SIGINT and SIGTERM itself and turns them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, Screen::SleepTimeout() == Screen::kNeverSleep ? "0" : "1");
    // `Input` turns touches and the mouse into each other itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The same route to the driver as without a window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Left to itself, SDL tries driver after driver when the display does not answer, and ends in an offscreen one
    // that opens no window that anyone sees.
    if (!IsSet("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER,
                    IsSet("WAYLAND_DISPLAY") ? (IsSet("DISPLAY") ? "wayland,x11" : "wayland") : "x11");
    }
}

/// The display that the environment names, for a message.
std::string NamedDisplay() {
    for (const char* variable : {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (IsSet(variable)) {
            return fmt::format("{}={}", variable, std::getenv(variable));
        }
    }
    return "that the environment names";
}

void AskForGraphics() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// The second pack is not deduced, so `Args` comes from the SDL function alone and the arguments
// convert to its types.
template <class... Args>
void Change(void (*change)(SDL_Window*, Args...), std::type_identity_t<Args>... arguments) {
    if (s_window) {
        change(s_window, arguments...);
    }
}

}  // namespace

SDL_Window* sdl::CurrentWindow() {
    return s_window;
}

bool Window::IsDisplayAvailable() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

void Window::Open(std::string_view title, int width, int height) {
    // A second call replaces the window, context included.
    Close();
    Screen::SetDisplaySize(width, height);
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw Error("Cannot reach the display {}: {}.", NamedDisplay(), SDL_GetError());
    }
    AskForGraphics();
    s_window = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!s_window) {
        // Copied first, because shutting video down can overwrite SDL's error text. `Close` could
        // not undo the start of video here, as it returns early while `s_window` is null.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("Cannot open a window: {}.", reason);
    }
    // It starts switched on, and an input method would then swallow the keys that steer the game.
    SDL_StopTextInput();
}

void Window::Close() {
    if (!s_window) {
        return;
    }
    // Peripherals go first, while `CurrentWindow` still has a window to give; the context goes
    // before the window it draws to.
    sdl::ClosePeripherals();
    if (s_context) {
        SDL_GL_DeleteContext(std::exchange(s_context, nullptr));
    }
    SDL_DestroyWindow(std::exchange(s_window, nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::IsOpen() {
    return s_window != nullptr;
}

void Window::CreateGraphicsContext() {
    // A repeated call keeps the context and just applies the interval again. With no window SDL
    // creates nothing, and this throws.
    if (!s_context) {
        s_context = SDL_GL_CreateContext(s_window);
    }
    if (!s_context) {
        throw Error("Cannot get OpenGL ES 3.1 on the window: {}.", SDL_GetError());
    }
    SDL_GL_SetSwapInterval(s_swapInterval);
}

Vector2Int Window::DrawableSize() {
    Vector2Int size;
    Change(SDL_GL_GetDrawableSize, &size.x, &size.y);
    return size;
}

void Window::Swap() {
    if (s_context) {
        SDL_GL_SwapWindow(s_window);
    }
}

void Window::SetSwapInterval(int refreshes) {
    s_swapInterval = refreshes;
    if (s_context) {
        SDL_GL_SetSwapInterval(refreshes);
    }
}

std::string Window::Title() {
    return s_window ? SDL_GetWindowTitle(s_window) : "";
}

void Window::SetTitle(std::string_view title) {
    // The temporary string adds the closing null, which a `string_view` need not have, and lives
    // until the call returns.
    Change(SDL_SetWindowTitle, std::string(title).c_str());
}

void Window::Resize(int width, int height) {
    Change(SDL_SetWindowSize, width, height);
}

bool Window::IsFullScreen() {
    // `SDL_WINDOW_FULLSCREEN_DESKTOP` contains this bit, so the test also holds for the mode that
    // `SetFullScreen` picks.
    return s_window && (SDL_GetWindowFlags(s_window) & SDL_WINDOW_FULLSCREEN);
}

void Window::SetFullScreen(bool fullScreen) {
    if (s_window) {
        // The desktop kind covers the screen at its present resolution instead of switching the
        // display's mode; 0 goes back to a window.
        SDL_SetWindowFullscreen(s_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

void Window::Maximize() {
    Change(SDL_MaximizeWindow);
}

void Window::Minimize() {
    Change(SDL_MinimizeWindow);
}

void Window::Restore() {
    Change(SDL_RestoreWindow);
}

void Window::SetVisible(bool visible) {
    Change(visible ? SDL_ShowWindow : SDL_HideWindow);
}

}  // namespace engine

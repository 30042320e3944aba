/*
 * Keeps the picture's size together with its share of the display's size, so that a chosen
 * resolution keeps its proportion when the display changes. SetResolution sets the shares and
 * SetDisplaySize applies them. The other answers follow from that size, the settings and the
 * window.
 */
#include "engine/device/Screen.h"

#include "engine/base/Error.h"
#include "engine/base/Settings.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/device/internal/Sdl.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr int kLargestSide = 16384;

void RequireSize(int width, int height) {
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
        throw Error("The screen cannot be {} x {}: each side must be from 1 to {}.", width, height, kLargestSide);
    }
}

// At least 1, so that a tiny share never makes a side of 0, by which others divide.
int ShareOf(int side, double share) {
    return Mathf::Clamp(Mathf::RoundToInt(side * share), 1, kLargestSide);
}

float DisplayDpi() {
    constexpr float kUsualDpi = 96;
    SDL_Window* window = sdl::CurrentWindow();
    float dpi = 0;
    // SDL returns 0 on success. The window is tested first, since without one there is no display
    // to ask about.
    const bool known = window && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0;
    return known ? dpi : kUsualDpi;
}

}  // namespace

// The shares stay and the size follows: 640 x 360 chosen on 1280 x 720 is a share of 0.5, so a
// display of 1920 x 1080 makes it 960 x 540.
void Screen::SetDisplaySize(int width, int height) {
    RequireSize(width, height);
    s_displayWidth = width;
    s_displayHeight = height;
    s_width = ShareOf(width, s_widthShare);
    s_height = ShareOf(height, s_heightShare);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    RequireSize(width, height);
    if (!Application::IsMobilePlatform() && Window::IsOpen()) {
        Window::SetFullScreen(fullScreen);
        if (!fullScreen) {
            Window::Resize(width, height);
        }
        // Asked again, because the window need not have the requested size, as in full screen.
        const Vector2Int size = Window::DrawableSize();
        SetDisplaySize(size.x, size.y);
    }
    // Must follow SetDisplaySize, which sets the size from the old shares and supplies the display
    // size that the new shares are divided by.
    s_width = width;
    s_height = height;
    s_widthShare = static_cast<double>(width) / s_displayWidth;
    s_heightShare = static_cast<double>(height) / s_displayHeight;
}

bool Screen::IsFullScreen() {
    return Application::IsMobilePlatform() || Window::IsFullScreen();
}

float Screen::Dpi() {
    return Settings::GetFloat("screen.dpi", DisplayDpi());
}

ScreenOrientation Screen::Orientation() {
    using enum ScreenOrientation;
    const bool flipped = Settings::GetBool("screen.flipped");
    // A square picture counts as landscape.
    if (s_width < s_height) {
        return flipped ? PortraitUpsideDown : Portrait;
    }
    return flipped ? LandscapeRight : LandscapeLeft;
}

Rect Screen::SafeArea() {
    const auto width = static_cast<float>(s_width);
    const auto height = static_cast<float>(s_height);
    // The notch is given in display pixels and lies on the longer side, so it shrinks with that
    // side's share. A notch of 80 on a 2560 x 1440 display with a 1280 x 720 picture takes 40,
    // which leaves {40, 0, 1240, 720} in LandscapeLeft.
    const double share = s_width < s_height ? s_heightShare : s_widthShare;
    const auto notch = static_cast<float>(Settings::GetDouble("screen.notch") * share);
    switch (Orientation()) {
        case ScreenOrientation::Portrait:
            // Positions count from the bottom, so a smaller height alone frees the top edge.
            return {0, 0, width, height - notch};
        case ScreenOrientation::PortraitUpsideDown:
            return {0, notch, width, height - notch};
        case ScreenOrientation::LandscapeLeft:
            return {notch, 0, width - notch, height};
        case ScreenOrientation::LandscapeRight:
            return {0, 0, width - notch, height};
    }
}

void Screen::SetSleepTimeout(int timeout) {
    s_sleepTimeout = timeout;
    if (Window::IsOpen()) {
        // Any value but kNeverSleep lets the screen saver run. Without a window the value is just
        // stored.
        timeout == kNeverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

void Screen::Describe(ClassBuilder<Screen>& type) {
    BRASK_ENUM(ScreenOrientation, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight);
    type.Property("width", &Width, Scripted)
        .Property("height", &Height, Scripted)
        .Property("fullScreen", &IsFullScreen, Scripted)
        .Property("dpi", &Dpi, Scripted)
        .Property("orientation", &Orientation, Scripted)
        .Property("safeArea", &SafeArea, Scripted)
        .Property("sleepTimeout", &SleepTimeout, &SetSleepTimeout, Scripted)
        .Field("NeverSleep", &kNeverSleep, Scripted)
        .Field("SystemSleepTimeout", &kSystemSleepTimeout, Scripted)
        .Method("SetResolution", &SetResolution, Scripted);
}

}  // namespace engine

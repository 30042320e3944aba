#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector2Int.h"

namespace engine {

/// The program's one window. There may be none: then what would change it does nothing. Main thread only.
class Window {
public:
    /// Whether the user's session has a display to open one on.
    static bool IsDisplayAvailable();
    /// Also sets the screen's size. Open it before the graphics device starts. Throws with the reason when it cannot.
    static void Open(std::string_view title, int width, int height);
    static void Close();
    static bool IsOpen();

    /// Makes an OpenGL ES 3.1 or later context current on the window; it lasts until `Close`. Framebuffer 0 has colour
    /// only, so draw elsewhere at the screen's size and blit.
    static void CreateGraphicsContext();
    /// The size of framebuffer 0.
    static Vector2Int DrawableSize();
    static void Swap();
    /// How many refreshes of the display `Swap` waits for.
    static void SetSwapInterval(int refreshes);

    static std::string Title();
    static void SetTitle(std::string_view title);
    static void Resize(int width, int height);
    static bool IsFullScreen();
    static void SetFullScreen(bool fullScreen);
    static void Maximize();
    static void Minimize();
    static void Restore();
    static void SetVisible(bool visible);
};

}  // namespace engine

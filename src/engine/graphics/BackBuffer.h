#pragma once

#include "engine/graphics/RenderTexture.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {

/// The window's picture. It is drawn off screen at the screen's resolution, with or without a window, and is stretched
/// onto the window at the end of the frame. It holds sRGB values and does not encode by itself: shaders do, while the
/// global "_WindowBound" is 1.
class BackBuffer {
    BRASK_CLASS(BackBuffer)

public:
    /// Follows the screen's resolution. It has depth and stencil.
    static RenderTexture& GetTexture();

    // What has been drawn so far, and between frames the last frame. Always opaque.
    static Bitmap ReadPixels();
    /// From the bottom left. Throws outside the screen.
    static Color32 ReadPixel(int x, int y);
    static void SavePng(const std::string& path);

    /// Saves the next frame that is finished. A failure is logged.
    static void CaptureScreenshot(const std::string& path);

    /// For the frame loop.
    static void Present();
};

}  // namespace engine

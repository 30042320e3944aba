#pragma once

#include "engine/math/Rect.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// The picture that the game draws, in pixels from its bottom left. It exists with or without a window, and is
/// stretched over the window where their sizes differ. Input positions are in these pixels too.
class Screen {
    BRASK_CLASS(Screen)

public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepTimeout = -2;

    static int Width() { return s_width; }
    static int Height() { return s_height; }

    /// For the window, and for a program without one: the display has this size now. A resolution that the game chose
    /// keeps its share of it.
    static void SetDisplaySize(int width, int height);
    /// Takes effect at once. On a phone platform the window stands for the whole display and stays as it is; on the
    /// desktop platform it follows.
    static void SetResolution(int width, int height, bool fullScreen);
    static bool IsFullScreen();

    /// The setting "screen.dpi", or else the display's, or else 96.
    static float Dpi();
    /// By the picture's shape; the setting "screen.flipped" turns the device over.
    static ScreenOrientation Orientation();
    /// What the setting "screen.notch" (in pixels of the display) leaves of the picture.
    static Rect SafeArea();

    static int SleepTimeout() { return s_sleepTimeout; }
    /// `kNeverSleep` holds off the screen saver.
    static void SetSleepTimeout(int timeout);

private:
    static inline int s_width = 1280;
    static inline int s_height = 720;
    static inline int s_displayWidth = 1280;
    static inline int s_displayHeight = 720;
    static inline double s_widthShare = 1;  ///< Of the display's.
    static inline double s_heightShare = 1;
    static inline int s_sleepTimeout = kSystemSleepTimeout;
};

}  // namespace engine

#pragma once

#include <optional>

#include "engine/device/Screen.h"

namespace ResolutionAdapter {

/// Finds how far the device's notch reaches into the screen, in pixels.
class UIAdapterUtil {
public:
    /// Asks the activity, then the scripts or, before they run, a table of models. Only a 0 is looked up again.
    static int GetAndroidOffset();
    static bool IsNeedAdapter() { return GetAndroidOffset() > 0; }

    /// Only a "no" is looked up again.
    static bool IsIphoneXM();
    static int GetIphoneXOffset();

    static bool IsLuaInit();
    static engine::ScreenOrientation Orientation() { return engine::Screen::Orientation(); }

private:
    static inline bool _isIphoneX = false;
    static inline std::optional<int> _androidOffset;
};

}  // namespace ResolutionAdapter

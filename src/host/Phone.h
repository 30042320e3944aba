#pragma once

#include <string>

#include "engine/base/Settings.h"

namespace brask::host {

/// What the activity and the SDKs know in common. Main thread only.
struct Phone {
    /// The scene object to which both SDKs answer; the game names it when it starts the publishing SDK.
    std::string letterbox;
    /// Whom both SDKs log in.
    std::string userId = engine::Settings::GetString("host.userId", "1001");
    float brightness = 1;
};

}  // namespace brask::host

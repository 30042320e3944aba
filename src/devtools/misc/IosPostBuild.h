#pragma once

#include "engine/object/ClassBuilder.h"

#include <string>

namespace BraskEngine {

/// The iOS build step: after the Xcode project is generated, it turns on file sharing in the project's property
/// list, and hides the SDK's authorisation for the channel build.
class IosPostBuild {
    BRASK_CLASS(IosPostBuild)

public:
    static void EditInfoPlist(const std::string& projectPath);
    /// True when `buildMode` starts with "internal".
    static bool isBuildInternal();
    /// "PostProcess: " and the message, to the engine's log.
    static void Log(std::string_view message);

    static inline bool isFinalRelease = false;
    static inline bool isVQSDK = false;
    static inline std::string buildMode;
};

}  // namespace BraskEngine

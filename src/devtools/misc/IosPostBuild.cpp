/*
 * Adds entries to the generated project's property list through `PlistFile`, steered by static
 * settings that must be set before `EditInfoPlist` runs.
 */
#include "devtools/misc/IosPostBuild.h"

#include "devtools/misc/PlistFile.h"
#include "engine/base/Log.h"

namespace BraskEngine {

using namespace engine;

void IosPostBuild::EditInfoPlist(const std::string& projectPath) {
    PlistFile plist(projectPath);
    // Stored as one element although it spans several lines. The next key is added after it, so
    // the entries keep the order of these calls.
    plist.AddKey("\r\n<key>UIFileSharingEnabled</key>\r\n<true/>");
    if (isVQSDK) {
        plist.AddKey("\r\n<key>NexoraHideAuthorization</key>\r\n<string>1</string>");
    }
    plist.Save();
}

bool IosPostBuild::isBuildInternal() {
    // Case matters: "internal_test" passes, while "Internal" and an empty mode do not.
    return buildMode.starts_with("internal");
}

void IosPostBuild::Log(std::string_view message) {
    engine::Log::Info("PostProcess: " + std::string(message));
}

void IosPostBuild::Describe(ClassBuilder<IosPostBuild>& type) {
    type.Method("EditInfoPlist", &EditInfoPlist, Scripted)
        .Method("isBuildInternal", &isBuildInternal, Scripted)
        .Method("Log", &IosPostBuild::Log, Scripted)
        .Field("isFinalRelease", &isFinalRelease, Scripted)
        .Field("isVQSDK", &isVQSDK, Scripted)
        .Field("buildMode", &buildMode, Scripted);
}

}  // namespace BraskEngine

/*
 * Creates SDK objects where the platform and package offer them, and writes banner lines to the
 * log.
 */
#include "platform/common/SdkSupport.h"

#include "core/Debugger.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"

using namespace engine;

namespace BraskClient {

std::shared_ptr<HostObject> CreateSdkObject(std::string_view className) {
    if (Application::Platform() != RuntimePlatform::Android) {
        return nullptr;
    }
    // Asked before New, so a package without the SDK yields a warning and null, which callers must
    // check.
    if (!Host::HasClass(className)) {
        Debugger::LogWarning("The package has no SDK class {0}, so calls to it do nothing.", className);
        return nullptr;
    }
    return Host::New(className);
}

void LogBanner(std::string_view name) {
    Debugger::Log("---------------Nexora {0} ---------------------", name);
}

}  // namespace BraskClient

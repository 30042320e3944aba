#include "host/Install.h"

#include "engine/device/Application.h"
#include "host/Activity.h"
#include "host/ChannelSdk.h"
#include "host/Plugins.h"
#include "host/PublishingSdk.h"

void brask::host::Install() {
    if (engine::Application::Platform() != engine::RuntimePlatform::Android) {
        return;
    }
    const auto phone = std::make_shared<Phone>();
    DefineActivity(phone);
    DefinePublishingSdk(phone);
    DefineChannelSdk(phone);
    DefinePlugins();
}

#include "tests/engine/device/support/TestApplication.h"

#include "engine/base/Files.h"
#include "engine/content/Package.h"
#include "engine/device/Preferences.h"

namespace test {

using namespace engine;

TestApplication::TestApplication(RuntimePlatform platform, std::vector<std::string> arguments) {
    Application::Configure({platform, package.Path(), persistent.Path(), std::move(arguments)});
    Files::MakeFolders(Application::StreamingAssetsPath());
}

// Saving now leaves nothing for a worker to write into the folder after it has gone.
TestApplication::~TestApplication() {
    Preferences::Save();
}

std::string TestApplication::WriteStreamingAsset(std::string_view name, std::string_view content) const {
    return package.Write(Files::Join(Package::kStreamingFolder, name), content);
}

}  // namespace test

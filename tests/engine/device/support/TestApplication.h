#pragma once

#include "engine/device/Application.h"
#include "tests/support/Folders.h"

namespace test {

/// Configures the application with an empty package and an empty persistent folder, which go away with this object.
class TestApplication {
public:
    explicit TestApplication(engine::RuntimePlatform platform = engine::RuntimePlatform::Android,
                             std::vector<std::string> arguments = {"brask"});
    ~TestApplication();

    /// Writes a file below the streaming assets, and returns its path.
    std::string WriteStreamingAsset(std::string_view name, std::string_view content) const;

    TempFolder package;
    TempFolder persistent;
};

}  // namespace test

#pragma once

#include <memory>
#include <string_view>

namespace engine {
class HostObject;
}

namespace BraskClient {

/// A new object of an SDK's class. Null on platforms other than Android, and where the package lacks that SDK.
std::shared_ptr<engine::HostObject> CreateSdkObject(std::string_view className);

/// Marks a step of the publishing SDK in the log.
void LogBanner(std::string_view name);

}  // namespace BraskClient

#include "host/DeviceFacts.h"

#include <filesystem>

#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/math/Mathf.h"

using namespace engine;

namespace brask::host::DeviceFacts {
namespace {

constexpr int64_t kMegabyte = 1024 * 1024;

}  // namespace

std::string Hardware() {
    return Settings::GetString("device.hardware", SystemInfo::ProcessorType());
}

std::string Board() {
    return Settings::GetString("device.board", Text::Trim(Files::TryRead("/sys/class/dmi/id/board_name").value_or("")));
}

std::string Abi() {
    return Settings::GetString("device.abi", "arm64-v8a");
}

int BatteryPercent() {
    const float charge = SystemInfo::BatteryLevel();
    return charge < 0 ? kFullBattery : Mathf::RoundToInt(charge * kFullBattery);
}

int64_t TotalMemory() {
    return SystemInfo::SystemMemorySize() * kMegabyte;
}

int64_t AvailableMemory() {
    return SystemInfo::AvailableMemorySize() * kMegabyte;
}

int64_t AvailableStorage() {
    const auto available = static_cast<int64_t>(std::filesystem::space(Application::PersistentDataPath()).available);
    return Settings::GetInt64("device.availableStorage", available);
}

}  // namespace brask::host::DeviceFacts

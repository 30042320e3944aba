#pragma once

#include <cstdint>
#include <string>

/// What a phone would tell of itself, beyond `engine::SystemInfo`. The setting beside each overrides the machine.
namespace brask::host::DeviceFacts {

constexpr int kFullBattery = 100;

std::string Hardware();  ///< "device.hardware"
std::string Board();     ///< "device.board"
/// "device.abi". A phone's by default, since the machine's own would have the game take it for an emulator.
std::string Abi();

int BatteryPercent();

/// In bytes.
int64_t TotalMemory();
int64_t AvailableMemory();
int64_t AvailableStorage();  ///< "device.availableStorage"

}  // namespace brask::host::DeviceFacts

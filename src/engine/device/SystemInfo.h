#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace engine {

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

/// Facts about the machine, for any thread. The setting named beside each overrides what the system says.
/// `GraphicsDevice` has those about graphics.
class SystemInfo {
    BRASK_CLASS(SystemInfo)

public:
    static std::string DeviceModel();  ///< "device.model"
    static std::string DeviceName();   ///< "device.name"
    /// "device.id". 32 hexadecimal digits that stay the same on one machine, and do not give away the system's own id.
    static std::string DeviceUniqueIdentifier();
    static std::string OperatingSystem();  ///< "device.operatingSystem"
    /// The account that the process runs under; empty when the system names none.
    static std::string OperatingSystemUserName();

    static std::string ProcessorType();  ///< "device.processorType"
    static int ProcessorCount();         ///< "device.processorCount"
    static int ProcessorFrequency();     ///< "device.processorFrequency", in MHz.

    static int SystemMemorySize();     ///< "device.memorySize", in MiB.
    static int AvailableMemorySize();  ///< "device.availableMemorySize", in MiB.

    /// "device.batteryLevel", from 0 to 1; -1 without a battery.
    static float BatteryLevel();
    /// "device.batteryStatus", as its number.
    static BatteryStatus GetBatteryStatus();

    /// The first IPv4 address of each interface that is up, in the system's order, loopback included.
    static std::vector<std::string> Ipv4Addresses();
};

}  // namespace engine

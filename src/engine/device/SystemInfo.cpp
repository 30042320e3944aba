/*
 * Describes the machine from the files under /proc, /sys and /etc and from system calls. Except
 * for the user name and the network addresses, a "device." setting overrides what was found, and
 * it is looked up on each call. Facts that stay the same during a run are kept in static
 * variables, while those that change, such as free memory and the battery, are read anew. What
 * cannot be read becomes an empty text, a zero or a fallback rather than an error.
 */
#include "engine/device/SystemInfo.h"

#include <fmt/core.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <thread>

#include "engine/base/File.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/device/internal/NetworkInterfaces.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

/// Empty when the system has no such file.
std::string ReadFact(std::string_view path) {
    return std::string(Text::Trim(Files::TryRead(path).value_or("")));
}

/// From lines like "NAME: VALUE" or NAME="VALUE".
std::string EntryIn(std::string_view text, std::string_view name) {
    for (const std::string_view line : Text::SplitLines(text)) {
        // Cuts at the first separator, so later ones stay in the value. PRETTY_NAME="Some Linux"
        // gives Some Linux without the quotes, and the first line with the name wins.
        const size_t separator = line.find_first_of(":=");
        if (separator != std::string_view::npos && Text::Trim(line.substr(0, separator)) == name) {
            return std::string(Text::Trim(line.substr(separator + 1), " \t\""));
        }
    }
    return {};
}

std::string ReadEntry(std::string_view path, std::string_view name) {
    return EntryIn(ReadFact(path), name);
}

/// The lines of the first processor in /proc/cpuinfo, which those of the others repeat. The kernel makes each
/// processor's lines anew on every read, and on a machine of many processors reading them all takes a long while.
const std::string& FirstProcessorFacts() {
    // Room for the first processor's lines and the next few: the kernel makes no more than a read asks for.
    constexpr size_t kMostBytes = 4096;
    // Read once. A failure is kept as well, as an empty text for the rest of the run.
    static const std::string facts = [] {
        std::string text(kMostBytes, '\0');
        try {
            File file("/proc/cpuinfo", File::Mode::Read);
            // Cut to what was read, so that no zero bytes remain at the end.
            text.resize(file.Read(text));
        } catch (const std::exception&) {
            return std::string();
        }
        // An empty line ends a processor's block. Without one, find gives npos and the whole text
        // is kept.
        return text.substr(0, text.find("\n\n"));
    }();
    return facts;
}

/// Ignores the unit that may follow.
double NumberIn(std::string_view text) {
    // "2048 kB" gives 2048. Without a space the whole text is parsed, and what is no number gives
    // 0.
    return Text::TryParse<double>(text.substr(0, text.find(' '))).value_or(0);
}

std::string Or(std::string text, std::string_view fallback) {
    return text.empty() ? std::string(fallback) : std::move(text);
}

utsname Kernel() {
    // Zeroed first, so that the names are empty texts if uname fails.
    utsname names{};
    uname(&names);
    return names;
}

int MemoryInMebibytes(std::string_view entry) {
    // The kernel gives kibibytes: 16384000 kB become 16000.
    return Mathf::ToInt(NumberIn(ReadEntry("/proc/meminfo", entry)) / 1024);
}

int HighestFrequency() {
    const double kilohertz = NumberIn(ReadFact("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    // The first file is in kilohertz, so 3600000 becomes 3600 megahertz. Where it is missing, the
    // number is 0 and the processor's own entry, already in megahertz, is used.
    return Mathf::RoundToInt(kilohertz > 0 ? kilohertz / 1000 : NumberIn(EntryIn(FirstProcessorFacts(), "cpu MHz")));
}

/// Empty without a battery. That of a mouse or a headset does not count.
std::string ReadBatteryFact(std::string_view name) {
    constexpr std::string_view kSupplies = "/sys/class/power_supply";
    for (const std::string& supply : Files::ListFolders(kSupplies)) {
        const auto fact = [&](std::string_view file) {
            return ReadFact(fmt::format("{}/{}/{}", kSupplies, supply, file));
        };
        // A supply without a scope file reads as empty there and so counts as the machine's own.
        // The first that fits is used.
        if (fact("type") == "Battery" && fact("scope") != "Device") {
            return fact(name);
        }
    }
    return {};
}

}  // namespace

std::string SystemInfo::DeviceModel() {
    // Trimmed after joining, since a missing vendor would leave a space in front: with neither
    // file the result is "PC".
    static const std::string model(Text::Trim(ReadFact("/sys/class/dmi/id/sys_vendor") + " " +
                                              Or(ReadFact("/sys/class/dmi/id/product_name"), "PC")));
    return Settings::GetString("device.model", model);
}

std::string SystemInfo::DeviceName() {
    return Settings::GetString("device.name", Kernel().nodename);
}

std::string SystemInfo::OperatingSystemUserName() {
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> buffer{};
    // The call returns 0 even when the user has no entry, and then leaves found null, so both are
    // tested. The name points into buffer and must be copied into the returned string before the
    // buffer goes.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name) {
        return found->pw_name;
    }
    return {};
}

std::string SystemInfo::DeviceUniqueIdentifier() {
    // Hashed with a prefix, so the machine's own id is not given out. The same input gives the
    // same id in each run; changing the prefix would change it on all machines. The host name
    // steps in where there is no machine id.
    static const std::string id = Md5::Hex("brask device " + Or(ReadFact("/etc/machine-id"), Kernel().nodename));
    return Settings::GetString("device.id", id);
}

std::string SystemInfo::OperatingSystem() {
    static const std::string system(Text::Trim(
        fmt::format("{} {} {}", Kernel().sysname, Kernel().release, ReadEntry("/etc/os-release", "PRETTY_NAME"))));
    return Settings::GetString("device.operatingSystem", system);
}

std::string SystemInfo::ProcessorType() {
    static const std::string type = Or(EntryIn(FirstProcessorFacts(), "model name"), Kernel().machine);
    return Settings::GetString("device.processorType", type);
}

int SystemInfo::ProcessorCount() {
    // The library may answer 0 when it cannot tell the count.
    return Settings::GetInt("device.processorCount", static_cast<int>(std::thread::hardware_concurrency()));
}

int SystemInfo::ProcessorFrequency() {
    static const int frequency = HighestFrequency();
    return Settings::GetInt("device.processorFrequency", frequency);
}

int SystemInfo::SystemMemorySize() {
    static const int size = MemoryInMebibytes("MemTotal");
    return Settings::GetInt("device.memorySize", size);
}

int SystemInfo::AvailableMemorySize() {
    // Not static, unlike the total size, because it changes while the program runs.
    return Settings::GetInt("device.availableMemorySize", MemoryInMebibytes("MemAvailable"));
}

float SystemInfo::BatteryLevel() {
    const std::optional<float> percent = Text::TryParse<float>(ReadBatteryFact("capacity"));
    // A capacity of 75 gives 0.75; -1 means that there is no reading.
    return Settings::GetFloat("device.batteryLevel", percent ? *percent / 100 : -1);
}

BatteryStatus SystemInfo::GetBatteryStatus() {
    // The place in this list is cast to BatteryStatus, so the order must match the enum: "Not
    // charging" gives 3. A text that is not listed, or no battery, gives 0, Unknown.
    constexpr std::string_view kNames[] = {"Unknown", "Charging", "Discharging", "Not charging", "Full"};
    const auto* name = std::ranges::find(kNames, ReadBatteryFact("status"));
    const int status = name == std::end(kNames) ? 0 : static_cast<int>(name - kNames);
    return static_cast<BatteryStatus>(Settings::GetInt("device.batteryStatus", status));
}

std::vector<std::string> SystemInfo::Ipv4Addresses() {
    std::vector<std::string> addresses;
    for (const NetworkInterface& interface : ListNetworkInterfaces()) {
        // Leaves out interfaces that are off or have no IPv4 address, so the list can be empty.
        if (interface.isEnabled && !interface.ipv4Address.empty()) {
            addresses.push_back(interface.ipv4Address);
        }
    }
    return addresses;
}

void SystemInfo::Describe(ClassBuilder<SystemInfo>& type) {
    BRASK_ENUM(BatteryStatus, Unknown, Charging, Discharging, NotCharging, Full);
    // The user name, the available memory and the network addresses are not offered to scripts
    // here.
    type.Property("deviceModel", &DeviceModel, Scripted)
        .Property("deviceName", &DeviceName, Scripted)
        .Property("deviceUniqueIdentifier", &DeviceUniqueIdentifier, Scripted)
        .Property("operatingSystem", &OperatingSystem, Scripted)
        .Property("processorType", &ProcessorType, Scripted)
        .Property("processorCount", &ProcessorCount, Scripted)
        .Property("processorFrequency", &ProcessorFrequency, Scripted)
        .Property("systemMemorySize", &SystemMemorySize, Scripted)
        .Property("batteryLevel", &BatteryLevel, Scripted)
        .Property("batteryStatus", &GetBatteryStatus, Scripted);
}

}  // namespace engine

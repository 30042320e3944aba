#include "host/Activity.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/FileReplacement.h"
#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Host.h"
#include "engine/math/Mathf.h"
#include "host/DeviceFacts.h"
#include "host/NativeLibraries.h"
#include "host/Transcript.h"

using namespace engine;

namespace brask::host {
namespace {

constexpr int kDefaultApiLevel = 33;
constexpr int kLargestChunk = 16 * 1024 * 1024;

std::string PackagedFile(std::string_view name) {
    return Files::JoinOutsideName(Application::StreamingAssetsPath(), name);
}

/// Null when the package has no such file.
Value ReadPackagedFile(const std::string& name) {
    const std::string path = PackagedFile(name);
    return Files::IsFile(path) ? Value(Files::Read(path)) : Value();
}

void CopyPackagedFile(const std::string& name, const std::string& target, const std::string& chunkSize) {
    std::string chunk(std::clamp(Text::Parse<int>(chunkSize), 1, kLargestChunk), '\0');
    File source(PackagedFile(name), File::Mode::Read);
    FileReplacement copy(target);
    while (const size_t count = source.Read(chunk)) {
        copy.Write({chunk.data(), count});
    }
    copy.Commit();
}

/// Of the system's services only "activity" is there, which tells of the memory.
std::shared_ptr<HostObject> SystemService(const std::string& name) {
    if (name != "activity") {
        return nullptr;
    }
    auto manager = HostObject::Create("android.app.ActivityManager");
    manager->Define("getMemoryInfo", [](const std::shared_ptr<HostObject>& info) {
        if (!info) {
            throw Error("getMemoryInfo needs a record to fill.");
        }
        info->Set("totalMem", DeviceFacts::TotalMemory()).Set("availMem", DeviceFacts::AvailableMemory());
    });
    return manager;
}

void DefineFacts(HostObject& activity, const std::shared_ptr<Phone>& phone) {
    activity.Define("getPackageName", &Application::Identifier)
        .Define("GetAndroidVersion", [] { return Settings::GetInt("device.apiLevel", kDefaultApiLevel); })
        .Define("getHARDWARE", &DeviceFacts::Hardware)
        .Define("getAvailMemory", &DeviceFacts::AvailableMemory)
        .Define("getSDAvailableSize", &DeviceFacts::AvailableStorage)
        .Define("getSystemService", &SystemService)
        .Define("getBatteryLevel", &DeviceFacts::BatteryPercent)
        .Define("getBatteryTotalLevel", [] { return DeviceFacts::kFullBattery; })
        .Define("GetBrightness", [phone] { return phone->brightness; })
        .Define("getScreenOffset", [] { return Mathf::RoundToInt(Settings::GetFloat("screen.notch")); })
        .Define("IsNotifyEnabled", [] { return Settings::GetBool("device.notifications"); });
}

void DefineEmulatorChecks(HostObject& activity) {
    activity
        .Define("propFinder",
                [](const std::string& name) { return name == "ro.product.cpu.abi" ? DeviceFacts::Abi() : ""; })
        .Define("getABIList", [] { return std::vector{DeviceFacts::Abi()}; })
        .Define("notHasLightSensorManager", [] { return !Settings::GetBool("device.lightSensor", true); })
        .Define("notHasBlueTooth", [] { return !Settings::GetBool("device.bluetooth", true); })
        .Define("isFeatures", [] { return Settings::GetBool("device.emulator"); });
}

void DefineServices(HostObject& activity) {
    activity.Define("getFromAssets", &ReadPackagedFile)
        .Define("CopyAssetsFile", &CopyPackagedFile)
        .Define("CopyToClipboard", [](const std::string& text) { Clipboard::SetText(text); })
        .Define("engineCallAndroid", [](const std::string& message) {
            Transcript::Add("activity/engineCallAndroid", message);
            return Settings::GetString("host.values.engineCallAndroid");
        });
}

void DefineNotedCalls(HostObject& activity) {
    for (const std::string_view method :
         {"initBugly", "setCrashUserData", "setCrashUserID", "setReportValue", "setLanguage", "openGameFloatWindow",
          "closeGameFloatWindow", "CallNotifySettingIntent", "ShowPreNoticeAuto", "ShowPreNoticeByUser",
          "ShowImageNotice"}) {
        Transcript::DefineNoted(activity, method, "activity");
    }
    // Its arguments hold a key, which stays out of the transcript.
    activity.DefineVariadic("InitNotice", [](std::span<const Value>) {
        Transcript::Add("activity/InitNotice");
        return Value();
    });
}

void DefineMissingServices(HostObject& activity) {
    constexpr std::pair<std::string_view, std::string_view> kNeeds[] = {
        {"testCrash", "crash reporter"},
        {"CreateBucket", "object storage"},
        {"PutObject", "object storage"},
        {"GetObject", "object storage"},
        {"getDownloadProportion", "small-package SDK"},
    };
    for (const auto& need : kNeeds) {
        activity.DefineVariadic(need.first, [need](std::span<const Value>) -> Value {
            throw Error("{} cannot be done, as this device has no {}.", need.first, need.second);
        });
    }
}

}  // namespace

void DefineActivity(const std::shared_ptr<Phone>& phone) {
    HostObject& activity = Host::DefineActivity();
    DefineFacts(activity, phone);
    DefineEmulatorChecks(activity);
    DefineServices(activity);
    DefineNotedCalls(activity);
    DefineMissingServices(activity);
    DefineNativeLibraries(activity);
}

}  // namespace brask::host

#include "host/Plugins.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/MainThread.h"
#include "engine/base/Settings.h"
#include "engine/base/WorkerPool.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"
#include "engine/device/SystemInfo.h"
#include "engine/scene/FrameLoop.h"
#include "host/DeviceFacts.h"
#include "host/Transcript.h"

using namespace engine;

namespace brask::host {
namespace {

using HostRef = std::shared_ptr<HostObject>;

void DefineSystemClasses() {
    Host::DefineClass("java.lang.System").Define("exit", &Application::Quit);
    Host::DefineClass("android.os.Build").Set("HARDWARE", DeviceFacts::Hardware()).Set("BOARD", DeviceFacts::Board());

    static constexpr std::string_view kMemoryInfo = "android.app.ActivityManager$MemoryInfo";
    Host::DefineClass(kMemoryInfo).Define(Host::kConstructor, [] {
        return HostObject::Create(std::string(kMemoryInfo));
    });
}

void DefineMemoryHelper() {
    Host::DefineClass("com.zelvane.mwandroidplugin.MWAndroidPlugin")
        .Define("GetAvailableMemory", [](const HostRef& /*activity*/) { return SystemInfo::AvailableMemorySize(); });
}

/// Hands each message back as it came, from one thread of its own, so that they keep their order.
class SecurityPlugin {
public:
    void Send(const HostRef& callback, int messageId, const Value& bytes) {
        if (!callback) {
            throw Error("SendSecurityMessage needs a callback.");
        }
        const HostRef result = HostObject::Create("com.zelvane.securitylibrary.Result");
        result->Set("Buffer", bytes).Define("getCommand", [messageId] { return messageId; });
        m_thread.Run([callback, result] { callback->Call("onSuccess", result); });
    }

    void Drain() { m_thread.WaitUntilIdle(); }

private:
    WorkerPool m_thread{1};
};

void DefineSecurityPlugin() {
    const auto plugin = std::make_shared<SecurityPlugin>();
    Host::DefineClass("com.zelvane.securitylibrary.Security")
        .Define("SendSecurityMessage",
                [plugin](const HostRef& /*activity*/, const HostRef& callback, int /*mode*/, int messageId,
                         const Value& bytes) { plugin->Send(callback, messageId, bytes); })
        .Define("SendSecurityMessage", [plugin](const HostRef& /*activity*/, const HostRef& callback, int /*mode*/,
                                                int messageId, const std::string& /*name*/,
                                                const Value& bytes) { plugin->Send(callback, messageId, bytes); });
    Application::Quitting.Add([plugin] { plugin->Drain(); });
}

/// Gives the name of the permission's state. With "Granted", `onComplete(bool)` follows on a later frame.
std::string SaveToAlbum(const std::string& path, const std::string& album, const std::string& fileName,
                        const HostRef& callback) {
    const std::string permission = Settings::GetString("device.albumPermission", "Granted");
    if (permission != "Granted") {
        return permission;
    }
    const bool isSaved = Guarded("SaveImageToGallery", [&] {
        const std::string albums =
            Settings::GetString("host.albumFolder", Files::Join(Application::PersistentDataPath(), "Albums"));
        Files::Replace(Files::JoinOutsideName(Files::JoinOutsideName(albums, album), fileName), Files::Read(path));
    });
    if (callback) {
        MainThread::Post([callback, isSaved] { callback->Call("onComplete", isSaved); });
    }
    return permission;
}

}  // namespace

/// The performance-monitoring SDK has no desktop side: each call is only noted.
void DefineMonitoringSdk() {
    static constexpr std::string_view kClass = "com.zelvane.vantor.Vantor";
    Host::DefineClass(kClass).Define(Host::kConstructor, [] {
        const auto sdk = HostObject::Create(std::string(kClass));
        for (const std::string_view method :
             {"init", "VantorUpdate", "setUserId", "setTargetFrameRate", "setGlobalQuality", "loadLevel",
              "loadLevelAndQuality", "levelFinished", "loadLevelComplete"}) {
            Transcript::DefineNoted(*sdk, method, "Vantor");
        }
        return sdk;
    });
}

void DefinePlugins() {
    DefineSystemClasses();
    DefineMemoryHelper();
    DefineSecurityPlugin();
    DefineMonitoringSdk();
    Host::DefineClass("com.zelvane.gallery.Gallery").Define("SaveImageToGallery", &SaveToAlbum);
}

}  // namespace brask::host

#include "host/ChannelSdk.h"

#include "engine/base/Format.h"
#include "engine/device/Host.h"
#include "engine/device/SystemInfo.h"
#include "host/Transcript.h"

using namespace engine;

namespace brask::host {
namespace {

constexpr std::string_view kClassName = "com.zelvane.trvk.VQToolMySDK";

/// Notes the call, and sends its answer, unless that is null.
void Serve(const Phone& phone, std::string_view method, std::string_view arguments, const Json& usualAnswer = {}) {
    Transcript::Add(Concat("channel/", method), arguments);
    const std::string setting = Concat("host.answers.channel.", method);
    const Json answer = Settings::Has(setting) ? Settings::GetJson(setting) : usualAnswer;
    if (!answer.IsNull()) {
        Host::SendMessage(phone.letterbox, "VQSDK_Callback", answer.Dump());
    }
}

}  // namespace

void DefineChannelSdk(const std::shared_ptr<Phone>& phone) {
    Host::DefineActivity().Define("initVQSDK",
                                  [phone] { Serve(*phone, "initVQSDK", {}, Json::Object{{"type", "0"}}); });

    HostObject& sdk = Host::DefineClass(kClassName);
    // Its methods are static, so the class serves as its own instance.
    sdk.Define(Host::kConstructor, [] { return Host::GetClass(kClassName); });
    sdk.Define("getDeviceID", &SystemInfo::DeviceUniqueIdentifier);
    sdk.Define("login", [phone] {
        Serve(*phone, "login", {}, Json::Object{{"type", "1"}, {"result", Json::Object{{"userId", phone->userId}}}});
    });
    for (const std::string_view method : {"queryPreventAddiction", "logout", "switchAccount", "exitGame"}) {
        sdk.Define(method, [phone, method] { Serve(*phone, method, {}); });
    }
    for (const std::string_view method : {"submitExtraData", "pay"}) {
        sdk.Define(method, [phone, method](const std::string& json) { Serve(*phone, method, json); });
    }
}

}  // namespace brask::host

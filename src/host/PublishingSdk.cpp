#include "host/PublishingSdk.h"

#include <algorithm>
#include <utility>

#include "engine/base/Base64.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"
#include "engine/device/SystemInfo.h"
#include "host/Transcript.h"

using namespace engine;

namespace brask::host {
namespace {

constexpr std::string_view kClassName = "com.kq.engine.KqSDK";
constexpr int kDefaultGamePort = 7100;

Json Success(Json data = {}) {
    return Json::Object{{"code", 1}, {"msg", "success"}, {"data", std::move(data)}};
}

Json Unavailable() {
    return Json::Object{{"code", 0}, {"msg", "This device does not have that service."}, {"data", nullptr}};
}

Json LocalServerList() {
    const Json server = Json::Object{
        {"server_id", 1},
        {"server_name", Settings::GetString("host.gameServer.name", "Local")},
        {"first_opentime", 0},
        {"is_active", 1},
        {"is_recommend", 1},
        {"new_style", 0},
        {"socket_domain", Settings::GetString("host.gameServer.address", "127.0.0.1")},
        {"socket_port", ToText(Settings::GetInt("host.gameServer.port", kDefaultGamePort))},
    };
    Json servers;
    servers.Add(server);
    return Json::Object{{"totalCount", 1}, {"list", std::move(servers)}};
}

std::string_view NetworkName() {
    switch (Application::InternetReachability()) {
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "wifi";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "mobile";
        case NetworkReachability::NotReachable:
            break;
    }
    return "none";
}

std::string CollectionData() {
    const Json device = Json::Object{
        {"os_version", SystemInfo::OperatingSystem()},
        {"device_type", SystemInfo::DeviceModel()},
        {"network", NetworkName()},
    };
    return device.Dump();
}

/// By the key that "getValue" asks for, or else by the function's name. Empty for what it does not know.
std::string UsualValue(std::string_view name) {
    static const OrderedMap<std::string, std::string> kIds = {
        {"kq_game_id", "100"}, {"extend", "1"}, {"opid", "2001"}, {"opgameid", "3001"}, {"getZelvaneId", "4001"},
    };
    if (name == "getDeviceId" || name == "getNewDeviceId") {
        return SystemInfo::DeviceUniqueIdentifier();
    }
    if (name == "getDeviceInfo" || name == "getCollectionData") {
        return CollectionData();
    }
    return kIds.GetOr(name);
}

class PublishingSdk {
public:
    explicit PublishingSdk(std::shared_ptr<Phone> phone) : m_phone(std::move(phone)) {}

    /// The client never asks for the start: the SDK announces it once it knows where to.
    void SetGameObject(const std::string& objectName, const std::string& method) {
        Transcript::Add("sdk/setGameObject", Concat(objectName, " ", method));
        m_phone->letterbox = objectName;
        m_method = method;
        if (!std::exchange(m_hasStarted, true)) {
            Answer("platform", "init", Success());
        }
    }

    void Invoke(const std::string& module, const std::string& function, const std::string& parameters) {
        const std::string call = Concat(module, "/", function);
        Transcript::Add(call, parameters);
        if (call == "tools/setScreenLight") {
            m_phone->brightness = std::clamp(Json::Parse(parameters).At("value").AsFloat(), 0.0f, 1.0f);
        } else if (call == "h5sdk/openH5View") {
            Answer(module, "H5ViewDidClose", Success());
        } else if (call == "platform/pay") {
            Answer(module, "payOrderId", Success(++m_lastOrderId));
        }
        Answer(module, function, UsualResult(call));
    }

    static std::string ValueOf(const std::string& module, const std::string& function, const std::string& parameters) {
        Transcript::Add(Concat(module, "/", function), parameters);
        const std::string name = function == "getValue" ? Json::Parse(parameters).GetString("key") : function;
        return Settings::GetString("host.values." + name, UsualValue(name));
    }

private:
    /// Null for a call that has no answer.
    Json UsualResult(std::string_view call) const {
        if (call == "platform/login") {
            const Json claims = Json::Object{{"qpak_user_id", m_phone->userId}};
            return Success(Json::Object{{"qpak_ticket", Base64::Encode(claims.Dump())}});
        }
        if (call == "platform/logout" || call == "platform/exit" || call == "platform/pay" ||
            call == "zmod/queryLastRole") {
            return Success();
        }
        if (call == "zmod/queryRecoServers" || call == "zmod/queryServers") {
            return Success(LocalServerList());
        }
        if (call == "zmod/queryRoles") {
            return Success(Json::Array());
        }
        return call.starts_with("social/") || call.starts_with("mobsharesdk/") ? Unavailable() : Json();
    }

    void Answer(std::string_view module, std::string_view function, const Json& usualResult) const {
        const std::string setting = Concat("host.answers.", module, ".", function);
        const Json result = Settings::Has(setting) ? Settings::GetJson(setting) : usualResult;
        if (result.IsNull()) {
            return;
        }
        const Json message = Json::Object{{"modulename", module}, {"methodname", function}, {"result", result.Dump()}};
        Host::SendMessage(m_phone->letterbox, m_method, message.Dump());
    }

    std::shared_ptr<Phone> m_phone;
    std::string m_method;
    bool m_hasStarted = false;
    int m_lastOrderId = 0;
};

template <class T>
T ParsedValueOf(const std::string& module, const std::string& function, const std::string& parameters) {
    return Text::TryParse<T>(PublishingSdk::ValueOf(module, function, parameters)).value_or(T());
}

}  // namespace

void DefinePublishingSdk(const std::shared_ptr<Phone>& phone) {
    using Word = const std::string&;
    const auto state = std::make_shared<PublishingSdk>(phone);
    HostObject& sdk = Host::DefineClass(kClassName);
    // Its methods are static, so the class serves as its own instance.
    sdk.Define(Host::kConstructor, [] { return Host::GetClass(kClassName); })
        .Define("setGameObject", [state](Word objectName, Word method) { state->SetGameObject(objectName, method); })
        .Define("invoke",
                [state](Word module, Word function, Word parameters) { state->Invoke(module, function, parameters); })
        .Define("invokeString", &PublishingSdk::ValueOf)
        .Define("invokeInt", &ParsedValueOf<int>)
        .Define("invokeBool", &ParsedValueOf<bool>)
        .Define("invokeFloat", &ParsedValueOf<float>);
    for (const std::string_view method : {"setReceiveCallBack", "openLog", "forbidMoudle"}) {
        Transcript::DefineNoted(sdk, method, "sdk");
    }
    Transcript::DefineNoted(Host::DefineClass("com.zelvane.tolvex.Game"), "GameInit", "sdk");
}

}  // namespace brask::host

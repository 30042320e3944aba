#include "platform/facade/Nexora_CallBack.h"

#include "core/Debugger.h"
#include "core/GameState.h"
#include "core/log/Secrets.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "lua/LuaJson.h"
#include "platform/AppActivity.h"
#include "platform/NexoraManager.h"
#include "platform/NexoraUtil.h"
#include "platform/PlatformHooks.h"
#include "platform/common/Fields.h"
#include "platform/common/Scripts.h"
#include "platform/common/SdkSupport.h"
#include "platform/facade/XServerData.h"
#include "platform/publishing/Nexora.h"
#include "platform/publishing/NexoraNames.h"

using namespace BraskClient;
using namespace engine;
using namespace NexoraV4;

namespace {

constexpr int kNoCode = -1;
constexpr int kMustRestart = -10300;

/// The result of one of the SDK's functions.
class Answer {
public:
    explicit Answer(std::string_view text)
        : m_text(text),
          m_json(Json::Parse(text)),
          m_code(m_json.Contains("code") ? Text::Parse<int>(TextOf(m_json["code"])) : kNoCode) {}

    int Code() const { return m_code; }
    bool IsSuccess() const { return m_code == NexoraConstants::SUCCESS; }
    /// What concerns money or ends a session needs the code as a JSON integer, and throws for any other.
    bool IsStrictSuccess() const { return m_json.At("code").AsInt() == NexoraConstants::SUCCESS; }

    std::string Message() const { return TextOf(m_json["msg"]); }
    const Json& Data() const { return m_json["data"]; }
    std::string DataText(std::string_view member) const { return TextOf(Data().At(member)); }
    /// Nil after a failure.
    Value DataForScripts() const { return IsSuccess() ? LuaJson::ToValue(Data()) : Value(); }

    void LogAs(std::string_view funcName) const { Debugger::Log("{0} result:{1}", funcName, MaskSecrets(m_text)); }

private:
    std::string_view m_text;
    Json m_json;
    int m_code;
};

/// What a login ticket says about its bearer.
struct Ticket {
    std::string encoded;
    std::string userId;
    std::optional<std::string> ip;
};

NexoraManager& Manager() {
    return NexoraManager::Instance();
}

void OnInitFailed(int code) {
    LogBanner("init FAIL");
    Manager().Report(ReportEvent::NexoraInitFail);
    if (code == kMustRestart) {
        GameState::IsSDKInit = false;
        LogBanner("init FAIL IOS Reinit");
    }
    if (code == kNoCode || code == kMustRestart) {
        AppActivity::ForceQuit();
    }
}

void OnInit(const Answer& answer) {
    Manager().Report(ReportEvent::GameStart);
    if (!answer.IsSuccess()) {
        OnInitFailed(answer.Code());
        return;
    }
    LogBanner("init SUCCESS");
    NexoraManager::IsInited = true;
    Manager().SendReportStart();
    Manager().Report(ReportEvent::NexoraInitSuccess);
    Nexora::getInstance().Invoke("mobpushsdk", "registerPush", Json::Object());
}

std::optional<Ticket> ReadTicket(const Answer& answer) {
    try {
        const std::string encoded = answer.DataText("qpak_ticket");
        const Json claims = Json::Parse(NexoraUtil::StringUtil::Base64ToCommonString(encoded));
        Ticket ticket = {encoded, TextOf(claims.At("qpak_user_id")), std::nullopt};
        if (claims.Contains("ip")) {
            ticket.ip = TextOf(claims["ip"]);
        }
        return ticket;
    } catch (const Error&) {
        // The parser's own message would quote the ticket.
        Debugger::LogError("The login ticket cannot be decoded.");
        return std::nullopt;
    }
}

void LogIn(const Ticket& ticket) {
    Manager().userid = ticket.userId;
    if (ticket.ip) {
        Manager().userip = *ticket.ip;
        Manager().SetIP();
    }
    NotifyScripts("setQPAKUserId", ticket.userId);
    NotifyScripts("setQPAKTicket", ticket.encoded);
    NotifyScripts("setLoginResult", true);
    Nexora::getInstance().Invoke("mobpushsdk", "bindUser", Json::Object{{"qpak_user_id", ticket.userId}});
    Manager().Report(ReportEvent::NexoraLoginSuccess);
}

void FailLogin(int code) {
    Manager().Report(ReportEvent::NexoraLoginFail);
    NotifyScripts("setLoginFail", code);
}

void OnLogin(const Answer& answer) {
    if (!answer.IsSuccess()) {
        FailLogin(answer.Code());
    } else if (const std::optional<Ticket> ticket = ReadTicket(answer)) {
        LogIn(*ticket);
    } else {
        FailLogin(ErrorCode::LOGIN_FAILED);
    }
}

void OnLogout(const Answer& answer) {
    if (answer.IsStrictSuccess()) {
        NotifyScripts("setLoginResult", false);
        LuaScriptMgr::FindFunction("LoginDataMgr", "turnToLogin").Call();
    }
}

void OnOrderId(const Answer& answer) {
    if (!answer.IsStrictSuccess()) {
        Debugger::Log("get orderId failed :" + answer.Message());
        return;
    }
    const std::string orderId = answer.Data().Dump();
    Debugger::Log("orderId :" + MaskSecrets(orderId));
    Manager().ADReportOrderId(orderId);
}

void OnPay(const Answer& answer) {
    if (answer.IsStrictSuccess()) {
        Manager().ADReportPay();
    } else {
        LuaScriptMgr::FindFunction("RechargeModel", "onPayFail").Call();
    }
}

void OnExit(const Answer& answer) {
    if (answer.IsStrictSuccess()) {
        Manager().DeleteAllLocalNotifcation();
        AppActivity::ForceQuit();
    }
}

void OnPlayTimeLimit(const Answer& answer) {
    const Json& limit = answer.Data();
    if (answer.IsSuccess() && !limit.IsNull()) {
        NotifyScripts("onFcm", limit.GetInt("is_fcm"), limit.GetInt("is_warning"), limit.GetInt("fcm_status"));
    }
}

void OnServers(const Answer& answer) {
    answer.LogAs("queryServers");
    NotifyScripts("setServerList", answer.IsSuccess() ? XServerDataList::FromSdkList(answer.Data()) : nullptr, true);
}

void OnRecommendedServers(const Answer& answer) {
    answer.LogAs("queryRecoServers");
    const auto servers = answer.IsSuccess() ? XServerDataList::FromSdkRecommendation(answer.Data()) : nullptr;
    NotifyScripts("setServerList", servers, true);
    Manager().Report(servers ? ReportEvent::zmodQueryServersSuccess : ReportEvent::zmodQueryServersFail);
}

void OnRoles(const Answer& answer) {
    answer.LogAs("queryRoles");
    NotifyScripts("setRoles", answer.DataForScripts());
    Manager().Report(ReportEvent::zmodQueryRoles);
}

void OnLastRole(const Answer& answer) {
    answer.LogAs("queryLastRole");
    NotifyScripts("setLastRole", answer.DataForScripts());
    Manager().Report(ReportEvent::zmodQueryLastRole);
}

void OnRoleDeleted(const Answer& answer) {
    answer.LogAs("deleteRole");
}

void OnPush(const Answer& answer) {
    Debugger::Log("收到远程推送消息:" + MaskSecrets(answer.Data().Dump()));
}

void OnWebViewPay(const Answer& answer) {
    Nexora_CallBack::DealForH5Pay(TextOf(answer.Data()));
}

void OnWebViewClosed(const Answer&) {
    if (IsMusicSwitchedOn()) {
        if (PlatformHooks::SetMusicEnabled) {
            PlatformHooks::SetMusicEnabled(true);
        }
    }
}

void OnVoiceSent(const Answer& answer) {
    if (!answer.IsSuccess()) {
        NotifyScripts("setVoice", nullptr);
        return;
    }
    const OrderedMap<std::string, std::string> voice = {
        {"voiceCode", answer.DataText("message_id")},
        {"content", answer.DataText("message_content")},
        {"time", answer.DataText("audio_time")},
    };
    Manager().RememberVoice(voice.at("voiceCode"), answer.DataText("path"));
    NotifyScripts("setVoice", voice);
}

void OnVoiceReceived(const Answer& answer) {
    if (answer.IsSuccess()) {
        Manager().RememberVoice(answer.DataText("message_id"), answer.DataText("path"));
    }
}

void OnVoiceDownloaded(const Answer& answer) {
    if (!answer.IsSuccess()) {
        return;
    }
    const std::string path = answer.DataText("path");
    const std::string messageId = Text::Replace(Files::StemOf(path), "ym_", "");
    Manager().RememberVoice(messageId, path);
    Manager().OnDownloadVoice(messageId);
    Manager().YMStartPlayAudio(messageId);
}

void OnShared(const Answer& answer) {
    NotifyScripts("onShareCallback", answer.Code());
}

/// What the client does about one function's answer: a banner in the log, a handler, or both.
struct Route {
    std::string_view moduleName;
    std::string_view funcName;
    std::string_view banner;
    void (*handle)(const Answer&);
};

constexpr Route kRoutes[] = {
    {"platform", "init", "initCallBack", OnInit},
    {"platform", "login", "loginCallBack", OnLogin},
    {"platform", "logout", "logoutCallBack", OnLogout},
    {"platform", "payOrderId", "getOrderIdCallBack", OnOrderId},
    {"platform", "pay", "payCallBack", OnPay},
    {"platform", "exit", "exitCallBack", OnExit},
    {"platform", "otherFunction", "callSpecialCallBack", nullptr},
    {"platform", "fcmStatistics", "fcmStatisticsCallBack", OnPlayTimeLimit},
    {"zmod", "queryServers", {}, OnServers},
    {"zmod", "queryRecoServers", {}, OnRecommendedServers},
    {"zmod", "queryRoles", {}, OnRoles},
    {"zmod", "queryLastRole", {}, OnLastRole},
    {"zmod", "deleteRole", {}, OnRoleDeleted},
    {"mobpushsdk", "receiveRemoteNotification", "receivePushCallBack", OnPush},
    {"h5sdk", "callNativeAPIForPay", "callNativeAPIForPay", OnWebViewPay},
    {"h5sdk", "callNativeAPIForCommon", "callNativeAPIForCommon", nullptr},
    {"h5sdk", "H5ViewDidClose", "H5ViewDidClose", OnWebViewClosed},
    {"social", "YMStopAndSendAudioMessage", {}, OnVoiceSent},
    {"social", "YMOnReceiveMessage", {}, OnVoiceReceived},
    {"social", "YMDownloadAudio", {}, OnVoiceDownloaded},
    {"mobsharesdk", "mobShare", {}, OnShared},
};

void Follow(const Route& route, const Answer& answer) {
    if (!route.banner.empty()) {
        LogBanner(route.banner);
    }
    if (route.handle) {
        route.handle(answer);
    }
}

}  // namespace

void Nexora_CallBack::OnCallBack(std::string_view moduleName, std::string_view funcName, std::string_view result) {
    LogBanner("callback");
    Debugger::Log(Concat("moduleName:", moduleName));
    Debugger::Log(Concat("funcName:", funcName));
    Debugger::Log("result:" + MaskSecrets(result));
    if (!Manager().userid.empty()) {
        NotifyScripts("OnNexoraCallBack", moduleName, funcName, result);
    }
    const Answer answer(result);
    for (const Route& route : kRoutes) {
        if (route.moduleName == moduleName && route.funcName == funcName) {
            Follow(route, answer);
        }
    }
}

void Nexora_CallBack::OnException(int code, std::string_view msg) {
    LogBanner("execptionCallBack");
    Debugger::Log(Concat("execption code:", code));
    Debugger::Log("execption msg:" + MaskSecrets(msg));
}

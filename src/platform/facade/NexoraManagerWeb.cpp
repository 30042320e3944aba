#include <algorithm>

#include "core/Debugger.h"
#include "core/log/Secrets.h"
#include "engine/base/Base64.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "engine/web/Url.h"
#include "engine/web/WebForm.h"
#include "lua/LuaJson.h"
#include "platform/NexoraManager.h"
#include "platform/PlatformHooks.h"
#include "platform/common/Fields.h"
#include "platform/common/Scripts.h"
#include "platform/common/SdkSupport.h"
#include "platform/facade/DirectPost.h"
#include "platform/facade/SdkSettings.h"
#include "platform/facade/XServerData.h"

using namespace BraskClient;
using namespace engine;

namespace {

constexpr float kServerListTimeout = 3;
constexpr int kServerListAttempts = 3;
constexpr int kRecommendationTimeoutMs = 800;
constexpr int kSurveyAppId = 33;

void QueryGatesCallBack(const std::string& content, const std::string& error) {
    NexoraManager::Instance().Report(error.empty() ? ReportEvent::QueueGateSuccess : ReportEvent::QueueGateFail);
    NotifyScripts("setGates", content);
}

void QueryServersCallBack(const std::string& content, const std::string& error) {
    NexoraManager& manager = NexoraManager::Instance();
    manager.Report(error.empty() ? ReportEvent::QueueServerListSuccess : ReportEvent::QueueServerListFail);
    Debugger::Log("QueryServersCallBack:" + LoggedBody(content));
    std::shared_ptr<XServerDataList> servers;
    try {
        servers = error.empty() ? manager.CreateXServerDataList(content) : nullptr;
    } catch (const std::exception& failure) {
        Debugger::Log(failure.what());
    }
    NotifyScripts("setServerList", servers, false);
}

void QueryFerroCallBack(const std::string& content, const std::string&) {
    Debugger::Log(LoggedBody(content));
    try {
        NotifyScripts("setFerro", content);
    } catch (const std::exception& failure) {
        Debugger::Log(failure.what());
    }
}

DirectPost::Outcome ReadRecommendation(const Json& answer) {
    return TextOf(answer.At("retCode")) == "000" ? DirectPost::Outcome(answer.At("data")) : std::nullopt;
}

DirectPost::Outcome ReadNameVerdict(const Json& answer) {
    return Json(TextOf(answer.At("riskLevel")) == "PASS");
}

/// The values stand as they are, since the signature covers them so.
std::string JoinQuery(const Json& fields, const std::vector<std::string>& keys) {
    std::vector<std::string> pairs;
    for (const std::string& key : keys) {
        pairs.push_back(Concat(key, "=", TextOf(fields[key])));
    }
    return Text::Join(pairs, "&");
}

std::string EncodeSurvey(Json survey, std::string_view sign, const Json& customData) {
    survey.Set("sign", sign);
    survey.Set("custom_data", customData);
    return Url::Escape(Base64::Encode(JoinQuery(survey, survey.AsObject().Keys())));
}

std::string SignSurvey(const Json& survey) {
    std::vector<std::string> keys = survey.AsObject().Keys();
    std::ranges::sort(keys);
    return Md5::Hex(JoinQuery(survey, keys) + SdkSettings::SurveySalt());
}

}  // namespace

void NexoraManager::QueryGates(std::string url) {
    PlatformHooks::BeginPost(std::move(url), QueryGatesCallBack);
}

void NexoraManager::QueryServers(std::string url) {
    PlatformHooks::BeginPostWithTimeOut(std::move(url), QueryServersCallBack, kServerListTimeout, kServerListAttempts);
}

void NexoraManager::QueryFerro(std::string url) {
    PlatformHooks::BeginPost(std::move(url), QueryFerroCallBack);
}

std::shared_ptr<XServerDataList> NexoraManager::CreateXServerDataList(std::string_view content) const {
    return XServerDataList::FromWebList(Json::Parse(content));
}

void NexoraManager::QueryRecommendServers(std::string url) {
    if (m_request->IsPending()) {
        return;
    }
    WebForm form;
    form.AddField("opId", ToText(Text::Parse<int>(m_opid)));
    form.AddField("gameId", ToText(Text::Parse<int>(m_kqgameid)));
    form.AddField("opgameId", ToText(Text::Parse<int>(m_opgameid)));
    form.AddField("appId", m_kqgameid + SdkSettings::AppIdSuffix());
    m_request->Start({std::move(url), kRecommendationTimeoutMs, ReadRecommendation, std::nullopt}, form);
}

void NexoraManager::PostCheckName(std::string url, const LuaTable& tab, int timeout) {
    if (m_request->IsPending()) {
        return;
    }
    // A name passes whenever the service gives no verdict, so that nobody is kept from playing.
    try {
        WebForm form;
        form.AddField("data", NameCheckRecord(tab).Dump());
        form.AddField("accessKey", ScriptFields(tab).Text("accessKey"));
        form.AddField("ugcSource", "CHAT");
        m_request->Start({std::move(url), timeout, ReadNameVerdict, Json(true)}, form);
    } catch (const std::exception& error) {
        Debugger::Log(error.what());
        SetPostResult(true);
    }
}

Json NexoraManager::NameCheckRecord(const LuaTable& tab) const {
    const ScriptFields check(tab);
    Json record = Json::Object{
        {"timestamp", check["timestamp"]},
        {"tokenId ", check["tokenId"]},  // The service spells it with the blank.
        {"nickname", check["nickname"]},
        {"text", ""},
        {"gameId", Text::Parse<int>(m_kqgameid.empty() ? SdkSettings::GameId() : m_kqgameid)},
        {"serverId", check["serverId"]},
        {"accountId", userid},
        {"roleId", ""},
        {"vipLevel", 0},
        {"level", 0},
        {"ip", IP},
        {"channel", "NICKNAME_CHECK"},
        {"relationship", ""},
        {"targetId", ""},
        {"organizationId", ""},
        {"teamId", ""},
        {"sceneId", ""},
    };
    check.CopyTo(record, {"channelId", "openid", "openkey"});
    return record;
}

Value NexoraManager::PostResult() {
    if (const DirectPost::Outcome result = m_request->TakeResult()) {
        m_postResult = LuaJson::ToValue(*result);
    }
    return m_postResult;
}

void NexoraManager::SetPostResult(Value result) {
    m_request->TakeResult();
    m_postResult = std::move(result);
}

void NexoraManager::OpenFerroView(const LuaTable& tab) const {
    const ScriptFields fields(tab);
    Json survey = Json::Object{{"app_id", kSurveyAppId}, {"qn_id", fields["qnid"]}};
    fields.CopyTo(survey, {"server_id", "server_name", "role_id", "role_name", "timeline"});
    LogBanner("OpenFerroView");
    // The log shows the address with its sign masked, since the sign is made with the survey's secret salt.
    Debugger::Log(EncodeSurvey(survey, kMaskedSecret, fields["custom_data"]));
    OpenH5View(tab, fields.Text("url") + EncodeSurvey(survey, SignSurvey(survey), fields["custom_data"]));
}

/*
 * Turns script tables into the JSON maps that the SDK modules expect, and forwards the account,
 * role, payment and advert calls to them. isVQSDK picks the route: either VQSDKManager gets the
 * call, or Nexora's "platform" and "advert" modules do. Role events build their map from the
 * script's table, then pass through InvokePlatform, SendAdEvent and SubmitToChannel, which check
 * the route themselves. Advert events travel through m_configDic, which holds one event at a time.
 * A payment's event stays there until ADReportPay adds the order id, so Pay, ADReportOrderId and
 * ADReportPay belong in that order.
 */
#include <utility>

#include "core/Debugger.h"
#include "core/Define.h"
#include "core/GameState.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "lua/LuaJson.h"
#include "platform/AppActivity.h"
#include "platform/NexoraManager.h"
#include "platform/channel/VQSDKManager.h"
#include "platform/common/Fields.h"
#include "platform/common/Scripts.h"
#include "platform/publishing/Nexora.h"

using namespace BraskClient;
using namespace engine;
using NexoraV4::Nexora;

namespace {

// Goes out as JSON text inside a string value, not as a JSON array.
constexpr std::string_view kServerColumns =
    R"(["socket_domain","socket_port","op_sid","is_active","is_recommend","notice_opentime","cover_style","big_region","big_region_sort"])";

Json RoleMap(const LuaTable& tab) {
    const ScriptFields role(tab);
    Json map = Json::Object{
        {"role_id", role["roleId"]}, {"role_name", role["roleName"]}, {"level", role["roleLevel"]},
        {"vip_grade", role["vip"]},  {"server_id", role["serverId"]}, {"server_name", role["serverName"]},
    };
    role.CopyTo(map, {"opSid", "roleCreateTime", "professionid", "profession"});
    // Only the text "1" gives the first word; any other value, an empty one included, gives the
    // second.
    map.Set("gender", role.Text("gender") == "1" ? "男" : "女");
    role.CopyTo(
        map, {"power", "balance", "partyid", "partyname", "partyroleid", "partyrolename", "friendlist", "isNewPlayer"});
    return map;
}

Json PayMap(const ScriptFields& order) {
    return Json::Object{
        {"price", order.Integer("price")},
        {"productId", order.Text("id")},
        {"productName", order["name"]},
        {"productDesc", order["desc"]},
        {"pointRate", order.Integer("pointRate")},
        {"pointName", order["pointName"]},
        {"orderTitle", order["orderTitle"]},
        {"payExtra", order["extra"]},
    };
}

// Goes to "zmod" whichever channel is in use, as isVQSDK is not looked at here.
void QueryAccount(std::string_view funcName, const LuaTable& tab) {
    const Json account = ScriptFields(tab).Pick({"opid", "kq_game_id", "qpak_user_id", "opgameid", "packageId"});
    Nexora::getInstance().Invoke("zmod", funcName, account);
}

void RecordRole(std::string_view funcName, const LuaTable& tab) {
    const Json role = ScriptFields(tab).Pick({"opid", "kq_game_id", "qpak_user_id", "level", "role_id", "role_name",
                                              "server_id", "vip_grade", "roleCreateTime", "extend"});
    Nexora::getInstance().Invoke("zmod", funcName, role);
}

/// While the SDK is not in use, a developer's file holds the answer.
void AnswerOffline(std::string_view fileName, std::string_view scriptFunction) {
    // In the editor the file answers even when the SDK has been set up.
    if (GameState::IsSDKInit && !GameState::IsEditor) {
        return;
    }
    const std::string path = Define::InUserData(fileName);
    Json answer;
    try {
        // Without a file the answer stays null, and the scripts are still called, so that they do
        // not wait for a reply that cannot come.
        answer = Files::Exists(path) ? Json::ParseFile(path) : Json();
    } catch (const Error& error) {
        // A file that cannot be parsed is only logged; the script function is not called in that
        // case.
        Debugger::Log(error.what());
        return;
    }
    // The data is handed over only under code 1, which may be written as a number or as text since
    // TextOf compares it as text. Any other code gives the scripts an empty value.
    NotifyScripts(scriptFunction, TextOf(answer["code"]) == "1" ? LuaJson::ToValue(answer["data"]) : Value());
}

// Joins two parallel lists by index. Surplus values are dropped: two keys with three values make a
// map of two members. Too few values throw before anything is sent, so the Invoke methods below
// never pass on a half-filled map.
Json PairUp(const NexoraManager::Texts& keys, const NexoraManager::Texts& values) {
    if (values.size() < keys.size()) {
        throw Error("There are {} keys, and only {} values.", keys.size(), values.size());
    }
    Json map = Json::Object();
    for (size_t index = 0; index < keys.size(); ++index) {
        map.Set(keys[index], values[index]);
    }
    return map;
}

}  // namespace

// Does nothing on the VQSDK route, where SubmitToChannel acts instead. Callers can therefore call
// both in a row without a check of their own, and just one of them has an effect.
void NexoraManager::InvokePlatform(std::string_view funcName, const Json& parameters) const {
    if (!isVQSDK) {
        Nexora::getInstance().Invoke("platform", funcName, parameters);
    }
}

void NexoraManager::SubmitToChannel(ReportSubmitEvent event, const LuaTable& tab) const {
    if (isVQSDK) {
        VQSDKManager::getInstance().submitByType(event, tab);
    }
}

void NexoraManager::Login() {
    // Has an effect only off the VQSDK route, as Report returns early on it.
    Report(ReportEvent::NexoraLogin);
    if (isVQSDK) {
        VQSDKManager::getInstance().login();
    } else {
        InvokePlatform("login");
    }
}

void NexoraManager::Logout() const {
    if (isVQSDK) {
        VQSDKManager::getInstance().logout();
    } else {
        InvokePlatform("logout");
    }
}

void NexoraManager::OpenLoginPage() const {
    InvokePlatform("openLoginPage");
}

void NexoraManager::OpenHomePage() const {
    InvokePlatform("openHomePage");
}

void NexoraManager::Exit() const {
    InvokePlatform("exit");
}

void NexoraManager::ShowGuestRealNameView() const {
    InvokePlatform("showGuestRealNameView", Json::Object{{"isClosed", "2"}});
}

void NexoraManager::InitRiskCheck() const {
    Log::Info(Concat("NexoraManager:initRiskCheck userId:", userid, ", ip:", userip));
    const Json user = Json::Object{{"userId", userid}, {"ip", userip}, {"hideSDKRiskView", "0"}};
    Nexora::getInstance().Invoke("risk", "riskCheck", user);
}

void NexoraManager::VQReport(int dataType, const LuaTable& tab) const {
    // The script's number is cast to the enum without a range check, so the scripts must pass a
    // value that submitByType knows.
    SubmitToChannel(ReportSubmitEvent{dataType}, tab);
}

void NexoraManager::VQSwitchAccount() const {
    if (isVQSDK) {
        VQSDKManager::getInstance().switchAccount();
    }
}

void NexoraManager::VQFcm() const {
    if (isVQSDK) {
        VQSDKManager::getInstance().queryPreventAddiction();
    }
}

void NexoraManager::EnterGame(const LuaTable& tab) {
    Json role = RoleMap(tab);
    role.Set("op_game_id", m_opgameid);
    InvokePlatform("enterGame", role);
    SendAdEvent("ad_login", tab);
    SubmitToChannel(ReportSubmitEvent::EnterGame, tab);
    // From here on the progress counters of the reports are kept per role. Until the two keys are
    // filled, StoreProgress writes nothing. A roleName of "Ann" gives "ReportUpValue_Ann" and
    // "ReportDownValue_Ann".
    m_roleId = ScriptFields(tab).Text("roleName");
    m_upKey = "ReportUpValue_" + m_roleId;
    m_downKey = "ReportDownValue_" + m_roleId;
}

void NexoraManager::CreateRole(const LuaTable& tab) {
    InvokePlatform("createRole", RoleMap(tab));
    // Two advert events leave for one new role. Each SendAdEvent fills and empties m_configDic
    // before the next one starts.
    SendAdEvent("ad_createrole", tab);
    SendAdEvent("ad_register", tab);
    SubmitToChannel(ReportSubmitEvent::CreateRole, tab);
}

void NexoraManager::LevelUp(const LuaTable& tab) {
    InvokePlatform("levelUp", RoleMap(tab));
    SendAdEvent("ad_levelup", tab);
    SubmitToChannel(ReportSubmitEvent::LevelUp, tab);
}

void NexoraManager::Quit(const LuaTable& tab) {
    // The events must go out before the forced quit below, since nothing after it can be relied on
    // to run.
    SendAdEvent("ad_exit", tab);
    SubmitToChannel(ReportSubmitEvent::Quit, tab);
    Log::Info("NexoraManager Quit");
    AppActivity::ForceQuitAndroid();
}

void NexoraManager::Pay(const LuaTable& tab) {
    if (isVQSDK) {
        VQSDKManager::getInstance().payByLuaTable(tab);
        return;
    }
    const ScriptFields order(tab);
    InvokePlatform("pay", PayMap(order));
    // The advert event is only prepared here, because the order id is not known yet. It waits in
    // m_configDic, and any advert event sent before ADReportPay takes its place.
    Json event = AdEvent("ad_pay", tab);
    event.Set("amount", order.Integer("price"));
    event.Set("way", 0);
    event.Set("currency", "RMB");
    event.Set("type", 1);
    event.Set("discount", 0);
    event.Set("itemId", order["itemId"]);
    m_configDic = std::move(event);
}

// Builds the members that the role events and the payment share. Gender and profession are read as
// integers, while RoleMap sends a word for the gender.
Json NexoraManager::AdEvent(std::string_view eventId, const LuaTable& tab) const {
    const ScriptFields role(tab);
    return Json::Object{
        {"event_id", eventId},
        {"qpak_user_id", userid},
        {"serverId", role["serverId"]},
        {"level", role["roleLevel"]},
        {"roleId", role["roleId"]},
        {"roleType", role.Integer("gender")},
        {"roleCareer", role.Integer("professionid")},
        {"roleName", role["roleName"]},
    };
}

void NexoraManager::SendAdEvent(std::string_view eventId, const LuaTable& tab) {
    m_configDic = AdEvent(eventId, tab);
    ADReport();
}

// Sends the waiting event, or with an eventId a bare event that replaces whatever was waiting. The
// exchange leaves m_configDic null, so a second call without an id sends nothing twice. On the
// VQSDK route it returns first and leaves the waiting event where it is.
void NexoraManager::ADReport(std::string_view eventId) {
    if (isVQSDK) {
        return;
    }
    if (!eventId.empty()) {
        m_configDic = Json::Object{{"event_id", eventId}};
    }
    if (!m_configDic.IsNull()) {
        Nexora::getInstance().Invoke("advert", "track", std::exchange(m_configDic, nullptr));
    }
}

void NexoraManager::ADReportOrderId(std::string_view orderId) {
    m_orderId = orderId;
}

void NexoraManager::ADReportPay(const LuaTable&) {
    // Without an order id the payment's event keeps waiting, so this may be called again once
    // ADReportOrderId has run.
    if (m_orderId.empty()) {
        return;
    }
    if (!m_configDic.IsNull()) {
        m_configDic.Set("orderId", m_orderId);
    }
    ADReport();
    // Cleared so that the next payment cannot go out under this order's id.
    m_orderId.clear();
}

void NexoraManager::ZMODQueryServers(const LuaTable& tab) const {
    const ScriptFields query(tab);
    Json map = query.Pick({"opid", "opgameid", "kq_game_id"});
    map.Set("backColums", kServerColumns);
    query.CopyTo(map, {"isCache", "packageId"});
    Nexora::getInstance().Invoke("zmod", "queryRecoServers", map);
}

void NexoraManager::ZMODQueryLastRole(const LuaTable& tab) const {
    // The SDK is asked in every case; AnswerOffline then adds a reply from the file only while the
    // SDK is not in use.
    QueryAccount("queryLastRole", tab);
    AnswerOffline("test1.txt", "setLastRole");
}

void NexoraManager::ZMODQueryRoles(const LuaTable& tab) const {
    QueryAccount("queryRoles", tab);
    AnswerOffline("test2.txt", "setRoles");
}

void NexoraManager::ZMODEnterGame(const LuaTable& tab) const {
    RecordRole("enterGame", tab);
}

void NexoraManager::ZMODCreateRole(const LuaTable& tab) const {
    RecordRole("createRole", tab);
}

void NexoraManager::ZMODUpdateRole(const LuaTable& tab) const {
    RecordRole("updateRole", tab);
}

// The script gives the function before the module, the reverse of what Nexora's Invoke takes.
void NexoraManager::ZMODInvoke(const LuaTable& tab, std::string_view funcName, std::string_view moduleName) const {
    Nexora::getInstance().Invoke(moduleName, funcName, LuaJson::MapFromLua(tab));
}

void NexoraManager::Invoke(std::string_view module, std::string_view func, const Texts& keys,
                           const Texts& values) const {
    Nexora::getInstance().Invoke(module, func, PairUp(keys, values));
}

bool NexoraManager::InvokeBool(std::string_view module, std::string_view func, const Texts& keys,
                               const Texts& values) const {
    return Nexora::getInstance().InvokeBool(module, func, PairUp(keys, values));
}

int NexoraManager::InvokeInt(std::string_view module, std::string_view func, const Texts& keys,
                             const Texts& values) const {
    return Nexora::getInstance().InvokeInt(module, func, PairUp(keys, values));
}

std::string NexoraManager::InvokeString(std::string_view module, std::string_view func, const Texts& keys,
                                        const Texts& values) const {
    return Nexora::getInstance().InvokeString(module, func, PairUp(keys, values));
}

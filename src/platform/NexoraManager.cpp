/*
 * Brings up the publishing SDK, or the channel SDK beside it, collects the ids of the package and
 * device, and binds the whole class to the scripts. `Init` starts the crash reporter, reads the
 * ids, falls back to the settings where a channel build has no operator id, and then starts the
 * game's services. `CheckHasInit` waits on the shared `IsInited` flag. `CallLuaInit` sends the ids
 * as they stand, so `Init` and `SetIP` have to run before it. The Describe methods decide what
 * scripts can reach.
 */
#include "platform/NexoraManager.h"

#include "core/Debugger.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"
#include "lua/LuaJson.h"
#include "platform/NexoraUtil.h"
#include "platform/PlatformHooks.h"
#include "platform/channel/VQSDKManager.h"
#include "platform/common/Fields.h"
#include "platform/common/Scripts.h"
#include "platform/facade/DirectPost.h"
#include "platform/facade/ReportQueue.h"
#include "platform/facade/SdkSettings.h"
#include "platform/facade/XServerData.h"
#include "platform/publishing/Nexora.h"

using namespace BraskClient;
using namespace engine;
using NexoraV4::Nexora;

namespace {

// Catches its own failure, so that start-up goes on without a crash reporter when the activity
// can't start one.
void StartCrashReporter() {
    try {
        Host::CurrentActivity()->Call("initBugly", SdkSettings::CrashReporterId());
        Debugger::Log("initBugly success");
    } catch (const std::exception& error) {
        Debugger::LogError(Concat("Nexora_CallBack initBugly", error.what()));
    }
}

// Reads one named value from a module of the publishing SDK; `ReadIdentity` uses it for the ids,
// and `DeviceFact` for what the device itself knows.
std::string SdkValue(std::string_view moduleName, std::string_view key) {
    return Nexora::getInstance().InvokeString(moduleName, "getValue", Json::Object{{"key", key}});
}

std::string DeviceFact(std::string_view funcName) {
    return Nexora::getInstance().InvokeString("tools", funcName);
}

// `CheckHasInit` is static and only yields a routine. This wrapper lets scripts call it on the
// instance, hence the unused parameter, and starts it at once, so that the script gets a handle to
// a running wait.
RoutineHandle StartCheckHasInit(NexoraManager&) {
    return StartDetachedRoutine(NexoraManager::CheckHasInit());
}

/// A script's table has lost the difference between 1 and 1.0, which the server list minds.
Json WithIntegers(Json servers) {
    for (Json& server : servers.AsArray()) {
        for (auto& [name, value] : server.AsObject()) {
            // Only doubles are tried, and only those whose text reads as a whole number change: 3
            // comes back as an integer, while 2.5 fails the parse and stays a double. Strings and
            // flags are left alone, even a string such as "3".
            if (const auto integer = value.IsDouble() ? Text::TryParse<int64_t>(TextOf(value)) : std::nullopt) {
                value = *integer;
            }
        }
    }
    return servers;
}

std::shared_ptr<XServerDataList> CreateServerListFromTable(NexoraManager&, const LuaTable& servers) {
    // An empty Lua table doesn't show whether it was meant as a list or a record. A length of 0 is
    // therefore turned into an empty array by hand, since `WithIntegers` and the server list work
    // on arrays.
    return XServerDataList::FromWebList(servers.Length() > 0 ? WithIntegers(LuaJson::FromLua(servers)) : Json::Array());
}

}  // namespace

NexoraManager& NexoraManager::Instance() {
    // Never destroyed: scripts hold it, and it may hold their values.
    static auto& instance = *new NexoraManager;
    return instance;
}

// The build's kind comes from the settings before anything else can ask for it, and the base
// package's id is in place before `Init` compares against it.
NexoraManager::NexoraManager()
    : isVQSDK(SdkSettings::IsChannelBuild()),
      m_queuedReports(std::make_unique<ReportQueue>()),
      m_request(std::make_unique<DirectPost>()) {
    MubaoID = SdkSettings::BaseOperatorId();
    // The instance is never destroyed, so its destructor can't end the queue or the pending
    // request; this handler does it on quitting. `Instance()` is called only when the handler
    // runs, as calling it during construction would re-enter the initialisation of the static.
    Application::Quitting.Add([] {
        Instance().m_queuedReports->Stop();
        Instance().m_request->Abort();
    });
    Debugger::Log(Concat("isVQSDK::", isVQSDK));
    Debugger::Log(Concat("isZNSDK::", isZNSDK));
    Debugger::Log(Concat("isWJSDK::", isWJSDK));
}

// Defined here, where `ReportQueue` and `DirectPost` are complete types. The header only declares
// them, and a `unique_ptr` can't delete an incomplete type.
NexoraManager::~NexoraManager() = default;

Routine NexoraManager::CheckHasInit() {
    // A channel build doesn't wait for the publishing SDK: the flag is set here and the loop is
    // skipped. Otherwise the flag is looked at once a frame, so the wait lasts until `Init` or
    // another caller sets it. The flag is static, and every waiter sees the same one.
    IsInited |= Instance().isVQSDK;
    while (!IsInited) {
        co_await NextFrame();
    }
}

// Sorts the start into three cases by operator id. With none, a plain build is ready and stops,
// while a channel build takes its ids from the settings and goes on. With the base package's id,
// it is marked as such and stops before the game services. With any other id, the services start,
// and `IsInited` keeps the value it had, so `CheckHasInit` may still be waiting when this returns.
void NexoraManager::Init() {
    StartCrashReporter();
    if (isVQSDK) {
        VQSDKManager::getInstance().init();
    }
    ReadIdentity();
    // Tested after `ReadIdentity`, since an empty operator id is the sign that the publishing SDK
    // has no identity to give.
    if (m_opid.empty()) {
        IsInited = true;
        if (!isVQSDK) {
            return;
        }
        // Must come before the comparison with `MubaoID` below, which would otherwise look at the
        // empty id.
        AdoptChannelIdentity();
    }
    Debugger::Log("NewOpId:" + m_opid);
    // A channel build can get here too, if its settings name the base operator; it then starts no
    // game services either.
    if (m_opid == MubaoID) {
        IsMubao = true;
        IsInited = true;
        return;
    }
    Debugger::Log(Concat("IsInited:", IsInited));
    StartGameServices();
}

// Runs in a channel build as well, because the operator id it finds decides whether the settings
// are used. The device's ids are read here and never replaced by `AdoptChannelIdentity`.
void NexoraManager::ReadIdentity() {
    m_kqgameid = SdkValue("config", "kq_game_id");
    m_opid = SdkValue("zelvane", "opid");
    Debugger::Log("OpId:" + m_opid);
    m_opgameid = SdkValue("zelvane", "opgameid");
    m_zelvaneid = DeviceFact("getZelvaneId");
    m_deviceidnew = DeviceFact("getNewDeviceId");
    m_deviceInfo = DeviceFact("getDeviceInfo");
    m_packageId = SdkValue("config", "extend");
}

// Replaces only the game, operator, operator's game and package ids. The zelvane id, the new
// device id and the device info keep what `ReadIdentity` found.
void NexoraManager::AdoptChannelIdentity() {
    m_kqgameid = SdkSettings::GameId();
    m_opid = SdkSettings::OperatorId();
    m_opgameid = "0";
    m_packageId = SdkSettings::PackageId();
}

void NexoraManager::StartGameServices() const {
    // Advertising is switched on only for the one package that the settings name, so a build under
    // another identifier skips it.
    if (Application::Identifier() == SdkSettings::AdvertisedPackage()) {
        Nexora::getInstance().Invoke("advert", "onActive");
    }
    // The Java side of the game gets the activity only when neither flag is set. Scripts can reach
    // both flags, so the values at the time of `Init` are the ones that count.
    if (!isVQSDK && !isWJSDK) {
        Host::GetClass("com.zelvane.tolvex.Game")->Call("GameInit", Host::CurrentActivity());
    }
}

void NexoraManager::CallLuaInit() {
    Report(ReportEvent::NexoraCallLuaInit);
    const std::string deviceId = DeviceFact("getDeviceId");
    const std::string collected = DeviceFact("getCollectionData");
    // With no collected data, `device` stays null rather than passing an empty text to the parser,
    // which isn't valid JSON.
    const Json device = collected.empty() ? Json() : Json::Parse(collected);
    // The keys are the names under which `initData` receives the values. `deviceid` is asked for
    // afresh on each call, whereas `deviceidnew` is the one stored during `Init`. The "Android"
    // prefix is added only when there is data: version 13 gives "Android13", and missing data
    // gives an empty text instead of a bare "Android".
    const OrderedMap<std::string, std::string> identity = {
        {"kqgameid", m_kqgameid},
        {"opid", m_opid},
        {"opgameid", m_opgameid},
        {"deviceid", deviceId},
        {"ip", IP},
        {"system", collected.empty() ? "" : "Android" + TextOf(device["os_version"])},
        {"phonetype", TextOf(device["device_type"])},
        {"nettype", TextOf(device["network"])},
        {"zelvaneid", m_zelvaneid},
        {"deviceidnew", m_deviceidnew},
        {"packageId", m_packageId},
    };
    // The ids go out before the request for the gates, so that the scripts have been given the
    // identity by the time they are told to query.
    NotifyScripts("initData", identity);
    NotifyScripts("queryGates");
}

void NexoraManager::SetIP() {
    try {
        // An address already in `userip` wins and saves the lookup. When the lookup throws, `IP`
        // keeps its earlier value, which may be empty, and `CallLuaInit` sends it like that.
        IP = userip.empty() ? NexoraUtil::IPManager::GetIP() : userip;
    } catch (const std::exception& error) {
        Debugger::LogError(Concat("getIPError:", error.what()));
    }
    Debugger::Log("IP地址：{0}", IP);
}

// This and `ConnectPCSDKNet` only pass through to the platform hooks, which keeps the PC channel's
// own types out of this class.
bool NexoraManager::HasPCChannel() const {
    return PlatformHooks::HasPCChannel();
}

void NexoraManager::ConnectPCSDKNet() const {
    PlatformHooks::ConnectPCChannel();
}

// All three parts add to the same builder, so a script sees one class however the bindings are
// divided.
void NexoraManager::Describe(ClassBuilder<NexoraManager>& type) {
    DescribeIdentity(type);
    DescribeReports(type);
    DescribeOperations(type);
}

void NexoraManager::DescribeIdentity(ClassBuilder<NexoraManager>& type) {
    // The ids appear twice: as raw fields with the m_ prefix and as properties through the
    // getters. Of those properties only `opid` has a setter. `CheckHasInit` is bound through the
    // wrapper above, which starts the routine.
    type.Property("Instance", &Instance, Scripted)
        .Field("IsInited", &IsInited, Scripted)
        .Field("IsMubao", &IsMubao, Scripted)
        .Field("MubaoID", &MubaoID, Scripted)
        .Field("isVQSDK", &NexoraManager::isVQSDK, Scripted)
        .Field("isZNSDK", &NexoraManager::isZNSDK, Scripted)
        .Field("isWJSDK", &NexoraManager::isWJSDK, Scripted)
        .Field("userid", &NexoraManager::userid, Scripted)
        .Field("userip", &NexoraManager::userip, Scripted)
        .Field("username", &NexoraManager::username, Scripted)
        .Field("IP", &NexoraManager::IP, Scripted)
        .Field("m_kqgameid", &NexoraManager::m_kqgameid, Scripted)
        .Field("m_opid", &NexoraManager::m_opid, Scripted)
        .Field("m_opgameid", &NexoraManager::m_opgameid, Scripted)
        .Field("m_zelvaneid", &NexoraManager::m_zelvaneid, Scripted)
        .Field("m_deviceidnew", &NexoraManager::m_deviceidnew, Scripted)
        .Field("m_packageId", &NexoraManager::m_packageId, Scripted)
        .Field("m_deviceInfo", &NexoraManager::m_deviceInfo, Scripted)
        .Property("kqgameid", &NexoraManager::kqgameid, Scripted)
        .Property("opid", &NexoraManager::opid, &NexoraManager::SetOpid, Scripted)
        .Property("opgameid", &NexoraManager::opgameid, Scripted)
        .Property("zelvaneid", &NexoraManager::zelvaneid, Scripted)
        .Property("deviceidnew", &NexoraManager::deviceidnew, Scripted)
        .Property("packageId", &NexoraManager::packageId, Scripted)
        .Property("deviceInfo", &NexoraManager::deviceInfo, Scripted)
        .Extension("CheckHasInit", &StartCheckHasInit, Scripted)
        .Method("Init", &NexoraManager::Init, Scripted)
        .Method("SetPrivacyChecked", &NexoraManager::SetPrivacyChecked, Scripted)
        .Method("CallLuaInit", &NexoraManager::CallLuaInit, Scripted)
        .Method("SetIP", &NexoraManager::SetIP, Scripted)
        .Method("HasPCChannel", &NexoraManager::HasPCChannel, Scripted)
        .Method("ConnectPCSDKNet", &NexoraManager::ConnectPCSDKNet, Scripted);
}

void NexoraManager::DescribeReports(ClassBuilder<NexoraManager>& type) {
    // `Report` and `AddPlaceholderReportEventIds` each have a second form that takes a
    // `ReportEvent`. `Overload` picks the one with plain numbers, which is what a script can pass,
    // and without it the method's address would be ambiguous. The three defaults let a script
    // report an event by its number alone, leaving out the role's table, the description and the
    // extra text.
    type.Field("ReportClickBehavior", &NexoraManager::ReportClickBehavior, Scripted)
        .Field("IsImmediate", &NexoraManager::IsImmediate, Scripted)
        .Field("reportUpValue", &NexoraManager::reportUpValue, Scripted)
        .Field("reportDownValue", &NexoraManager::reportDownValue, Scripted)
        .Field("reportMultiple", &NexoraManager::reportMultiple, Scripted)
        .Field("mHotUpdateVersion", &NexoraManager::mHotUpdateVersion, Scripted)
        .Field("mRoleId", &NexoraManager::mRoleId, Scripted)
        .Field("mServerId", &NexoraManager::mServerId, Scripted)
        .Field("mCdnLink", &NexoraManager::mCdnLink, Scripted)
        .Field("mSpareOne", &NexoraManager::mSpareOne, Scripted)
        .Field("reportEventDesc", &NexoraManager::reportEventDesc, Scripted)
        .Field("mLuaPlaceholderReportEventIds", &NexoraManager::mLuaPlaceholderReportEventIds, Scripted)
        .Field("m_upKey", &NexoraManager::m_upKey, Scripted)
        .Field("m_downKey", &NexoraManager::m_downKey, Scripted)
        .Field("m_roleId", &NexoraManager::m_roleId, Scripted)
        .Field("mbBeginReportUpdateProcess", &NexoraManager::mbBeginReportUpdateProcess, Scripted)
        .Field("mCurReportUpdateProcess", &NexoraManager::mCurReportUpdateProcess, Scripted)
        .Method("Report", Overload<int, const LuaTable&, std::string_view, std::string_view>(&NexoraManager::Report),
                Scripted)
        .Defaults({nullptr, nullptr, nullptr})
        .Method("AddPlaceholderReportEventIds", Overload<int, int>(&NexoraManager::AddPlaceholderReportEventIds),
                Scripted)
        .Method("AddNotUpValueReportEvent", &NexoraManager::AddNotUpValueReportEvent, Scripted)
        .Method("GetFinishTaskEventID", &NexoraManager::GetFinishTaskEventID, Scripted)
        .Method("UpdateReportValue", &NexoraManager::UpdateReportValue, Scripted)
        .Method("GetReportDataFunnelData", &NexoraManager::GetReportDataFunnelData, Scripted)
        .Method("ReportDataFunnel", &NexoraManager::ReportDataFunnel, Scripted)
        .Method("LogReportOrder", &NexoraManager::LogReportOrder, Scripted)
        .Method("BeginReportUpdateProcess", &NexoraManager::BeginReportUpdateProcess, Scripted)
        .Method("ReportUpdateProcess", &NexoraManager::ReportUpdateProcess, Scripted)
        .Method("EndReportUpdateProcess", &NexoraManager::EndReportUpdateProcess, Scripted)
        .Method("SendReportStart", &NexoraManager::SendReportStart, Scripted);
}

void NexoraManager::DescribeOperations(ClassBuilder<NexoraManager>& type) {
    // Each `Defaults` belongs to the method just before it: `ADReport` may be called without an
    // event id, and `ADReportPay` without a table. `ADReportOrderId` has none, so its order id
    // must be given.
    type.Field("m_orderId", &NexoraManager::m_orderId, Scripted)
        .Method("Login", &NexoraManager::Login, Scripted)
        .Method("Logout", &NexoraManager::Logout, Scripted)
        .Method("OpenLoginPage", &NexoraManager::OpenLoginPage, Scripted)
        .Method("OpenHomePage", &NexoraManager::OpenHomePage, Scripted)
        .Method("Exit", &NexoraManager::Exit, Scripted)
        .Method("ShowGuestRealNameView", &NexoraManager::ShowGuestRealNameView, Scripted)
        .Method("InitRiskCheck", &NexoraManager::InitRiskCheck, Scripted)
        .Method("VQReport", &NexoraManager::VQReport, Scripted)
        .Method("VQSwitchAccount", &NexoraManager::VQSwitchAccount, Scripted)
        .Method("VQFcm", &NexoraManager::VQFcm, Scripted)
        .Method("EnterGame", &NexoraManager::EnterGame, Scripted)
        .Method("CreateRole", &NexoraManager::CreateRole, Scripted)
        .Method("LevelUp", &NexoraManager::LevelUp, Scripted)
        .Method("Quit", &NexoraManager::Quit, Scripted)
        .Method("Pay", &NexoraManager::Pay, Scripted)
        .Method("ADReport", &NexoraManager::ADReport, Scripted)
        .Defaults({nullptr})
        .Method("ADReportOrderId", &NexoraManager::ADReportOrderId, Scripted)
        .Method("ADReportPay", &NexoraManager::ADReportPay, Scripted)
        .Defaults({nullptr});
    // The by-name calls have a separate name for each type of answer, because C++ can't choose an
    // overload by its return type; the script picks the type by the method it calls.
    type.Method("ZMODQueryServers", &NexoraManager::ZMODQueryServers, Scripted)
        .Method("ZMODQueryLastRole", &NexoraManager::ZMODQueryLastRole, Scripted)
        .Method("ZMODQueryRoles", &NexoraManager::ZMODQueryRoles, Scripted)
        .Method("ZMODEnterGame", &NexoraManager::ZMODEnterGame, Scripted)
        .Method("ZMODCreateRole", &NexoraManager::ZMODCreateRole, Scripted)
        .Method("ZMODUpdateRole", &NexoraManager::ZMODUpdateRole, Scripted)
        .Method("ZMODInvoke", &NexoraManager::ZMODInvoke, Scripted)
        .Method("Invoke", &NexoraManager::Invoke, Scripted)
        .Method("InvokeBool", &NexoraManager::InvokeBool, Scripted)
        .Method("InvokeInt", &NexoraManager::InvokeInt, Scripted)
        .Method("InvokeString", &NexoraManager::InvokeString, Scripted);
    // The repeating notifications take their time as minutes from midnight, so half past nine in
    // the morning is 9 * 60 + 30 = 570.
    type.Method("DeleteAllLocalNotifcation", &NexoraManager::DeleteAllLocalNotifcation, Scripted)
        .Method("DeleteLocalNotifcation", &NexoraManager::DeleteLocalNotifcation, Scripted)
        .Method("AddLocalNotifcationEveryDay", &NexoraManager::AddLocalNotifcationEveryDay, Scripted)
        .Method("AddLocalNotifcationDayOfWeek", &NexoraManager::AddLocalNotifcationDayOfWeek, Scripted)
        .Method("AddLocalNotifcationDayOfMonth", &NexoraManager::AddLocalNotifcationDayOfMonth, Scripted)
        .Method("LocalNotifcation", &NexoraManager::LocalNotifcation, Scripted)
        .Method("OpenH5View", &NexoraManager::OpenH5View, Scripted)
        .Method("OpenFerroView", &NexoraManager::OpenFerroView, Scripted)
        .Method("OpenGameFloatWindow", &NexoraManager::OpenGameFloatWindow, Scripted)
        .Method("CloseGameFloatWindow", &NexoraManager::CloseGameFloatWindow, Scripted)
        .Method("Share", &NexoraManager::Share, Scripted);
    // Scripts reach the table of voice files directly as `ymPathDic`. `RememberVoice` isn't bound,
    // so only C++ code can call it, while scripts report a finished download through
    // `OnDownloadVoice`.
    type.Field("ymPathDic", &NexoraManager::ymPathDic, Scripted)
        .Field("m_DownloadVoices", &NexoraManager::m_DownloadVoices, Scripted)
        .Method("YMLogin", &NexoraManager::YMLogin, Scripted)
        .Method("YMLogout", &NexoraManager::YMLogout, Scripted)
        .Method("YMJoinChatRoom", &NexoraManager::YMJoinChatRoom, Scripted)
        .Method("YMLeaveChatRoom", &NexoraManager::YMLeaveChatRoom, Scripted)
        .Method("YMStartRecordAudioMessage", &NexoraManager::YMStartRecordAudioMessage, Scripted)
        .Method("YMStopAndSendAudioMessage", &NexoraManager::YMStopAndSendAudioMessage, Scripted)
        .Method("YMCancleAudioMessage", &NexoraManager::YMCancleAudioMessage, Scripted)
        .Method("YMStartPlayAudio", &NexoraManager::YMStartPlayAudio, Scripted)
        .Method("YMStopPlayAudio", &NexoraManager::YMStopPlayAudio, Scripted)
        .Method("OnDownloadVoice", &NexoraManager::OnDownloadVoice, Scripted);
    // `PostResult` is the one slot for the answers of `QueryRecommendServers` and `PostCheckName`,
    // so a script has to know which of the two it started last. `CreateXServerDataList` is bound
    // twice under one name: the method takes the server list as text, and the extension takes it
    // as a Lua table.
    type.Property("PostResult", &NexoraManager::PostResult, &NexoraManager::SetPostResult, Scripted)
        .Method("QueryGates", &NexoraManager::QueryGates, Scripted)
        .Method("QueryServers", &NexoraManager::QueryServers, Scripted)
        .Method("QueryFerro", &NexoraManager::QueryFerro, Scripted)
        .Method("QueryRecommendServers", &NexoraManager::QueryRecommendServers, Scripted)
        .Method("QueryRecommendServersCallBack", &NexoraManager::QueryRecommendServersCallBack, Scripted)
        .Method("PostCheckName", &NexoraManager::PostCheckName, Scripted)
        .Method("CreateXServerDataList", &NexoraManager::CreateXServerDataList, Scripted)
        .Extension("CreateXServerDataList", &CreateServerListFromTable, Scripted);
}

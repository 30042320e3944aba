#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/OrderedSet.h"
#include "engine/scene/Routine.h"
#include "engine/script/LuaTable.h"
#include "platform/ReportEvent.h"

class DirectPost;
class ReportQueue;
class XServerDataList;
enum class ReportSubmitEvent;

/// The game's one front to the publishing SDK, or to the channel SDK in its place: identity, reports, account, payment
/// and the web services beside them. Scripts call it, and add their own functions to its class table, where the answers
/// arrive. Ids and secrets are the settings below "sdk". Main thread only.
class NexoraManager {
    BRASK_CLASS(NexoraManager)

public:
    using Texts = std::vector<std::string>;

    static NexoraManager& Instance();

    // Start-up and identity.

    /// Ends once the SDK may be used.
    static engine::Routine CheckHasInit();
    void Init();
    void SetPrivacyChecked() {}
    void CallLuaInit();
    void SetIP();
    bool HasPCChannel() const;
    void ConnectPCSDKNet() const;

    const std::string& kqgameid() const { return m_kqgameid; }
    const std::string& opid() const { return m_opid; }
    void SetOpid(std::string id) { m_opid = std::move(id); }
    const std::string& opgameid() const { return m_opgameid; }
    const std::string& zelvaneid() const { return m_zelvaneid; }
    const std::string& deviceidnew() const { return m_deviceidnew; }
    const std::string& packageId() const { return m_packageId; }
    const std::string& deviceInfo() const { return m_deviceInfo; }

    static inline bool IsInited = false;
    /// This is the base package, which belongs to no channel.
    static inline bool IsMubao = false;
    static inline std::string MubaoID;

    bool isVQSDK = true;  ///< The channel SDK serves; the setting "sdk.isVQSDK" gives the first value.
    bool isZNSDK = false;
    bool isWJSDK = false;
    std::string userid;
    std::string userip;
    std::string username;
    std::string IP;

    // Reports. The channel build sends none.

    /// `tab` describes the role. It passes no failure on.
    void Report(ReportEvent eventType, const engine::LuaTable& tab = {}, std::string_view eventDesc = {},
                std::string_view extra4 = {});
    void Report(int eventType, const engine::LuaTable& tab = {}, std::string_view eventDesc = {},
                std::string_view extra4 = {});
    /// Has `newId` sent in place of `eventType`. The first choice stays.
    void AddPlaceholderReportEventIds(int eventType, int newId);
    void AddPlaceholderReportEventIds(ReportEvent eventType, int newId);
    /// Takes ids with commas between them.
    void AddNotUpValueReportEvent(std::string_view ids);
    int GetFinishTaskEventID() const { return static_cast<int>(ReportEvent::FinishTask); }
    void UpdateReportValue(int eventId);
    /// The name of the event's funnel step, if it has one.
    std::optional<std::string> GetReportDataFunnelData(int eventId, int& depth, std::string& des) const;
    void ReportDataFunnel(std::string_view funnelEventIdName, int depth, std::string_view desc) const;
    void LogReportOrder() const;

    void BeginReportUpdateProcess();
    /// Reports each tenth that the update has passed since the last call.
    void ReportUpdateProcess(float process);
    void EndReportUpdateProcess();

    void SendReportStart();
    ReportQueue& QueuedReports() { return *m_queuedReports; }

    bool ReportClickBehavior = false;
    bool IsImmediate = true;
    /// How far the player has come: the step, and the events since it.
    int reportUpValue = 0;
    int reportDownValue = 0;
    int reportMultiple = 1000;
    std::string mHotUpdateVersion;
    std::string mRoleId;
    std::string mServerId;
    std::string mCdnLink;
    std::string mSpareOne;

    // Account, roles and payment.

    void Login();
    void Logout() const;
    void OpenLoginPage() const;
    void OpenHomePage() const;
    void Exit() const;
    void ShowGuestRealNameView() const;
    void InitRiskCheck() const;
    void VQReport(int dataType, const engine::LuaTable& tab) const;
    void VQSwitchAccount() const;
    void VQFcm() const;

    void EnterGame(const engine::LuaTable& tab);
    void CreateRole(const engine::LuaTable& tab);
    void LevelUp(const engine::LuaTable& tab);
    void Quit(const engine::LuaTable& tab);
    void Pay(const engine::LuaTable& tab);

    /// Without an id it sends the advertising event that was prepared.
    void ADReport(std::string_view eventId = {});
    void ADReportOrderId(std::string_view orderId);
    void ADReportPay(const engine::LuaTable& tab = {});

    // The SDK's directory of servers and roles, and calls by name.

    void ZMODQueryServers(const engine::LuaTable& tab) const;
    void ZMODQueryLastRole(const engine::LuaTable& tab) const;
    void ZMODQueryRoles(const engine::LuaTable& tab) const;
    void ZMODEnterGame(const engine::LuaTable& tab) const;
    void ZMODCreateRole(const engine::LuaTable& tab) const;
    void ZMODUpdateRole(const engine::LuaTable& tab) const;
    void ZMODInvoke(const engine::LuaTable& tab, std::string_view funcName, std::string_view moduleName) const;

    void Invoke(std::string_view module, std::string_view func, const Texts& keys, const Texts& values) const;
    bool InvokeBool(std::string_view module, std::string_view func, const Texts& keys, const Texts& values) const;
    int InvokeInt(std::string_view module, std::string_view func, const Texts& keys, const Texts& values) const;
    std::string InvokeString(std::string_view module, std::string_view func, const Texts& keys,
                             const Texts& values) const;

    // Notifications, views and sharing. Minutes count from local midnight.

    void DeleteAllLocalNotifcation() const;
    void DeleteLocalNotifcation(std::string_view identifier) const;
    void AddLocalNotifcationEveryDay(std::string_view identifier, std::string_view title, std::string_view body,
                                     int minutes) const;
    void AddLocalNotifcationDayOfWeek(std::string_view identifier, std::string_view title, std::string_view body,
                                      int dayOfWeek, int minutes) const;
    void AddLocalNotifcationDayOfMonth(std::string_view identifier, std::string_view title, std::string_view body,
                                       int dayOfMonth, int minutes) const;
    /// A test notification, in that many seconds.
    void LocalNotifcation(int time) const;

    void OpenH5View(const engine::LuaTable& tab, std::string_view url) const;
    void OpenFerroView(const engine::LuaTable& tab) const;
    void OpenGameFloatWindow(int x, int y) const;
    void CloseGameFloatWindow() const;
    void Share(const engine::LuaTable& tab) const;

    // Voice chat.

    void YMLogin(std::string_view id) const;
    void YMLogout() const;
    void YMJoinChatRoom(std::string_view id) const;
    void YMLeaveChatRoom(std::string_view id) const;
    void YMStartRecordAudioMessage(std::string_view id, int type) const;
    void YMStopAndSendAudioMessage() const;
    void YMCancleAudioMessage() const;
    /// Downloads the message first, unless its file is known.
    void YMStartPlayAudio(const std::string& messageId);
    void YMStopPlayAudio() const;
    void OnDownloadVoice(const std::string& messageid);
    /// Also for later runs. A message that comes again takes its newer path rather than failing, so that
    /// a voice sent, received or downloaded twice still plays.
    void RememberVoice(const std::string& messageId, const std::string& path);

    // Web services, whose addresses the scripts know.

    void QueryGates(std::string url);
    void QueryServers(std::string url);
    void QueryFerro(std::string url);
    /// These two answer in `PostResult`, and do nothing while one of them is pending.
    void QueryRecommendServers(std::string url);
    void PostCheckName(std::string url, const engine::LuaTable& tab, int timeout);
    /// That query answers in `PostResult`, so there is nothing left to do here.
    void QueryRecommendServersCallBack(const engine::Value& /*date*/) const {}
    engine::Value PostResult();
    void SetPostResult(engine::Value result);
    std::shared_ptr<XServerDataList> CreateXServerDataList(std::string_view content) const;

private:
    NexoraManager();
    ~NexoraManager();

    void ReadIdentity();
    void AdoptChannelIdentity();
    void StartGameServices() const;

    void AdvanceReportValue(int eventId);
    void AdvanceIntoGame();
    void BeginGameStep(int step);
    void ReportFunnelStep(int eventId) const;
    std::string DescribeEvent(int eventId, std::string_view eventDesc);
    engine::Json ReportDetails(int eventId, const std::string& description, std::string_view extra4) const;
    void Deliver(int eventId, engine::Json report);

    /// Each of these two does nothing in the other's build.
    void InvokePlatform(std::string_view funcName, const engine::Json& parameters = {}) const;
    void SubmitToChannel(ReportSubmitEvent event, const engine::LuaTable& tab) const;
    engine::Json AdEvent(std::string_view eventId, const engine::LuaTable& tab) const;
    void SendAdEvent(std::string_view eventId, const engine::LuaTable& tab);
    void DownloadVoice(const std::string& messageId);
    engine::Json NameCheckRecord(const engine::LuaTable& tab) const;

    static void DescribeIdentity(engine::ClassBuilder<NexoraManager>& type);
    static void DescribeReports(engine::ClassBuilder<NexoraManager>& type);
    static void DescribeOperations(engine::ClassBuilder<NexoraManager>& type);

    std::string m_kqgameid;
    std::string m_opid;
    std::string m_opgameid;
    std::string m_zelvaneid;
    std::string m_deviceidnew;
    std::string m_packageId;
    std::string m_deviceInfo;

    engine::OrderedMap<int, std::string> reportEventDesc;
    engine::OrderedMap<int, int> mLuaPlaceholderReportEventIds;
    engine::OrderedSet<int> notUpValueReportEvent;
    engine::OrderedSet<int> m_reportList;
    /// The preferences that hold a role's progress; empty until one has entered the game.
    std::string m_upKey;
    std::string m_downKey;
    bool mbBeginReportUpdateProcess = false;
    float mCurReportUpdateProcess = 0;
    std::unique_ptr<ReportQueue> m_queuedReports;

    std::string m_roleId;
    engine::Json m_configDic;  ///< The advertising event that waits to be sent, or null.
    std::string m_orderId;
    engine::OrderedMap<std::string, std::string> ymPathDic;
    Texts m_DownloadVoices;

    std::unique_ptr<DirectPost> m_request;
    engine::Value m_postResult;
};

/*
 * Forwards local notifications, web pages, sharing and voice chat to their SDK modules, and keeps
 * track of voice messages. The notification methods work out a moment in Unix milliseconds and
 * meet in AddNotification. A voice message is played from a known path or else downloaded:
 * m_DownloadVoices holds the ids under way, while ymPathDic and LocalSave hold the paths. For a
 * download to become playable, RememberVoice must be given its path, and OnDownloadVoice must take
 * the id off the list before it can be requested again.
 */
#include <algorithm>

#include "core/Debugger.h"
#include "core/Define.h"
#include "core/LocalSave.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "platform/AppActivity.h"
#include "platform/NexoraManager.h"
#include "platform/PlatformHooks.h"
#include "platform/common/Fields.h"
#include "platform/common/Scripts.h"
#include "platform/publishing/Nexora.h"

using namespace BraskClient;
using namespace engine;
using BraskEngine::LocalSave;
using NexoraV4::Nexora;

namespace {

constexpr double kSecondsPerMinute = 60;

/// In milliseconds of Unix time.
int64_t FireDate(const DateTime& localDay, int minutes) {
    // Counts from local midnight and converts to UTC last, so the minutes mean the player's own
    // clock: 510 is 08:30. Values from 1440 on fall on the following day.
    return localDay.Date().AddSeconds(minutes * kSecondsPerMinute).ToUtc().UnixMilliseconds();
}

// The fire date is taken as JSON because callers differ: the daily notification passes text, the
// others a number.
void AddNotification(std::string_view identifier, std::string_view title, std::string_view body, Json fireDate) {
    const Json notification = Json::Object{
        {"identifier", identifier},        {"alertTitle", title}, {"alertBody", body}, {"isAlarm", "1"},
        {"fireDate", std::move(fireDate)},
    };
    Nexora::getInstance().Invoke("mobpushsdk", "addLocalNotification", notification);
}

void InvokeVoiceChat(std::string_view funcName, const Json& parameters = {}) {
    Debugger::Log(funcName);
    Nexora::getInstance().Invoke("social", funcName, parameters);
}

void InvokeChatRoom(std::string_view funcName, std::string_view roomId) {
    Debugger::Log("{0}:{1}", funcName, roomId);
    Nexora::getInstance().Invoke("social", funcName, Json::Object{{"room_id", roomId}});
}

}  // namespace

void NexoraManager::DeleteAllLocalNotifcation() const {
    Nexora::getInstance().Invoke("mobpushsdk", "deleteAllLocalNotifications");
}

void NexoraManager::DeleteLocalNotifcation(std::string_view identifier) const {
    Log::Info(Concat("DeleteLocalNotifcation:", identifier));
    Nexora::getInstance().Invoke("mobpushsdk", "deleteLocalNotification", Json::Object{{"identifier", identifier}});
}

void NexoraManager::AddLocalNotifcationEveryDay(std::string_view identifier, std::string_view title,
                                                std::string_view body, int minutes) const {
    const std::string fireDate = ToText(FireDate(DateTime::Now(), minutes));
    Debugger::Log("AddLocalNotifcationEveryDay:" + fireDate);
    AddNotification(identifier, title, body, fireDate);
}

void NexoraManager::AddLocalNotifcationDayOfWeek(std::string_view identifier, std::string_view title,
                                                 std::string_view body, int dayOfWeek, int minutes) const {
    const DateTime today = DateTime::Now();
    // Steps back to day 0 of the current week and then forward. On day 3, a dayOfWeek of 5 gives
    // two days ahead, and 1 gives two days back, as the week is never changed.
    const int64_t fireDate = FireDate(today.AddDays(-today.DayOfWeek()).AddDays(dayOfWeek), minutes);
    AddNotification(identifier, title, body, fireDate);
    Debugger::Log(Concat("AddLocalNotifcationDayOfWeek", fireDate));
}

void NexoraManager::AddLocalNotifcationDayOfMonth(std::string_view identifier, std::string_view title,
                                                  std::string_view body, int dayOfMonth, int minutes) const {
    const DateTime today = DateTime::Now();
    // Going back by today's number lands on the last day of the previous month, so that adding 1
    // gives the first of this one. On the 20th, 25 gives five days ahead; 31 in a month of 30 days
    // runs over into the next month.
    AddNotification(identifier, title, body, FireDate(today.AddDays(-today.Day()).AddDays(dayOfMonth), minutes));
}

void NexoraManager::LocalNotifcation(int time) const {
    // Clears every local notification, including those that the scripts have added.
    DeleteAllLocalNotifcation();
    // Starts from UTC, as a delay in seconds needs no local day.
    const int64_t fireDate = DateTime::UtcNow().AddSeconds(time).UnixMilliseconds();
    AddNotification("1", "测试本地推送", "到点去拿奶茶了，速度", fireDate);
    Debugger::LogError(Concat("LocalNotifcation:", fireDate));
}

void NexoraManager::OpenH5View(const LuaTable& tab, std::string_view url) const {
    Json view = Json::Object{{"h5url", url}};
    // Without a table the page gets its address alone, with no role and no toolbar setting.
    if (tab) {
        ScriptFields(tab).CopyTo(view, {"ticket", "gameId", "opId", "vip_grade", "server_id", "server_name", "role_id",
                                        "role_name", "level"});
        // The value is JSON text inside a string, not a nested object.
        view.Set("extend", R"({"showToolbar":1})");
    }
    Nexora::getInstance().Invoke("h5sdk", "openH5View", view);
    if (IsMusicSwitchedOn()) {
        // The hook may be unset, and calling it then would fail. Nothing here turns the music on
        // again.
        if (PlatformHooks::SetMusicEnabled) {
            PlatformHooks::SetMusicEnabled(false);
        }
    }
}

void NexoraManager::OpenGameFloatWindow(int x, int y) const {
    AppActivity::OpenGameFloatWindow(x, y);
}

void NexoraManager::CloseGameFloatWindow() const {
    AppActivity::CloseGameFloatWindow();
}

void NexoraManager::Share(const LuaTable& tab) const {
    const ScriptFields post(tab);
    Json map;
    // Title and content are left out when empty, whereas the images and the platform are always
    // set.
    for (const std::string_view key : {"title", "content"}) {
        if (!post.Text(key).empty()) {
            map.Set(key, post[key]);
        }
    }
    map.Set("images", post.Text("path"));
    map.Set("platform", post["platform"]);
    Nexora::getInstance().Invoke("mobsharesdk", "mobShare", map);
}

void NexoraManager::YMLogin(std::string_view id) const {
    InvokeVoiceChat("YMLogin", Json::Object{{"user_id", id}, {"password", id}, {"token", ""}});
}

void NexoraManager::YMLogout() const {
    InvokeVoiceChat("YMLogout");
}

void NexoraManager::YMJoinChatRoom(std::string_view id) const {
    InvokeChatRoom("YMJoinChatRoom", id);
}

void NexoraManager::YMLeaveChatRoom(std::string_view id) const {
    InvokeChatRoom("YMLeaveChatRoom", id);
}

void NexoraManager::YMStartRecordAudioMessage(std::string_view id, int type) const {
    // The chat type is sent as text, not as a number.
    InvokeVoiceChat("YMStartRecordAudioMessage", Json::Object{{"receiver_id", id}, {"chat_type", ToText(type)}});
}

void NexoraManager::YMStopAndSendAudioMessage() const {
    InvokeVoiceChat("YMStopAndSendAudioMessage", Json::Object{{"attach_msg", ""}});
}

void NexoraManager::YMCancleAudioMessage() const {
    InvokeVoiceChat("YMCancleAudioMessage");
}

void NexoraManager::YMStopPlayAudio() const {
    InvokeVoiceChat("YMStopPlayAudio");
}

void NexoraManager::YMStartPlayAudio(const std::string& messageId) {
    Debugger::Log("YMStartPlayAudio" + messageId);
    // A path remembered in this run wins over the saved one. LocalSave is read in either case,
    // because the fallback is evaluated before GetOr is called.
    const std::string path = ymPathDic.GetOr(messageId, LocalSave::GetString(messageId));
    if (path.empty()) {
        // This call only starts the download; nothing is played by it.
        DownloadVoice(messageId);
    } else {
        Nexora::getInstance().Invoke("social", "YMStartPlayAudio", Json::Object{{"path", path}});
    }
}

void NexoraManager::DownloadVoice(const std::string& messageId) {
    Debugger::Log("YMDownloadAudio" + messageId);
    // A second request while the first is under way is dropped, so one message is not fetched
    // twice at the same time.
    if (std::ranges::count(m_DownloadVoices, messageId) > 0) {
        return;
    }
    // The id comes from another player.
    const std::string folder = Define::InUserData("ymDown");
    const std::string path = Files::JoinOutsideName(folder, Concat("ym_", messageId, ".wav"));
    Files::MakeFolders(folder);
    // Listed only after the path and folder are ready: if either step throws, the id is not left
    // behind to block a later try.
    m_DownloadVoices.push_back(messageId);
    Nexora::getInstance().Invoke("social", "YMDownloadAudio", Json::Object{{"message_id", messageId}, {"path", path}});
}

// Only ends the wait for this id, whatever came of the download; the path is recorded by
// RememberVoice.
void NexoraManager::OnDownloadVoice(const std::string& messageid) {
    Debugger::Log("OnDownloadVoice");
    std::erase(m_DownloadVoices, messageid);
}

// Fills both places that YMStartPlayAudio looks in. The message id itself is the key in LocalSave,
// so it shares the key space with everything else saved there.
void NexoraManager::RememberVoice(const std::string& messageId, const std::string& path) {
    ymPathDic[messageId] = path;
    LocalSave::SetString(messageId, path);
}

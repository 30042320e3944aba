/*
 * Keeps a report in two static maps and, apart from that, posts signed steps over the web. SetKey
 * writes one field of GameLog, and lays out the whole field list first if the map is empty.
 * SetStep stores a step there with its type and time, then rebuilds GameLog1 from the joined
 * values. SendGE reads neither map: it signs the step with the device's id and model and posts
 * that form.
 */
#include "core/startup/GameEvent.h"

#include "core/Debugger.h"
#include "engine/base/DateTime.h"
#include "engine/base/Md5.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/device/SystemInfo.h"
#include "engine/math/Random.h"
#include "engine/web/WebRequest.h"

using namespace engine;

namespace {

constexpr int kAttempts = 3;
// The numbers carry on from the 28 named fields below: reserved_29 to reserved_50 are 22 more,
// which makes 50 in all.
constexpr int kFirstReserved = 29;
constexpr int kLastReserved = 50;

constexpr const char* kNamedFields[] = {
    "game_id",    "server_id", "operator_id",     "channel_id", "ad_info",   "phone_type", "os_system",
    "resolution", "net_type",  "client_ip",       "account",    "user_id",   "reg_time",   "paid_user",
    "vip",        "role_guid", "role_name",       "class",      "gender",    "level",      "gm_level",
    "gold",       "diamond",   "binding_diamond", "guild_id",   "timestamp", "summary",    "step"};

std::string GameId() {
    return Settings::GetString("gameEvent.gameId", "1");
}

std::string Md5key() {
    return Settings::GetString("gameEvent.md5Key", "Qw7mZp2Lk9Xr4Tn8Bv3Hc6Jd5Fs1Gy0A");
}

std::string ReceiverUrl() {
    const auto nonce = [] { return Random::Range(1'000'000, 8'000'000); };
    return Concat(Settings::GetString("gameEvent.url", "http://127.0.0.1:8081/event"), "?p=", nonce(), nonce());
}

WebForm SignedForm(std::string_view step) {
    const std::string& id = GameEvent::Instance().DeviceID();
    const std::string& model = GameEvent::Instance().DeviceModel();
    WebForm form;
    form.AddField("device_id", id);
    form.AddField("device_model", model);
    form.AddField("operation", step);
    // The signed text repeats the three fields above in the same order, with the key straight
    // after the step. A field added to the signature changes both places.
    form.AddField("sign", Md5::Hex(Concat("device_id=", id, "&device_model=", model, "&operation=", step, Md5key())));
    return form;
}

RoutineHandle StartSendGE(GameEvent&, std::string step) {
    return StartDetachedRoutine(GameEvent::SendGE(std::move(step)));
}

}  // namespace

GameEvent& GameEvent::Instance() {
    static GameEvent SInstance;
    return SInstance;
}

void GameEvent::InitLogDic() {
    GameLog.clear();
    // Indexing creates each field without a value, so LogString still writes its "|" and the
    // report keeps one place per field.
    for (const char* field : kNamedFields) {
        GameLog[field];
    }
    for (int number = kFirstReserved; number <= kLastReserved; ++number) {
        GameLog[Concat("reserved_", number)];
    }
    GameLog["game_id"] = GameId();
}

void GameEvent::SetKey(const std::string& key, std::string_view value) {
    if (GameLog.empty()) {
        InitLogDic();
    }
    GameLog[key] = value;
}

// The three fields have to be set before the join: GameLog1 holds a finished text, which does not
// follow later changes to GameLog.
void GameEvent::SetStep(std::string_view step, int logType) {
    SetKey("step", Text::Replace(Text::Replace(step, "\n", ","), "\t", ","));
    SetKey("reserved_30", ToText(logType));
    SetKey("timestamp", ToText(DateTime::UtcNow().UnixSeconds()));

    std::string message = LogString(GameLog);
    // LogString puts "|" after the last value too, and this takes it off. The text has at least
    // that one character, since SetKey has filled GameLog by now.
    message.pop_back();
    GameLog1.clear();
    GameLog1["action"] = "nexora_report";
    GameLog1["msg"] = std::move(message);
    GameLog1["game_id"] = GameId();
    GameLog1["studio"] = "pell";
}

// Refreshes the two maps and posts nothing. KVconfig calls it while handling an exception, so one
// thrown by SetStep ends here in the error log.
void GameEvent::SendGameEvent(std::string_view step, int logType) {
    try {
        SetStep(step, logType);
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
    }
}

std::string GameEvent::LogString(const Fields& log) const {
    std::string text;
    for (const auto& [key, value] : log) {
        text.append(value).push_back('|');
    }
    return text;
}

Routine GameEvent::SendGE(std::string step) {
    const std::string url = ReceiverUrl();
    Debugger::Log("SendGameEvent url :    " + url);
    Debugger::Log("SendGameEvent step :    " + step);
    const WebForm form = SignedForm(step);

    std::shared_ptr<WebRequest> request;
    // Only a request with an error is repeated, with the same url and form. Any answer ends the
    // routine, and one other than "0" is logged but not sent again.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        request = WebRequest::Post(url, form);
        co_await request->Send();
        if (!request->HasError()) {
            if (request->GetText() != "0") {
                Debugger::Log("SendGameEvent Failure code is : " + request->GetText());
            }
            co_return;
        }
        Debugger::Log("error " + request->ErrorText());
    }
    // Reads the last request of the loop, so kAttempts must stay at 1 or more.
    Debugger::Log("SendGameEvent Failure" + request->ErrorText());
}

const std::string& GameEvent::DeviceModel() {
    if (m_DeviceModel.empty()) {
        m_DeviceModel = SystemInfo::DeviceModel();
    }
    return m_DeviceModel;
}

const std::string& GameEvent::DeviceID() {
    if (m_DeviceID.empty()) {
        m_DeviceID = SystemInfo::DeviceUniqueIdentifier();
    }
    return m_DeviceID;
}

void GameEvent::Describe(ClassBuilder<GameEvent>& type) {
    type.Property("Instance", &Instance, Scripted)
        .Property("DeviceModel", &GameEvent::DeviceModel, Scripted)
        .Property("DeviceID", &GameEvent::DeviceID, Scripted)
        .Field("GameLog", &GameLog, Scripted)
        .Field("GameLog1", &GameLog1, Scripted)
        .Method("SetKey", &GameEvent::SetKey, Scripted)
        .Method("SendGameEvent", &GameEvent::SendGameEvent, Scripted)
        .Method("SetStep", &GameEvent::SetStep, Scripted)
        .Method("SendGENexoraStepBA", &GameEvent::SetStep, Scripted)
        .Method("SendGENexoraStep", &GameEvent::SendGENexoraStep, Scripted)
        .Method("InitLogDic", &GameEvent::InitLogDic, Scripted)
        .Method("LogString", &GameEvent::LogString, Scripted)
        .Extension("SendGE", &StartSendGE, Scripted);
}

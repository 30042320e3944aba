/*
 * Turns client events into statistics reports, funnel steps and a progress number for the player.
 * Report is the way in: it maps the event id, sends the funnel step, advances the counters, builds
 * the details and hands the result to Deliver. The progress is a pair, reportUpValue for the step
 * and reportDownValue for the events within it, stored per role once EnterGame has set the keys.
 * Reports go out at once during start-up and through m_queuedReports afterwards. The update
 * methods at the end turn a download's fraction into one event for each tenth.
 */
#include <algorithm>
#include <limits>

#include "core/Debugger.h"
#include "core/GameState.h"
#include "core/startup/KVconfig.h"
#include "engine/base/DateTime.h"
#include "engine/base/Text.h"
#include "engine/device/Preferences.h"
#include "engine/math/Mathf.h"
#include "platform/AppActivity.h"
#include "platform/NexoraManager.h"
#include "platform/common/Fields.h"
#include "platform/facade/ReportQueue.h"
#include "platform/publishing/Nexora.h"

using namespace BraskClient;
using namespace engine;
using NexoraV4::Nexora;

namespace {

/// Start-up's events lie below it, and those of the game from it on.
constexpr int kFirstGameEvent = static_cast<int>(ReportEvent::FinishTask);
/// An event's funnel step is the string table's entry at its id plus this.
constexpr int kFunnelTextBase = 100'000;
// A download is reported in tenths, and the ids of those events must follow OnUpdateDownload0
// without a gap.
constexpr int kUpdateSteps = 10;

bool VersionSendsErrorRecords() {
    const std::string& type = GameState::CurVersionType;
    return type.empty() || type.starts_with("s0") || type.starts_with("sn");
}

/// The statistics service's own number for the kind of event.
std::string_view CategoryOf(ReportEvent event, std::string_view description) {
    switch (event) {
        case ReportEvent::FinishTask:
            return "1";
        case ReportEvent::ErrorRecord:
            return "2";
        case ReportEvent::FinishGuide:
            return "4";
        case ReportEvent::FinishTimeline:
            return "5";
        case ReportEvent::Behavior:
            // Searches the whole description, including the text the caller added, so a behaviour
            // counts as a button click only if that phrase is in it.
            return Text::Contains(description, "按钮点击") ? "7" : "6";
        default:
            return "";
    }
}

/// A role that cannot be read whole adds what came before the fault.
void AddRole(Json& details, const ScriptFields& role) {
    constexpr std::pair<std::string_view, std::string_view> kCopied[] = {
        {"server_id", "serverId"}, {"role_id", "roleId"},        {"role_name", "roleName"},
        {"level", "roleLevel"},    {"vip_level", "vip"},         {"role_register_time", "roleCreateTime"},
        {"role_power", "power"},   {"role_union_id", "partyid"},
    };
    try {
        // The order matters on a fault: if the level cannot be read, the server, role id and role
        // name are already in the details and stay there.
        for (const auto& [name, key] : kCopied) {
            details.Set(name, role[key]);
        }
        details.Set("role_paid", role.Integer("balance") > 0 ? 1 : 0);
    } catch (const std::exception& error) {
        Debugger::LogWarning("A report goes out without all of its role: {0}", error.what());
    }
}

// The keys are empty until a role has entered the game, and progress before that is not stored.
void StoreProgress(const std::string& key, int value) {
    if (!key.empty()) {
        Preferences::SetInt(key, value);
    }
}

/// Scripts may set the counters to anything.
int Next(int counter) {
    // Stays at the largest int, as adding one to it would overflow.
    return counter == std::numeric_limits<int>::max() ? counter : counter + 1;
}

// Flattens a JSON object into one line for the log. Nested objects lose their name: a depth of 2
// and an extra holding account "a" give "depth=2;" and "ExtraBegin: account=a;ExtraEnd; ". The
// argument must be an object.
std::string ListMembers(const Json& map) {
    std::string text;
    for (const auto& [name, value] : map.AsObject()) {
        text += value.IsObject() ? Concat("ExtraBegin: ", ListMembers(value), "ExtraEnd; ")
                                 : Format("{0}={1};", name, TextOf(value));
    }
    return text;
}

}  // namespace

void NexoraManager::Report(ReportEvent eventType, const LuaTable& tab, std::string_view eventDesc,
                           std::string_view extra4) {
    Report(static_cast<int>(eventType), tab, eventDesc, extra4);
}

void NexoraManager::Report(int eventType, const LuaTable& tab, std::string_view eventDesc, std::string_view extra4) {
    // An event without a placeholder entry keeps its own id. Everything below works with the
    // mapped id, so the lists and comparisons must hold mapped ids too.
    const int eventId = mLuaPlaceholderReportEventIds.GetOr(eventType, eventType);
    // Returns before the funnel and the counters, so a suppressed event leaves no trace in the
    // player's progress.
    if (isVQSDK || (ReportEvent{eventId} == ReportEvent::ErrorRecord && !VersionSendsErrorRecords())) {
        return;
    }
    ReportFunnelStep(eventId);
    // Must come before ReportDetails, which puts the advanced counters into extra_1.
    UpdateReportValue(eventId);

    const std::string description = DescribeEvent(eventId, eventDesc);
    Json details = ReportDetails(eventId, description, extra4);
    if (tab) {
        AddRole(details, ScriptFields(tab));
    }
    m_reportList.insert(eventId);
    Deliver(eventId, Json::Object{
                         {"event_id", eventId},
                         {"event_label", "Nexora_ClientReport"},
                         {"desc", description},
                         {"stack", ""},
                         {"extra", std::move(details)},
                     });
}

// Looks an event's own text up once and keeps it in reportEventDesc; an event without one is kept
// as empty text. The caller's addition is joined on afterwards and never stored, so it cannot leak
// into the next report.
std::string NexoraManager::DescribeEvent(int eventId, std::string_view eventDesc) {
    const auto [entry, isNew] = reportEventDesc.try_emplace(eventId);
    if (isNew) {
        entry->second = ReportEvents::DescriptionOf(ReportEvent{eventId}).value_or("");
    }
    return Concat(entry->second, eventDesc);
}

Json NexoraManager::ReportDetails(int eventId, const std::string& description, std::string_view extra4) const {
    const ReportEvent event{eventId};
    // Widened to 64 bits, since the products below may not fit an int.
    const int64_t multiple = reportMultiple;
    // Packs both counters into one number that grows with the progress. With a multiple of 100,
    // step 120 and 7 events within it give 12007. An event on the exempt list is placed by its own
    // id instead, so id 130 gives 13000.
    const int64_t progress =
        notUpValueReportEvent.contains(eventId) ? eventId * multiple : reportUpValue * multiple + reportDownValue;
    return Json::Object{
        {"eventname", "clientreport"},
        {"channel_id", ""},
        {"client_ip", IP},
        {"opid", m_opid},
        {"opgameid", m_opgameid},
        {"server_type", 1},
        {"account", userid},
        {"account_register_time", ""},
        {"account_first_ingame_time", ""},
        {"role_type", ""},
        {"ad_user", ""},
        {"extra_event_id", ""},
        {"loading_step", ""},
        {"is_key_loading_step", ""},
        {"extra_1", event == ReportEvent::Behavior ? "" : ToText(progress)},
        {"extra_2", description},
        {"extra_3", CategoryOf(event, description)},
        {"extra_4", extra4},
        {"extra_5", DateTime::Now().Format("yyyy-MM-dd HH:mm:ss")},
        {"extra_6", GameState::CurVersionType},
        {"extra_7", GameState::IsFirstLoadGame ? "1" : "0"},
    };
}

void NexoraManager::Deliver(int eventId, Json report) {
    // Once IsImmediate is false it stays so here, as this return skips the line that sets it. The
    // event that opens the role screen is itself still sent at once.
    if (!IsImmediate) {
        m_queuedReports->Add(std::move(report));
        return;
    }
    Nexora::getInstance().Invoke("stats", "reportCustomData", report);
    // Start-up is over at the role screen; until then the player may leave before a batch has gathered.
    IsImmediate = ReportEvent{eventId} != ReportEvent::OpenCreateOrChooseRole;
}

void NexoraManager::SendReportStart() {
    m_queuedReports->Start();
}

void NexoraManager::AddPlaceholderReportEventIds(int eventType, int newId) {
    mLuaPlaceholderReportEventIds.emplace(eventType, newId);
}

void NexoraManager::AddPlaceholderReportEventIds(ReportEvent eventType, int newId) {
    AddPlaceholderReportEventIds(static_cast<int>(eventType), newId);
}

// Takes ids separated by commas and skips what is not a number: "12,x,15" adds 12 and 15.
void NexoraManager::AddNotUpValueReportEvent(std::string_view ids) {
    for (const std::string& part : Text::Split(ids, ',')) {
        if (const std::optional<int> id = Text::TryParse<int>(part)) {
            notUpValueReportEvent.insert(*id);
        }
    }
}

// Moves the counters on for one event, then stores them and passes them to the app. Exempt events
// leave them untouched.
void NexoraManager::UpdateReportValue(int eventId) {
    if (notUpValueReportEvent.contains(eventId)) {
        return;
    }
    AdvanceReportValue(eventId);
    // The lower counter must stay below the multiple, or the packed number would run into the next
    // step. With a multiple of 100 it stops at 99; a multiple of 0 or less holds it at 0.
    if (reportDownValue >= reportMultiple) {
        reportDownValue = std::max(reportMultiple, 1) - 1;
    }
    StoreProgress(m_downKey, reportDownValue);
    try {
        AppActivity::SetReportValue(reportUpValue, reportDownValue, reportMultiple);
    } catch (const std::exception& error) {
        // No error line, as that would be reported in turn.
        Debugger::LogWarning("setReportValue:{0}", error.what());
    }
}

// A start-up event with a new id becomes the step itself: at step 3, event 5 gives step 5 with 0
// events, and a second event 5 gives 5 with 1. The first game event after start-up enters the
// game, unless it is an error record, which is only counted. Within the game a finished task opens
// the next step, and other events count within the current one.
void NexoraManager::AdvanceReportValue(int eventId) {
    const ReportEvent event{eventId};
    const bool isStartUp = eventId < kFirstGameEvent;
    if (isStartUp && eventId != reportUpValue) {
        reportUpValue = eventId;
        reportDownValue = 0;
    } else if (!isStartUp && event != ReportEvent::ErrorRecord && reportUpValue < kFirstGameEvent) {
        AdvanceIntoGame();
    } else if (event == ReportEvent::FinishTask) {
        BeginGameStep(Next(reportUpValue));
    } else {
        reportDownValue = Next(reportDownValue);
    }
}

void NexoraManager::AdvanceIntoGame() {
    // A role without stored progress begins at the first game step; one with it goes on from its
    // stored pair.
    if (m_upKey.empty() || !Preferences::HasKey(m_upKey)) {
        BeginGameStep(kFirstGameEvent);
        return;
    }
    reportUpValue = Preferences::GetInt(m_upKey);
    reportDownValue = Preferences::GetInt(m_downKey);
}

void NexoraManager::BeginGameStep(int step) {
    reportUpValue = step;
    reportDownValue = 0;
    // Only the step is stored here; UpdateReportValue stores the lower counter after each advance.
    StoreProgress(m_upKey, step);
}

// Reads a step from a table text of the form name&depth&description: "login&3&Login page" returns
// "login" with depth 3 and "Login page". In every failing case it returns nothing, with depth 1
// and an empty description.
std::optional<std::string> NexoraManager::GetReportDataFunnelData(int eventId, int& depth, std::string& des) const {
    depth = 1;
    des.clear();
    // Keeps the sum below from overflowing for very large ids.
    if (eventId > std::numeric_limits<int>::max() - kFunnelTextBase) {
        return std::nullopt;
    }
    const std::string entry = KVconfig::GetStrById(eventId + kFunnelTextBase);
    const std::vector<std::string> parts = Text::Split(entry, '&');
    // A step's name must not begin with either word, as such a text is taken for a missing entry.
    if (entry.starts_with("No") || entry.starts_with("Unknown") || parts.size() != 3) {
        return std::nullopt;
    }
    const std::optional<int> parsedDepth = Text::TryParse<int>(parts[1]);
    if (!parsedDepth) {
        Debugger::LogWarning("The funnel step of event {0} has no number for its depth: {1}", eventId, entry);
        return std::nullopt;
    }
    depth = *parsedDepth;
    des = parts[2];
    return parts[0];
}

void NexoraManager::ReportFunnelStep(int eventId) const {
    int depth = 0;
    std::string description;
    const std::optional<std::string> name = GetReportDataFunnelData(eventId, depth, description);
    if (name && !name->empty()) {
        ReportDataFunnel(*name, depth, description);
    }
}

// Goes straight to the SDK even when Deliver is already queueing the reports.
void NexoraManager::ReportDataFunnel(std::string_view funnelEventIdName, int depth, std::string_view desc) const {
    const Json details = Json::Object{
        {"depth", depth},         {"game_version", mHotUpdateVersion},
        {"account", userid},      {"server_id", mServerId},
        {"role_id", mRoleId},     {"cdn_link", mCdnLink},
        {"spare_one", mSpareOne},
    };
    const Json step =
        Json::Object{{"event_id", funnelEventIdName}, {"event_label", "game"}, {"desc", desc}, {"extra", details}};
    Nexora::getInstance().Invoke("stats", "reportDataFunnel", step);
    Debugger::LogForce("ReportDataFunnel: " + ListMembers(step));
}

void NexoraManager::LogReportOrder() const {
    std::string order;
    for (const int eventId : m_reportList) {
        order += Concat(eventId, " | ");
    }
    Debugger::LogError(order);
}

void NexoraManager::BeginReportUpdateProcess() {
    mbBeginReportUpdateProcess = true;
    mCurReportUpdateProcess = 0;
    Report(ReportEvent::OnUpdateDownload0);
}

// Reports each tenth passed since the last call. From 0, a process of 0.35 reports the events 1, 2
// and 3 after OnUpdateDownload0 and stops at the mark 0.4; a later 0.5 goes on with 4 and 5.
void NexoraManager::ReportUpdateProcess(float process) {
    constexpr float kStep = 1.0f / kUpdateSteps;
    const float start = mCurReportUpdateProcess;
    // Ends at the whole, so that a progress beyond 1 cannot report tenths past the last one as other events.
    for (int step = 1; mbBeginReportUpdateProcess && mCurReportUpdateProcess < 1; ++step) {
        // Counted from the start rather than added up mark by mark, so that rounding errors do not
        // pile up.
        const float mark = start + static_cast<float>(step) * kStep;
        // Written as a negation so that a process that is not a number also ends the loop.
        if (!(mark <= process)) {
            return;
        }
        mCurReportUpdateProcess = mark;
        // Rounded, because a mark times ten may lie a little beside the whole number.
        Report(static_cast<int>(ReportEvent::OnUpdateDownload0) + Mathf::RoundToInt(mark * kUpdateSteps));
    }
}

// Closes the update whatever tenth it had reached. Tenths not yet reported are left out, and later
// calls of ReportUpdateProcess do nothing until the next begin.
void NexoraManager::EndReportUpdateProcess() {
    mbBeginReportUpdateProcess = false;
    mCurReportUpdateProcess = 1;
    Report(ReportEvent::OnUpdateDownload100);
    Report(ReportEvent::OnUpdateFinish);
}

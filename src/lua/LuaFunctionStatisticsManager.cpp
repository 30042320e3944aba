/*
 * Counts and times calls by key and reports the keys with the highest figures. OnCallBegin() puts
 * the key's item on m_running and starts the watch; OnCallEnd() stops it and credits the last item
 * there, so begins and ends must come in pairs. The three Top methods differ in the figure they
 * hand to Report(), which sorts the items, cuts the list and writes it to the log or to a CSV
 * file.
 */
#include "lua/LuaFunctionStatisticsManager.h"

#include <algorithm>
#include <span>

#include "core/Define.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace LuaStatistics {

using namespace engine;

namespace {

using Item = LuaFunctionStatisticItem;

constexpr size_t kLongestCallsKept = 5;
constexpr size_t kExpectedKeys = 10'000;
// Added to the number asked for: a top 10 has up to 12 rows.
constexpr int64_t kExtraRows = 2;

void WriteLogReport(std::span<Item* const> rows) {
    std::string text;
    for (const Item* item : rows) {
        // An item has no calls yet while its first one runs, as the one that asks for this report may.
        const auto longest =
            item->maximumTime.empty() ? LuaFunctionStatisticItemMaximumTime() : item->maximumTime.front();
        text += Format("TotalTime:{2:N6}\tTime:{3:N6}\tAverageTime:{4:N6}\tNum:{1}\t{0}\t{5}\r\n", item->name,
                       item->num, item->totalTime, longest.time, item->totalTime / item->num, longest.note);
    }
    Log::Info(text);
}

void WriteCsvReport(std::span<Item* const> rows) {
    std::string text = "TotalTime,Time,AverageTime,Num,className\r\n";
    for (const Item* item : rows) {
        std::string longest;
        for (const LuaFunctionStatisticItemMaximumTime& call : item->maximumTime) {
            longest += Concat(call.time, ",", call.note, "|");
        }
        // The longest calls hold commas, as in 9,|7,| for two calls without notes, so quotes keep
        // them in one column.
        text += Format("{0},\"{1}\",{2},{3},{4}\r\n", item->totalTime, longest, item->totalTime / item->num, item->num,
                       item->name);
    }
    const std::string path = Concat(BraskClient::Define::UserDataPath(), "/Android-Lua调用Vesk监测报告-",
                                    DateTime::Now().Format("yyyy-MM-dd_HH-mm-ss"), ".csv");
    Files::Replace(path, text);
    Log::Info(path);
}

}  // namespace

void LuaFunctionStatisticItem::AddNum(double time, std::string callNote) {
    ++num;
    totalTime += time;
    // The list runs from longest to shortest. With 9, 7, 7, 4, 2 kept, a new 7 goes in before the
    // 4 and the 2 drops out; a new 1 lands at the end and is cut straight away.
    const auto firstShorter =
        std::find_if(maximumTime.begin(), maximumTime.end(), [time](const auto& call) { return call.time < time; });
    maximumTime.insert(firstShorter, {time, std::move(callNote)});
    maximumTime.resize(std::min(maximumTime.size(), kLongestCallsKept));
}

LuaFunctionStatisticsManager::LuaFunctionStatisticsManager() {
    list.reserve(kExpectedKeys);
}

LuaFunctionStatisticsManager& LuaFunctionStatisticsManager::instance() {
    static LuaFunctionStatisticsManager manager;
    return manager;
}

LuaFunctionStatisticItem& LuaFunctionStatisticsManager::GetItem(const std::string& name) {
    const auto [entry, isNew] = list.try_emplace(name);
    if (isNew) {
        entry->second.name = name;
    }
    return entry->second;
}

double LuaFunctionStatisticsManager::EndTime() {
    watch.Stop();
    return watch.Milliseconds();
}

void LuaFunctionStatisticsManager::OnCallBegin(const std::string& key) {
    // The pointer is held during the call, so items must stay in place when a nested call adds
    // keys to the list.
    m_running.push_back(&GetItem(key));
    StartTime();
}

void LuaFunctionStatisticsManager::OnCallEnd(const std::string& /*key*/) {
    m_running.back()->AddNum(EndTime(), "");
    m_running.pop_back();
}

void LuaFunctionStatisticsManager::NumberTop(int num, bool isLog) {
    Report([](const Item& item) { return static_cast<double>(item.num); }, num, isLog);
}

void LuaFunctionStatisticsManager::TotalTimeTop(int num, bool isLog) {
    Report([](const Item& item) { return item.totalTime; }, num, isLog);
}

void LuaFunctionStatisticsManager::MaximumTimeTop(int num, bool isLog) {
    // The -1 puts an item without finished calls behind one whose longest call took 0.
    Report([](const Item& item) { return item.maximumTime.empty() ? -1 : item.maximumTime.front().time; }, num, isLog);
}

void LuaFunctionStatisticsManager::Report(double (*sortKey)(const Item&), int num, bool isLog) {
    std::vector<Item*> rows;
    for (auto& [key, item] : list) {
        rows.push_back(&item);
    }
    std::sort(rows.begin(), rows.end(), [sortKey](const Item* left, const Item* right) {
        // Equal figures fall back on the name, so ties come out in a fixed order.
        return sortKey(*left) != sortKey(*right) ? sortKey(*left) > sortKey(*right) : left->name < right->name;
    });
    // The sum is 64-bit, so a huge num can't overflow; a num of -2 or less gives no rows.
    rows.resize(static_cast<size_t>(std::clamp<int64_t>(num + kExtraRows, 0, std::ssize(rows))));
    for (Item* item : rows) {
        // Both reports divide by num, which is still 0 while a key's first call runs.
        item->num = std::max(item->num, 1);
    }
    (isLog ? WriteLogReport : WriteCsvReport)(rows);
}

}  // namespace LuaStatistics

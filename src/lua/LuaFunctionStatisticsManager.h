#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Stopwatch.h"
#include "engine/script/LuaCallObserver.h"

namespace LuaStatistics {

struct LuaFunctionStatisticItemMaximumTime {
    double time = 0;
    std::string note;
};

/// The figures of one bound member. Times are milliseconds.
struct LuaFunctionStatisticItem {
    std::string name;
    int num = 0;
    double totalTime = 0;
    std::vector<LuaFunctionStatisticItemMaximumTime> maximumTime;  ///< The five longest calls, longest first.
    std::vector<std::string> note;                                 ///< Reserved.

    void AddNum(double time, std::string callNote);
};

/// Counts and times the calls from Lua into the client while it is open. The figures are never cleared.
class LuaFunctionStatisticsManager final : private engine::LuaCallObserver {
public:
    static LuaFunctionStatisticsManager& instance();

    bool isOpen() const { return Installed() == this; }
    void SetOpen(bool open) { Install(open ? this : nullptr); }

    LuaFunctionStatisticItem& GetItem(const std::string& name);

    /// All calls share one stopwatch, so one that runs another counts only from the start of that.
    void StartTime() { watch.Restart(); }
    double EndTime();

    /// Each reports the first `num` + 2 items: to the engine's log, or as a CSV file in the persistent folder.
    void NumberTop(int num, bool isLog);
    void TotalTimeTop(int num, bool isLog);
    void MaximumTimeTop(int num, bool isLog);

private:
    LuaFunctionStatisticsManager();

    void OnCallBegin(const std::string& key) override;
    void OnCallEnd(const std::string& key) override;
    void Report(double (*sortKey)(const LuaFunctionStatisticItem&), int num, bool isLog);

    std::unordered_map<std::string, LuaFunctionStatisticItem> list;
    engine::Stopwatch watch;
    std::vector<LuaFunctionStatisticItem*> m_running;  ///< Of the calls in progress, the innermost last.
};

}  // namespace LuaStatistics

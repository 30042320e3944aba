/*
 * Compares logging a line through Debugger with formatting it and writing it straight to a file.
 * Both sides go through TimeBursts, which times bursts of 48 lines and reports the seconds itself.
 */
#include <fmt/core.h>

#include <cstdio>
#include <mutex>

#include "benchmarks/support/Comparison.h"
#include "core/Debugger.h"
#include "core/log/WriterLog.h"
#include "engine/base/DateTime.h"
#include "engine/base/Stopwatch.h"
#include "tests/engine/device/support/TestApplication.h"

namespace {

using namespace engine;

constexpr int kBurst = 48;  // Fewer than the ring holds.
constexpr std::string_view kText = "Loaded the bundle characters/hero.ab in 12 ms";

const test::TestApplication& Folders() {
    static const test::TestApplication application;
    return application;
}

template <class Write>
void TimeBursts(benchmark::State& state, Write write) {
    state.counters["lines"] = kBurst;
    for (auto _ : state) {
        const Stopwatch watch;
        for (int line = 0; line < kBurst; ++line) {
            write();
        }
        state.SetIterationTime(watch.Seconds());
        // Comes after the time is taken, so emptying the log is not counted and the next burst
        // does not find the last one's lines waiting.
        WriterLog::Flush();
    }
}

void LogThroughRing(benchmark::State& state) {
    // Called only to have the application made before the first line is logged.
    Folders();
    TimeBursts(state, [] { Debugger::Log(kText); });
}

void LogDirectly(benchmark::State& state) {
    std::FILE* file = std::fopen((Folders().persistent / "plain.txt").c_str(), "w");
    std::mutex mutex;
    TimeBursts(state, [&] {
        const DateTime now = DateTime::Now();
        const std::string line =
            fmt::format("Log\t{}:{}:{}.{}: {}\n", now.Hour(), now.Minute(), now.Second(), now.Millisecond(), kText);
        const std::lock_guard lock(mutex);
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
    });
    std::fclose(file);
}

// The clock has to be manual, as TimeBursts reports through SetIterationTime.
const bench::Comparison kLog("core/log", 0.7, LogThroughRing, LogDirectly, bench::Clock::Manual);

}  // namespace

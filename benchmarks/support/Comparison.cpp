/*
 * Runs one registered comparison per process and prints a line with both times, their ratio, the
 * limit and the counters of our side. Comparison objects at namespace scope fill a shared list
 * before main starts, and main picks the entry named by its first argument. Compare then measures
 * the two sides in turn through the benchmark library, with a Fastest reporter for each that keeps
 * its best time over all rounds.
 */
#include "benchmarks/support/Comparison.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/LinkedTypes.h"

namespace bench {
namespace {

struct Entry {
    std::string name;
    double limit;
    Side ours;
    Side baseline;
    Clock clock;
};

// A function static, so it exists as soon as the first Comparison is constructed, whatever order
// the translation units are initialized in.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

/// Keeps the fastest run, which is the one that other work on the machine disturbed least.
class Fastest : public benchmark::BenchmarkReporter {
public:
    explicit Fastest(Clock clock) : m_clock(clock) {}

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                // A failed run adds no time. The text kept here is what makes Compare stop.
                error = run.error_message;
                continue;
            }
            // The library reports manual time in the real-time field. Both fields are sums over
            // the run, so 0.25 s in 500 iterations gives 0.5 ms.
            const double total = m_clock == Clock::Manual ? run.real_accumulated_time : run.cpu_accumulated_time;
            seconds = std::min(seconds, total / static_cast<double>(run.iterations));
            // These come from the latest good run, which need not be the fastest.
            counters = run.counters;
        }
    }

    double seconds = std::numeric_limits<double>::infinity();
    benchmark::UserCounters counters;
    std::string error;

private:
    Clock m_clock;
};

/// A side that throws, in its loop or in a static that it sets up first, fails its run with the error's text.
void RunSide(benchmark::State& state, Side side) {
    try {
        side(state);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void Measure(Side side, Clock clock, bool quick, Fastest& result) {
    auto* run = benchmark::RegisterBenchmark("side", RunSide, side);
    if (clock == Clock::Process) {
        run->MeasureProcessCPUTime();
    } else if (clock == Clock::Manual) {
        run->UseManualTime();
    }
    if (quick) {
        run->Iterations(1);
    } else {
        run->MinTime(0.25);
    }
    benchmark::RunSpecifiedBenchmarks(&result);
    // Without this, the next call would run this side again along with its own.
    benchmark::ClearRegisteredBenchmarks();
}

// Picks the unit by size: 0.002 gives "2.00 ms" and 0.0005 gives "500.00 us". Milliseconds are the
// largest unit, so 2 seconds read "2000.00 ms".
std::string FormatTime(double seconds) {
    if (seconds >= 1e-3) {
        return fmt::format("{:.2f} ms", seconds * 1e3);
    }
    return seconds >= 1e-6 ? fmt::format("{:.2f} us", seconds * 1e6) : fmt::format("{:.2f} ns", seconds * 1e9);
}

int Compare(const Entry& entry) {
    // The variable counts as set whatever its value, even an empty one.
    const bool quick = std::getenv("BRASK_BENCH_ONCE") != nullptr;
    Fastest ours(entry.clock);
    Fastest baseline(entry.clock);
    // The sides alternate, so a slow spell of the machine is less likely to hit only one of them.
    // The first error ends the rounds.
    for (int round = 0; round < (quick ? 1 : 3) && ours.error.empty() && baseline.error.empty(); ++round) {
        Measure(entry.ours, entry.clock, quick, ours);
        if (ours.error.empty()) {
            Measure(entry.baseline, entry.clock, quick, baseline);
        }
    }
    if (!ours.error.empty() || !baseline.error.empty()) {
        // At most one of the two errors has text, because the baseline is not run once our side
        // has failed.
        fmt::print(stderr, "{} failed: {}{}\n", entry.name, ours.error, baseline.error);
        return EXIT_FAILURE;
    }
    // The limit is only printed. The exit code tells whether the sides ran, not whether the ratio
    // keeps within the limit.
    fmt::print("{:<20}  {:>10}  {:>10}  {:>6.2f}  {:>5}", entry.name, FormatTime(ours.seconds),
               FormatTime(baseline.seconds), ours.seconds / baseline.seconds, entry.limit);
    for (const auto& [name, counter] : ours.counters) {
        fmt::print("  {}={:.4g}", name, counter.value);
    }
    fmt::print("\n");
    return EXIT_SUCCESS;
}

}  // namespace

Comparison::Comparison(std::string_view name, double limit, Side ours, Side baseline, Clock clock) {
    Entries().push_back({std::string(name), limit, ours, baseline, clock});
}

}  // namespace bench

/// Runs the comparison named on the command line. Without a name, lists them.
int main(int argc, char** argv) {
    for (const bench::Entry& entry : bench::Entries()) {
        if (argc < 2) {
            fmt::print("{}\n", entry.name);
        } else if (entry.name == argv[1]) {
            brask::RegisterLinkedTypes();
            return bench::Compare(entry);
        }
    }
    if (argc >= 2) {
        fmt::print(stderr, "There is no benchmark {} in this program.\n", argv[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

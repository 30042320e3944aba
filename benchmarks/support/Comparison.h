#pragma once

#include <benchmark/benchmark.h>

#include <string_view>

namespace bench {

using Side = void (*)(benchmark::State& state);

enum class Clock {
    Thread,   ///< CPU time of the benchmark's own thread.
    Process,  ///< CPU time of all threads.
    Manual,   ///< What the benchmark passes to `State::SetIterationTime`.
};

/// Times our code against a baseline that does the same work in each iteration. Define one at namespace scope.
/// Each comparison runs in a process of its own. Counters that `ours` sets are printed after the limit.
struct Comparison {
    Comparison(std::string_view name, double limit, Side ours, Side baseline, Clock clock = Clock::Thread);
};

}  // namespace bench

// game/fight: the hero in the yard among 200 players, twenty of whom fight in a ring, casting skills with effects,
// hit numbers and sounds; against the same 200 players without the fight. Both time the main thread outside the GL
// driver, as game/frame does.

#include <vector>

#include "benchmarks/boot/RunningClient.h"
#include "benchmarks/support/Comparison.h"

namespace {

using namespace bench;

constexpr int kPlayers = 200;

YardRun Fight(bool fights) {
    return {.players = kPlayers,
            .scenario = "benchmarks/boot/GameFight.lua",
            .environment = {{"BRASK_BENCH_FIGHT", fights ? "1" : "0"}},
            .label = fights ? "fight" : "crowd"};
}

void WithFight(benchmark::State& state) {
    static std::vector<FrameFigures> measured;
    ReportYardFrames(state, Fight(true), measured);
}

void WithoutFight(benchmark::State& state) {
    static std::vector<FrameFigures> measured;
    ReportYardFrames(state, Fight(false), measured);
}

const bench::Comparison kFight("game/fight", 1.5, &WithFight, &WithoutFight, bench::Clock::Manual);

}  // namespace

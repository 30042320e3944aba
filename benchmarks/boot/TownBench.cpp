// game/town: the worst frame while the hero runs through the streamed town, its chunks and levels of detail loading
// and unloading about him; against the median frame of the same run. A frame is the main thread's CPU time outside
// the GL driver, as in game/frame: what the main thread spends on its own is what stalls a frame, while a wall clock
// here would mostly time the other work on a shared machine.

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "benchmarks/boot/GlTimer.h"
#include "benchmarks/boot/RunningClient.h"
#include "benchmarks/support/Comparison.h"
#include "engine/base/Error.h"
#include "engine/base/Stopwatch.h"
#include "engine/device/Application.h"
#include "engine/scene/FrameLoop.h"
#include "tests/support/Folders.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using namespace bench;

constexpr size_t kWalks = 3;
constexpr int kMostFrames = 20000;  ///< The run takes some 2,300 frames; one that never ends is an error.

struct WalkFigures {
    double worst = 0;   ///< Seconds of the slowest frame.
    double median = 0;  ///< Seconds of the median frame.
    double worstWall = 0;
    int frames = 0;
    int worstFrame = 0;  ///< Its place in the run, from 0.
    int overTwice = 0;   ///< Frames that took more than twice the median.
};

WalkFigures MeasureWalk() {
    const fs::path data = GameWork() / "data-town";
    fs::remove_all(data);
    GlTimer::Install(GlTimer::Draws::Skipped);
    const auto client = StartClient(
        data, {"--size", "640x360", "--set", fmt::format("host.gameServer.port={}", Published().servers.gamePort),
               "--scenario", test::SourcePath("benchmarks/boot/GameTown.lua")});
    RunFramesUntil("GameBench", "isReady");
    std::vector<double> frames;
    WalkFigures figures;
    while (!LuaFlag("GameBench", "walked")) {
        if (frames.size() >= kMostFrames) {
            throw Error("The hero did not cross the town in {} frames.", kMostFrames);
        }
        // The scenario ends the client when it fails, such as when the hero's path is not done in time.
        if (Application::IsQuitting()) {
            throw Error("The client quit before GameBench.walked was set.");
        }
        const Stopwatch wall;
        const double cpuBefore = ThreadSeconds();
        const double driverBefore = GlTimer::DriverSeconds();
        FrameLoop::RunFrame(kStep);
        const double seconds = ThreadSeconds() - cpuBefore - (GlTimer::DriverSeconds() - driverBefore);
        if (seconds > figures.worst) {
            figures.worst = seconds;
            figures.worstFrame = static_cast<int>(frames.size());
        }
        figures.worstWall = std::max(figures.worstWall, wall.Seconds());
        frames.push_back(seconds);
    }
    if (frames.empty()) {
        throw Error("The run through the town had no frames.");
    }
    figures.frames = static_cast<int>(frames.size());
    const auto middle = frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2);
    std::nth_element(frames.begin(), middle, frames.end());
    figures.median = *middle;
    figures.overTwice =
        static_cast<int>(std::ranges::count_if(frames, [&](double frame) { return frame > 2 * figures.median; }));
    fmt::print(
        "The run took {} frames: median {:.2f} ms, worst {:.2f} ms at frame {}, {} over twice the median, worst wall "
        "{:.2f} ms.\n",
        figures.frames, figures.median * 1e3, figures.worst * 1e3, figures.worstFrame, figures.overTwice,
        figures.worstWall * 1e3);
    return figures;
}

/// The runs, shared by both sides: each side reports its own figure of them, the fastest, which is the one that other
/// work on the machine disturbed least.
const std::vector<WalkFigures>& Walks(bool measuresAnother) {
    static std::vector<WalkFigures> walks;
    Published();
    if (walks.empty() || (measuresAnother && walks.size() < kWalks)) {
        walks.push_back(InChild<WalkFigures>(GameWork() / "town.log", [] { return MeasureWalk(); }));
    }
    return walks;
}

void WorstFrame(benchmark::State& state) {
    const std::vector<WalkFigures>& walks = Walks(true);
    const WalkFigures& figures = *std::ranges::min_element(walks, {}, &WalkFigures::worst);
    for (auto _ : state) {
        state.SetIterationTime(figures.worst);
    }
    state.counters["median_ms"] = figures.median * 1e3;
    state.counters["worst_wall_ms"] = figures.worstWall * 1e3;
    state.counters["frames"] = figures.frames;
    state.counters["worst_at"] = figures.worstFrame;
    state.counters["over_twice"] = figures.overTwice;
}

void MedianFrame(benchmark::State& state) {
    const std::vector<WalkFigures>& walks = Walks(false);
    const WalkFigures& figures = *std::ranges::min_element(walks, {}, &WalkFigures::median);
    for (auto _ : state) {
        state.SetIterationTime(figures.median);
    }
}

const bench::Comparison kTown("game/town", 2, &WorstFrame, &MedianFrame, bench::Clock::Manual);

}  // namespace

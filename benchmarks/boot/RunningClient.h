#pragma once

// The whole client on the sample game, for the benchmarks that time it. A measurement runs in a child of the
// benchmark's process that starts the client afresh in itself, so that the engine's process-wide state is new each
// time; the packed sample and its update server are shared, and made once in build/bench/game.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "devtools/Scenario.h"

namespace BraskClient {
struct ClientOptions;
}

namespace bench {

/// Seconds of the game's clock in each frame that the client runs.
constexpr double kStep = 0.02;

/// Wall seconds for the client to reach what it is measured at.
constexpr double kLongestWait = 600;
/// Wall seconds that a child may run before it is ended: its start, and the longest run that is measured after it.
constexpr double kLongestChild = 1800;

std::filesystem::path GameWork();

/// One of brask-serve's runs, which ends with this object or with this process.
class Servers {
public:
    explicit Servers(std::vector<std::string> arguments);
    ~Servers();
    Servers(const Servers&) = delete;
    Servers& operator=(const Servers&) = delete;

    int gamePort = 0;
    int httpPort = 0;

private:
    void ReadPorts(int output, bool wantsHttp);
    /// Tells it to end, and kills it if it does not.
    void Stop();

    int m_pid = 0;
};

/// The sample, packed and published to an update server that lives as long as this process.
struct Sample {
    Sample();

    /// What `./run` writes into the persistent folder at each start: where the update server is.
    void WriteAddress(const std::filesystem::path& data) const;

    Servers servers;
    std::string url;
    std::string versionType;
};

const Sample& Published();

/// Runs `measure` in a child of this process, whose output goes to `log`, and returns the bytes it wrote. The child
/// is not shut down: only the figures matter, and the next child starts from nothing. One that has not given its
/// figures within `longest` wall seconds is ended, as a frame of it that never returned would keep this waiting.
void InChild(const std::filesystem::path& log, const std::function<void(void* result)>& measure, void* result,
             size_t size, double longest);

template <class Result>
Result InChild(const std::filesystem::path& log, const std::function<Result()>& measure,
               double longest = kLongestChild) {
    Result result{};
    InChild(log, [&measure](void* into) { *static_cast<Result*>(into) = measure(); }, &result, sizeof(result), longest);
    return result;
}

/// What the client's own start does with its options, in this process, whose types are already registered.
struct StartedClient {
    explicit StartedClient(const BraskClient::ClientOptions& options);

    std::optional<BraskClient::Scenario> scenario;
};

/// The client as `./run` starts it, headless on a stepped clock, with `extra` options.
std::unique_ptr<StartedClient> StartClient(const std::filesystem::path& data, std::vector<std::string> extra);

/// A frame as the client runs it on a stepped clock.
void RunFrame();

/// `table.field` of the game's Lua state is true.
bool LuaFlag(const char* table, const char* field);

/// Runs frames until `table.field` is true. Fails once the client quits, once the game's scripts stop the start, once
/// the start-up dialog is shown before the scripts run, as nobody here answers it, and after a long wait.
void RunFramesUntil(const char* table, const char* field);

/// `table.field` of the game's Lua state as a number, or 0.
double LuaNumber(const char* table, const char* field);

/// A run of the client in the yard, among players whom a server of its own walks about, seen at 640x360. Its
/// scenario, a file of the checkout, sets `GameBench.isReady` once the frames that follow are to be measured, and may
/// count what it does in `GameBench.hits`.
struct YardRun {
    int players = 0;
    std::string scenario;
    std::vector<std::pair<std::string, std::string>> environment;  ///< Set for the scenario to read.
    std::string label;                                             ///< Names its log and persistent folder.
};

struct FrameFigures {
    double seconds = 0;  ///< Main-thread CPU time of a frame, less what the GL driver spent.
    double draws = 0;
    double hits = 0;  ///< What the scenario counted, a frame.
    double peakMiB = 0;
};

/// Times the main thread over a run's measured frames, outside the GL driver: the driver's heavy calls are timed and
/// taken off, and its draws are skipped altogether, as the software driver here would shade every vertex on the main
/// thread. The draws are still counted by the engine.
FrameFigures MeasureYardFrames(const YardRun& run);

/// Measures a few children of the run, in the first calls of a side's rounds, and reports the fastest: a client's
/// start takes far longer than google-benchmark's rounds, and as in every comparison, the fastest is the one that
/// other work on the machine disturbed least.
void ReportYardFrames(benchmark::State& state, const YardRun& run, std::vector<FrameFigures>& measured);

}  // namespace bench

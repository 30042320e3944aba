/*
 * Runs the client in forked children and brings their figures back to the benchmarks.
 * ReportYardFrames makes sure the sample is published, then has InChild fork a process in which
 * MeasureYardFrames starts a crowd server and a client, waits for a Lua flag and times a run of
 * frames. The figures return as raw bytes through a pipe. Settings, environment variables and GL
 * hooks thus end with the child, while the published sample and its server belong to the parent
 * and are shared by the children forked after it.
 */
#include "benchmarks/boot/RunningClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <variant>

#include "benchmarks/support/GlTimer.h"
#include "boot/program/ClientOptions.h"
#include "boot/program/StartWatch.h"
#include "engine/base/Error.h"
#include "engine/base/Settings.h"
#include "engine/base/Stopwatch.h"
#include "engine/content/Package.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/pipeline/RenderPipeline.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/web/WebRequest.h"
#include "host/Install.h"
#include "lua/LuaScriptMgr.h"
#include "tests/support/Folders.h"
#include "update/screens/DlgTipsBoot.h"

namespace bench {
namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr double kServerStartSeconds = 60;  ///< For brask-serve to say where it listens.
constexpr double kServerStopSeconds = 10;   ///< For brask-serve to end once told to, before it is killed.
constexpr int kSettleFrames = 100;          ///< After the crowd has come: its plates, animators and pools fill.
constexpr int kMeasuredFrames = 300;
// Child runs kept for each side of a comparison; the fastest gives the figures.
constexpr size_t kChildrenPerSide = 3;

fs::path Programs() {
    return fs::path(test::ProgramPath("brask")).parent_path();
}

/// The update server's folder, made first, as brask-serve refuses one that is not there.
std::string UpdateFolder() {
    fs::create_directories(GameWork() / "updates");
    return (GameWork() / "updates").string();
}

}  // namespace

fs::path GameWork() {
    return Programs().parent_path() / "bench" / "game";
}

// Starts brask-serve with its standard output on a pipe and returns once it has printed its ports.
// Callers pass port 0 and read the real ones from the members.
Servers::Servers(std::vector<std::string> arguments) {
    int output[2];
    if (pipe(output) != 0) {
        throw Error("No pipe for brask-serve.");
    }
    const std::string program = test::ProgramPath("brask-serve");
    arguments.insert(arguments.begin(), program);
    // Its profiler receiver would take a fixed port, which another run on the machine may hold.
    if (std::find(arguments.begin(), arguments.end(), "--profiler-port") == arguments.end()) {
        arguments.insert(arguments.end(), {"--profiler-port", "0"});
    }
    m_pid = fork();
    if (m_pid == 0) {
        // The kernel kills the server when its parent dies. A measuring child may itself be
        // killed, and its destructors would then not stop the server.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv failed. The pipe then closes, and the parent sees the end of the
        // output instead of waiting out the deadline.
        _exit(127);
    }
    // While the parent held this end, reading would not report the end of the output when the
    // server dies.
    close(output[1]);
    // A server without an update folder, such as the crowd's, is not expected to name an HTTP
    // port.
    const bool wantsHttp = std::find(arguments.begin(), arguments.end(), "--update-folder") != arguments.end();
    ReadPorts(output[0], wantsHttp);
    close(output[0]);
    if (gamePort == 0 || (wantsHttp && httpPort == 0)) {
        // The destructor does not run for an object whose constructor throws, so the process is
        // ended here.
        Stop();
        throw Error("brask-serve did not say where it listens within {} s.", kServerStartSeconds);
    }
}

// A server that never says, or says nothing more, would otherwise keep the benchmark waiting for good.
void Servers::ReadPorts(int output, bool wantsHttp) {
    const Stopwatch waited;
    std::string said;
    while (gamePort == 0 || (wantsHttp && httpPort == 0)) {
        const double left = kServerStartSeconds - waited.Seconds();
        if (left <= 0) {
            return;
        }
        // Only a read that poll found ready, as a blocking one would wait past the deadline.
        pollfd readable = {.fd = output, .events = POLLIN};
        // Rounded up, so that a last fraction of a millisecond waits for 1 ms instead of turning
        // into a busy loop of zero waits.
        const int ready = poll(&readable, 1, static_cast<int>(std::ceil(left * 1000)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return;
        }
        char bytes[256];
        const ssize_t count = read(output, bytes, sizeof(bytes));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Zero means that the server closed its output. The ports stay 0, and the constructor
        // reports it.
        if (count <= 0) {
            return;
        }
        said.append(bytes, static_cast<size_t>(count));
        // Takes whole lines only and keeps the rest for the next read; a port cut in two, "40" and
        // then "01", would otherwise be taken as 40.
        for (size_t end; (end = said.find('\n')) != std::string::npos; said.erase(0, end + 1)) {
            const std::string line = said.substr(0, end);
            // A line that does not match leaves the port as it was.
            std::sscanf(line.c_str(), "game 127.0.0.1:%d", &gamePort);
            std::sscanf(line.c_str(), "http 127.0.0.1:%d", &httpPort);
        }
    }
}

Servers::~Servers() {
    Stop();
}

// Asks the server to end, looks every 10 ms whether it has, and kills it after kServerStopSeconds.
// Either way waitpid collects it, so no zombie is left.
void Servers::Stop() {
    kill(m_pid, SIGTERM);
    const Stopwatch waited;
    while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
        if (waited.Seconds() > kServerStopSeconds) {
            fmt::print(stderr, "brask-serve did not end within {} s of being told to, and is killed.\n",
                       kServerStopSeconds);
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Without the sparring partner, whose skills would add their own work to every side's frames.
Sample::Sample()
    : servers({"--game-port", "0", "--update-folder", UpdateFolder(), "--http-port", "0", "--no-sparring"}) {
    // The server is started first, as its port is known only then and goes into the address that
    // the sample is published with.
    url = fmt::format("http://127.0.0.1:{}", servers.httpPort);
    // The words after the script become $0 to $3: the source folder, the programs, the work folder
    // and the address. With `set -e` a failing step fails the whole command, which the check below
    // relies on.
    const std::string command = fmt::format(
        "bash -c 'set -euo pipefail; . \"$0/scripts/sample.sh\"; publish_sample \"$0\" \"$1\" \"$2\" \"$3\"' "
        "'{}' '{}' '{}' '{}' >'{}' 2>&1",
        test::SourcePath(""), Programs().string(), GameWork().string(), url, (GameWork() / "publish.log").string());
    if (std::system(command.c_str()) != 0) {
        throw Error("The sample could not be published; see {}.", (GameWork() / "publish.log").string());
    }
    // Read after publishing and before WriteAddress, which puts the type into the configuration.
    std::ifstream typeFile(GameWork() / "package/Data/StreamingAssets/VersionType.txt");
    std::getline(typeFile, versionType);
    // A first start reads it from the installed package.
    WriteAddress(GameWork() / "installed/Data/StreamingAssets");
}

void Sample::WriteAddress(const fs::path& data) const {
    fs::create_directories(data);
    // Doubled braces stand for single ones in the format, giving {"urlList": [{"type": ..., "url":
    // ...}]}. Both files get the same text.
    const std::string configuration =
        fmt::format(R"({{"urlList": [{{"type": "{}", "url": "{}"}}]}})", versionType, url);
    for (const char* name : {"UpdateConfigURL.json", "UpdateConfigIP.json"}) {
        std::ofstream(data / name) << configuration << '\n';
    }
}

// Publishes on the first call and keeps the server until the process exits. Call it before
// forking: a child that made the first call would publish a sample of its own.
const Sample& Published() {
    static const Sample sample;
    return sample;
}

namespace {

// Given is all the bytes, Ended a pipe that closed or failed before that, and Late a deadline that
// passed.
enum class Outcome { Given, Ended, Late };

/// The child's figures, which come whole unless it ends first or takes longer than `longest` seconds.
Outcome AwaitFigures(int channel, char* into, size_t size, double longest) {
    const Stopwatch waited;
    for (size_t given = 0; given < size;) {
        const double left = longest - waited.Seconds();
        if (left <= 0) {
            return Outcome::Late;
        }
        pollfd readable = {.fd = channel, .events = POLLIN};
        // Waits at most a second at a time; a wait that runs out only leads back to the check of
        // the deadline.
        const int ready = poll(&readable, 1, static_cast<int>(std::ceil(std::min(left, 1.0) * 1000)));
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            continue;
        }
        // A poll that failed for another reason than a signal counts as a failed read, and so as
        // Ended.
        const ssize_t count = ready < 0 ? -1 : read(channel, into + given, size - given);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return Outcome::Ended;
        }
        given += static_cast<size_t>(count);
    }
    return Outcome::Given;
}

}  // namespace

// Runs `measure` in a forked child and copies the `size` bytes of its result into the parent's
// `result`. The type must be plain data, since a pointer into the child's memory would mean
// nothing here. Throws if the child fails or is late, naming the log that holds its output.
void InChild(const fs::path& log, const std::function<void(void* result)>& measure, void* result, size_t size,
             double longest) {
    int channel[2];
    if (pipe(channel) != 0) {
        throw Error("No pipe for the child.");
    }
    // Output still buffered at the fork would be written twice, as the child flushes its copy too.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        int status = 1;
        try {
            measure(result);
            // Written only after a measurement that succeeded. After an exception the pipe closes
            // empty, and the parent takes that as Ended.
            status = write(channel[1], result, size) == static_cast<ssize_t>(size) ? 0 : 1;
        } catch (const std::exception& error) {
            fmt::print(stderr, "The measurement failed: {}\n", error.what());
        }
        std::fflush(nullptr);
        // Leaves without running static destructors: the child's copy of the published sample
        // would otherwise stop the parent's server.
        _exit(status);
    }
    // With this end open in the parent, the death of the child would not show as the end of the
    // pipe.
    close(channel[1]);
    const Outcome outcome = AwaitFigures(channel[0], static_cast<char*>(result), size, longest);
    close(channel[0]);
    if (outcome == Outcome::Late) {
        // Has to come before the waitpid below, which would otherwise wait for a child that may
        // not end.
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (outcome == Outcome::Late) {
        throw Error("The client did not finish its measurement within {} s, and was ended; see {}.", longest,
                    log.string());
    }
    if (outcome == Outcome::Ended) {
        throw Error("The client did not finish its measurement; see {}.", log.string());
    }
}

StartedClient::StartedClient(const BraskClient::ClientOptions& options) {
    Application::HandleSignals();
    for (const std::string& assignment : options.settings) {
        // The overrides are made before the package, the application and the screen are set up, so
        // that they hold from the start.
        Settings::Override(assignment);
    }
    Package::Open(options.application.packageFolder);
    Application::Configure(options.application);
    Screen::SetDisplaySize(options.width, options.height);
    GraphicsSettings::LoadPipelineAsset();
    if (!options.scenario.empty()) {
        scenario.emplace(options.scenario);
    }
    brask::host::Install();
    // Comes last, as it needs the open package and everything installed above.
    SceneManager::LoadScene(Package::FirstScene());
}

// Starts a client in this process on the given data folder, with `extra` placed after the common
// arguments. The caller must keep the returned object for as long as frames are to run.
std::unique_ptr<StartedClient> StartClient(const fs::path& data, std::vector<std::string> extra) {
    Published().WriteAddress(data);
    std::vector<std::string> arguments = {"brask",
                                          "--package",
                                          (GameWork() / "installed").string(),
                                          "--data",
                                          data.string(),
                                          "--headless",
                                          "--fixed-step",
                                          fmt::format("{}", kStep),
                                          "--set",
                                          "scenario.timeout=1200"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    // These pointers borrow from `arguments`, which must not change from here until the options
    // are parsed.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    auto options = BraskClient::ClientOptions::Parse(static_cast<int>(argv.size()), argv.data());
    if (!std::holds_alternative<BraskClient::ClientOptions>(options)) {
        throw Error("The client refused its options.");
    }
    return std::make_unique<StartedClient>(std::get<BraskClient::ClientOptions>(options));
}

void RunFrame() {
    FrameLoop::RunFrame(kStep);
    // Requests take real time while the game's clock moves by a fixed step. Without the pause a
    // great many frames would pass during one download.
    if (WebRequest::RunningCount() > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kStep / 2));
    }
}

// Gives false while there is no Lua state or no such table, so it can be polled from the first
// frame on.
bool LuaFlag(const char* table, const char* field) {
    const BraskClient::LuaScriptMgr* host = BraskClient::LuaScriptMgr::Instance();
    if (!host || !host->lua()) {
        return false;
    }
    const LuaTable found = host->lua()->Globals().GetTable(table);
    return found && found.Get<bool>(field);
}

namespace {

bool HaveScriptsStarted() {
    const BraskClient::LuaScriptMgr* host = BraskClient::LuaScriptMgr::Instance();
    return host && host->LuaStarted() && host->lua() && host->lua()->IsOpen();
}

}  // namespace

// Runs frames until the Lua flag is set, and none if it is set already. A client that quits, stops
// its start, shows a dialog before its scripts run or takes longer than kLongestWait ends in an
// error that names the flag.
void RunFramesUntil(const char* table, const char* field) {
    const Stopwatch waited;
    BraskClient::StartWatch start;
    while (!LuaFlag(table, field)) {
        if (Application::IsQuitting()) {
            throw Error("The client quit before {}.{} was set.", table, field);
        }
        if (start.HasStopped()) {
            throw Error("The game's scripts stopped the start before {}.{} was set.", table, field);
        }
        // Once the scripts run, a dialog only tells, and the scenario's own waits judge the run.
        if (const std::string dialog = DlgTipsBoot::Instance().ShownText(); !dialog.empty() && !HaveScriptsStarted()) {
            throw Error("The start stopped at the dialog \"{}\" before {}.{} was set.", dialog, table, field);
        }
        if (waited.Seconds() > kLongestWait) {
            throw Error("{}.{} was not set within {} s.", table, field, kLongestWait);
        }
        RunFrame();
        // Looks at the start after each frame; the next pass acts on it through HasStopped.
        start.Check();
    }
}

// Gives 0 while there is no Lua state or no such table.
double LuaNumber(const char* table, const char* field) {
    const BraskClient::LuaScriptMgr* host = BraskClient::LuaScriptMgr::Instance();
    if (!host || !host->lua()) {
        return 0;
    }
    const LuaTable found = host->lua()->Globals().GetTable(table);
    return found ? found.Get<double>(field) : 0;
}

// Meant for a child process, as it changes the environment and installs the GL timer. The crowd's
// server is declared before the client and therefore outlives it.
FrameFigures MeasureYardFrames(const YardRun& run) {
    const Servers crowd({"--game-port", "0", "--wanderers", std::to_string(run.players), "--no-sparring"});
    const fs::path data = GameWork() / fmt::format("data-{}-{}", run.label, run.players);
    // Each run starts from an empty data folder, so nothing left by an earlier one changes the
    // figures.
    fs::remove_all(data);
    GlTimer::Install(GlTimer::Draws::Skipped);
    setenv("BRASK_BENCH_PLAYERS", std::to_string(run.players).c_str(), 1);
    for (const auto& [name, value] : run.environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    const auto client =
        StartClient(data, {"--size", "640x360", "--set", fmt::format("host.gameServer.port={}", crowd.gamePort),
                           "--scenario", test::SourcePath(run.scenario)});
    RunFramesUntil("GameBench", "isReady");
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        RunFrame();
    }
    const double cpuBefore = ThreadSeconds();
    const double driverBefore = GlTimer::DriverSeconds();
    const int64_t drawsBefore = Graphics::DrawCallCount();
    const double hitsBefore = LuaNumber("GameBench", "hits");
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
        // Calls the frame loop directly, as this file's RunFrame may sleep for running requests.
        FrameLoop::RunFrame(kStep);
    }
    // The thread's CPU time less the part spent in the driver: 1.5 s with 0.6 s in the driver
    // leaves 0.9 s, or 3 ms for each of the 300 frames.
    const double outside = ThreadSeconds() - cpuBefore - (GlTimer::DriverSeconds() - driverBefore);
    const double hits = LuaNumber("GameBench", "hits") - hitsBefore;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, hence the 1024. It is the peak since the process began,
    // loading included.
    return {.seconds = outside / kMeasuredFrames,
            .draws = static_cast<double>(Graphics::DrawCallCount() - drawsBefore) / kMeasuredFrames,
            .hits = hits / kMeasuredFrames,
            .peakMiB = static_cast<double>(usage.ru_maxrss) / 1024};
}

// The benchmark library may call a benchmark several times, so the caller keeps `measured` between
// calls. Each call adds one child run until there are kChildrenPerSide, and later calls only
// report.
void ReportYardFrames(benchmark::State& state, const YardRun& run, std::vector<FrameFigures>& measured) {
    Published();
    if (measured.size() < kChildrenPerSide) {
        measured.push_back(InChild<FrameFigures>(GameWork() / fmt::format("{}-{}.log", run.label, run.players),
                                                 [&run] { return MeasureYardFrames(run); }));
    }
    // The run with the least time per frame gives all the counters, so they belong together.
    const FrameFigures& figures = *std::ranges::min_element(measured, {}, &FrameFigures::seconds);
    for (auto _ : state) {
        // The loop does no work; it hands the measured time to the manual clock, however many
        // iterations are asked for.
        state.SetIterationTime(figures.seconds);
    }
    state.counters["frame_ms"] = figures.seconds * 1e3;
    state.counters["draws"] = figures.draws;
    // Left out when there were no hits, so that a run without a fight shows no empty counter.
    if (figures.hits > 0) {
        state.counters["hits"] = figures.hits;
    }
    state.counters["peak_MiB"] = figures.peakMiB;
}

}  // namespace bench

// The whole client on the sample game. Each measurement is a child of this process that starts the client afresh in
// itself, so that the engine's process-wide state is new each time; the packed sample and its update server are
// shared, and made once in build/bench/game.
//
// game/frame times the main thread outside the GL driver: the driver's heavy calls are timed and taken off, and its
// draws are skipped altogether, as the software driver here would shade every vertex on the main thread. The draws
// are still counted by the engine.

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "benchmarks/boot/GlTimer.h"
#include "benchmarks/support/Comparison.h"
#include "boot/program/ClientOptions.h"
#include "devtools/Scenario.h"
#include "engine/base/Error.h"
#include "engine/base/Settings.h"
#include "engine/base/Stopwatch.h"
#include "engine/content/Package.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/pipeline/RenderPipeline.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/web/WebRequest.h"
#include "host/Install.h"
#include "lua/LuaScriptMgr.h"
#include "tests/support/Folders.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using bench::GlTimer;
using bench::ProcessSeconds;
using bench::ThreadSeconds;

constexpr int kPlayers = 200;
constexpr int kBaselinePlayers = 50;
constexpr double kStep = 0.02;
constexpr int kSettleFrames = 100;  ///< After the crowd has come: its plates, animators and pools fill.
constexpr int kMeasuredFrames = 300;
constexpr double kLongestWait = 600;  ///< Wall seconds for the client to reach what it is measured at.

fs::path Programs() {
    return fs::path(test::ProgramPath("brask")).parent_path();
}

fs::path Work() {
    return Programs().parent_path() / "bench" / "game";
}

/// One of brask-serve's runs, which ends with this object or with this process.
class Servers {
public:
    explicit Servers(std::vector<std::string> arguments) {
        int output[2];
        if (pipe(output) != 0) {
            throw Error("No pipe for brask-serve.");
        }
        const std::string program = test::ProgramPath("brask-serve");
        arguments.insert(arguments.begin(), program);
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(output[1], STDOUT_FILENO);
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(output[1]);
        FILE* lines = fdopen(output[0], "r");
        char line[256];
        const bool wantsHttp = std::find(arguments.begin(), arguments.end(), "--update-folder") != arguments.end();
        while ((gamePort == 0 || (wantsHttp && httpPort == 0)) && std::fgets(line, sizeof(line), lines)) {
            std::sscanf(line, "game 127.0.0.1:%d", &gamePort);
            std::sscanf(line, "http 127.0.0.1:%d", &httpPort);
        }
        std::fclose(lines);
        if (gamePort == 0) {
            throw Error("brask-serve did not say where it listens.");
        }
    }

    ~Servers() {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

    Servers(const Servers&) = delete;
    Servers& operator=(const Servers&) = delete;

    int gamePort = 0;
    int httpPort = 0;

private:
    pid_t m_pid = 0;
};

/// The update server's folder, made first, as brask-serve refuses one that is not there.
std::string UpdateFolder() {
    fs::create_directories(Work() / "updates");
    return (Work() / "updates").string();
}

/// The sample, packed and published to an update server that lives as long as this process.
struct Sample {
    Sample() : servers({"--game-port", "0", "--update-folder", UpdateFolder(), "--http-port", "0"}) {
        url = fmt::format("http://127.0.0.1:{}", servers.httpPort);
        const std::string command = fmt::format(
            "bash -c 'set -euo pipefail; . \"$0/scripts/sample.sh\"; publish_sample \"$0\" \"$1\" \"$2\" \"$3\"' "
            "'{}' '{}' '{}' '{}' >'{}' 2>&1",
            test::SourcePath(""), Programs().string(), Work().string(), url, (Work() / "publish.log").string());
        if (std::system(command.c_str()) != 0) {
            throw Error("The sample could not be published; see {}.", (Work() / "publish.log").string());
        }
        std::ifstream typeFile(Work() / "package/Data/StreamingAssets/VersionType.txt");
        std::getline(typeFile, versionType);
        // A first start reads it from the installed package.
        WriteAddress(Work() / "installed/Data/StreamingAssets");
    }

    /// What `./run` writes into the persistent folder at each start: where the update server is.
    void WriteAddress(const fs::path& data) const {
        fs::create_directories(data);
        const std::string configuration =
            fmt::format(R"({{"urlList": [{{"type": "{}", "url": "{}"}}]}})", versionType, url);
        for (const char* name : {"UpdateConfigURL.json", "UpdateConfigIP.json"}) {
            std::ofstream(data / name) << configuration << '\n';
        }
    }

    Servers servers;
    std::string url;
    std::string versionType;
};

const Sample& Published() {
    static const Sample sample;
    return sample;
}

/// Runs `measure` in a child of this process, whose output goes to `log`, and returns what it wrote.
template <class Result>
Result InChild(const fs::path& log, const std::function<Result()>& measure) {
    int channel[2];
    if (pipe(channel) != 0) {
        throw Error("No pipe for the child.");
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        int status = 1;
        try {
            const Result result = measure();
            status = write(channel[1], &result, sizeof(result)) == sizeof(result) ? 0 : 1;
        } catch (const std::exception& error) {
            fmt::print(stderr, "The measurement failed: {}\n", error.what());
        }
        std::fflush(nullptr);
        // The client is not shut down: only the figures matter, and the next child starts from nothing.
        _exit(status);
    }
    close(channel[1]);
    Result result{};
    const bool hasResult = read(channel[0], &result, sizeof(result)) == sizeof(result);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!hasResult) {
        throw Error("The client did not finish its measurement; see {}.", log.string());
    }
    return result;
}

/// What the client's own start does with its options, in this process, whose types are already registered.
struct StartedClient {
    explicit StartedClient(const BraskClient::ClientOptions& options) {
        Application::HandleSignals();
        for (const std::string& assignment : options.settings) {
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
        SceneManager::LoadScene(Package::FirstScene());
    }

    std::optional<BraskClient::Scenario> scenario;
};

/// The client as `./run` starts it, headless on a stepped clock, with `extra` options.
std::unique_ptr<StartedClient> StartClient(const fs::path& data, std::vector<std::string> extra) {
    Published().WriteAddress(data);
    std::vector<std::string> arguments = {
        "brask", "--package", (Work() / "installed").string(), "--data", data.string(), "--headless", "--fixed-step",
        "0.02",  "--set",     "scenario.timeout=1200"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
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

/// A frame as the client runs it on a stepped clock.
void RunFrame() {
    FrameLoop::RunFrame(kStep);
    if (WebRequest::RunningCount() > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kStep / 2));
    }
}

/// `table.field` of the game's Lua state is true.
bool LuaFlag(const char* table, const char* field) {
    const BraskClient::LuaScriptMgr* host = BraskClient::LuaScriptMgr::Instance();
    if (!host || !host->lua()) {
        return false;
    }
    const LuaTable found = host->lua()->Globals().GetTable(table);
    return found && found.Get<bool>(field);
}

void RunFramesUntil(const char* table, const char* field) {
    const Stopwatch waited;
    while (!LuaFlag(table, field)) {
        if (Application::IsQuitting()) {
            throw Error("The client quit before {}.{} was set.", table, field);
        }
        if (waited.Seconds() > kLongestWait) {
            throw Error("{}.{} was not set within {} s.", table, field, kLongestWait);
        }
        RunFrame();
    }
}

struct FrameFigures {
    double seconds = 0;  ///< Main-thread CPU time of a frame, less what the driver spent.
    double draws = 0;
    double peakMiB = 0;
};

/// The hero in the yard among `players` others, whom a server of its own walks about, seen at 640x360.
FrameFigures MeasureFrames(int players) {
    const Servers crowd({"--game-port", "0", "--wanderers", std::to_string(players)});
    const fs::path data = Work() / fmt::format("data-frame-{}", players);
    fs::remove_all(data);
    GlTimer::Install(GlTimer::Draws::Skipped);
    setenv("BRASK_BENCH_PLAYERS", std::to_string(players).c_str(), 1);
    const auto client =
        StartClient(data, {"--size", "640x360", "--set", fmt::format("host.gameServer.port={}", crowd.gamePort),
                           "--scenario", test::SourcePath("benchmarks/boot/GameFrame.lua")});
    RunFramesUntil("GameBench", "isReady");
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        RunFrame();
    }
    const double cpuBefore = ThreadSeconds();
    const double driverBefore = GlTimer::DriverSeconds();
    const int64_t drawsBefore = Graphics::DrawCallCount();
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
        FrameLoop::RunFrame(kStep);
    }
    const double outside = ThreadSeconds() - cpuBefore - (GlTimer::DriverSeconds() - driverBefore);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {.seconds = outside / kMeasuredFrames,
            .draws = static_cast<double>(Graphics::DrawCallCount() - drawsBefore) / kMeasuredFrames,
            .peakMiB = static_cast<double>(usage.ru_maxrss) / 1024};
}

/// A client's start takes far longer than google-benchmark's rounds, so each side measures only a few children, in the
/// first calls of its rounds, and keeps the fastest: as in every comparison, the one that other work on the machine
/// disturbed least.
constexpr size_t kChildrenPerSide = 3;

void Frame(benchmark::State& state, int players, std::vector<FrameFigures>& measured) {
    Published();
    if (measured.size() < kChildrenPerSide) {
        measured.push_back(InChild<FrameFigures>(Work() / fmt::format("frame-{}.log", players),
                                                 [players] { return MeasureFrames(players); }));
    }
    const FrameFigures& figures = *std::ranges::min_element(measured, {}, &FrameFigures::seconds);
    for (auto _ : state) {
        state.SetIterationTime(figures.seconds);
    }
    state.counters["frame_ms"] = figures.seconds * 1e3;
    state.counters["draws"] = figures.draws;
    state.counters["peak_MiB"] = figures.peakMiB;
}

void FrameCrowd(benchmark::State& state) {
    static std::vector<FrameFigures> measured;
    Frame(state, kPlayers, measured);
}

void FrameFew(benchmark::State& state) {
    static std::vector<FrameFigures> measured;
    Frame(state, kBaselinePlayers, measured);
}

fs::path BootData() {
    return Work() / "data-boot";
}

fs::path ProgramsFile() {
    return Work() / "boot-programs.txt";
}

/// The programs as lines: a count of stages, then for each its type and the byte length of its source, and the source.
void SavePrograms(const std::vector<GlTimer::Program>& programs) {
    std::ofstream file(ProgramsFile(), std::ios::binary);
    file << programs.size() << '\n';
    for (const GlTimer::Program& program : programs) {
        file << program.size() << '\n';
        for (const GlTimer::Stage& stage : program) {
            file << stage.type << ' ' << stage.source.size() << '\n' << stage.source;
        }
    }
}

std::vector<GlTimer::Program> LoadPrograms() {
    std::ifstream file(ProgramsFile(), std::ios::binary);
    size_t count = 0;
    file >> count;
    std::vector<GlTimer::Program> programs(count);
    for (GlTimer::Program& program : programs) {
        size_t stages = 0;
        file >> stages;
        program.resize(stages);
        for (GlTimer::Stage& stage : program) {
            size_t length = 0;
            file >> stage.type >> length;
            file.get();
            stage.source.resize(length);
            file.read(stage.source.data(), static_cast<std::streamsize>(length));
        }
    }
    if (!file) {
        throw Error("{} is cut short.", ProgramsFile().string());
    }
    return programs;
}

struct BootFigures {
    double seconds = 0;  ///< The child's CPU time, all threads, from its fork to the scripts' start.
    int64_t frames = 0;  ///< The frames run until then: the logo and the check screen are shown on a stepped clock.
};

/// A child's count of CPU time starts at zero.
BootFigures MeasureBoot() {
    GlTimer::Install();
    const auto client = StartClient(
        BootData(), {"--size", "64x64", "--set", fmt::format("host.gameServer.port={}", Published().servers.gamePort)});
    RunFramesUntil("BraskManager", "started");
    const BootFigures figures = {.seconds = ProcessSeconds(), .frames = Time::FrameCount()};
    SavePrograms(GlTimer::LinkedPrograms());
    return figures;
}

void Boot(benchmark::State& state) {
    Published();
    [[maybe_unused]] static const bool warmed = [] {
        // The first start copies the scripts out and installs the update; the measured ones find them in place.
        fs::remove_all(BootData());
        InChild<BootFigures>(Work() / "boot-first.log", [] { return MeasureBoot(); });
        return true;
    }();
    BootFigures figures;
    for (auto _ : state) {
        figures = InChild<BootFigures>(Work() / "boot.log", [] { return MeasureBoot(); });
        state.SetIterationTime(figures.seconds);
    }
    state.counters["programs"] = static_cast<double>(LoadPrograms().size());
    state.counters["frames"] = static_cast<double>(figures.frames);
}

void MakeBareContext() {
    const EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    constexpr EGLint kAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    if (!eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_ES_API)) {
        throw Error("No EGL display.");
    }
    const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
    if (!context || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        throw Error("No GL context.");
    }
}

void LinkBare(const GlTimer::Program& stages) {
    const GLuint program = glCreateProgram();
    for (const GlTimer::Stage& stage : stages) {
        const GLuint shader = glCreateShader(stage.type);
        const char* source = stage.source.c_str();
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        throw Error("A program of the client's did not link bare.");
    }
}

/// A GL context, the client's programs compiled and linked, and a Lua state with its libraries.
double MeasureBareBoot() {
    const std::vector<GlTimer::Program> programs = LoadPrograms();
    MakeBareContext();
    for (const GlTimer::Program& program : programs) {
        LinkBare(program);
    }
    glFinish();
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    lua_close(lua);
    return ProcessSeconds();
}

void BareBoot(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(InChild<double>(Work() / "boot-bare.log", [] { return MeasureBareBoot(); }));
    }
}

const bench::Comparison kFrame("game/frame", 4, &FrameCrowd, &FrameFew, bench::Clock::Manual);
const bench::Comparison kBoot("game/boot", 2, &Boot, &BareBoot, bench::Clock::Manual);

}  // namespace

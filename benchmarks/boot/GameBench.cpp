// The whole client on the sample game: game/frame, the hero among a crowd, and game/boot, a start to the scripts.

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <lua.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "benchmarks/boot/GlTimer.h"
#include "benchmarks/boot/RunningClient.h"
#include "benchmarks/support/Comparison.h"
#include "engine/base/Error.h"
#include "engine/scene/Time.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using namespace bench;

constexpr int kPlayers = 200;
constexpr int kBaselinePlayers = 50;
void FrameCrowd(benchmark::State& state) {
    static std::vector<FrameFigures> measured;
    ReportYardFrames(state, {.players = kPlayers, .scenario = "benchmarks/boot/GameFrame.lua", .label = "frame"},
                     measured);
}

void FrameFew(benchmark::State& state) {
    static std::vector<FrameFigures> measured;
    ReportYardFrames(
        state, {.players = kBaselinePlayers, .scenario = "benchmarks/boot/GameFrame.lua", .label = "frame"}, measured);
}

fs::path BootData() {
    return GameWork() / "data-boot";
}

fs::path ProgramsFile() {
    return GameWork() / "boot-programs.txt";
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

/// Wall seconds for a child that only starts the client.
constexpr double kLongestBoot = kLongestWait + 300;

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
        InChild<BootFigures>(GameWork() / "boot-first.log", [] { return MeasureBoot(); }, kLongestBoot);
        return true;
    }();
    BootFigures figures;
    for (auto _ : state) {
        figures = InChild<BootFigures>(GameWork() / "boot.log", [] { return MeasureBoot(); }, kLongestBoot);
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
        state.SetIterationTime(InChild<double>(GameWork() / "boot-bare.log", [] { return MeasureBareBoot(); }));
    }
}

const bench::Comparison kFrame("game/frame", 4, &FrameCrowd, &FrameFew, bench::Clock::Manual);
const bench::Comparison kBoot("game/boot", 2, &Boot, &BareBoot, bench::Clock::Manual);

}  // namespace

/*
 * Tests the in-game profiler from its parts up to its window. The state machine, the type registry
 * and the Lua probes come first; after them the profiler runs against a fake native plug-in whose
 * functions write their calls into a static list. The fixture gives the fake to the host, starts a
 * profiler through the shared status and mode in ProfilerConfig, and runs frames. The tests then
 * compare the profiler's state, those shared values and the recorded calls, whose order matters.
 */
#include "devtools/profiler/AssemblyUtil.h"
#include "devtools/profiler/BaseTrackManager.h"
#include "devtools/profiler/FSM.h"
#include "devtools/profiler/GuiWrapper.h"
#include "devtools/profiler/LuaFramework.h"
#include "devtools/profiler/NativePlugin.h"
#include "devtools/profiler/Profiler.h"
#include "devtools/profiler/ProfilerConfig.h"

#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"
#include "engine/device/Screen.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaScriptMgr.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <thread>

using namespace engine;
using namespace MorwenKit::Profiler;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// --- The state machine over any enumeration.

enum class Light { Red, Green };

// A small machine whose handlers write down when they run, so that a test can compare the order of
// leaving, entering and ticking. Red has no update handler and Green no leave handler, which
// covers states with gaps.
class Lamp : public FSM<Light> {
public:
    // The handlers capture `this`, so a Lamp must stay where it was built and not be copied. Being
    // constructed in Red does not run Red's enter handler.
    Lamp() : FSM(Light::Red) {
        BindLeave(Light::Red, [this](Light next) {
            calls.push_back(next == Light::Green ? "leave red for green" : "leave red for red");
        });
        BindEnter(Light::Red, [this](Light) { calls.push_back("enter red"); });
        BindEnter(Light::Green, [this](Light prev) {
            calls.push_back(prev == Light::Red ? "enter green from red" : "enter green");
            // Asks for a transition while one is still under way, which the machine must refuse.
            if (isNesting) {
                Transition(Light::Red);
            }
            // Throws after the call has been noted, in the middle of a transition.
            if (isThrowing) {
                throw Error("bulb");
            }
        });
        BindUpdate(Light::Green, [this] { calls.push_back("tick green"); });
    }

    std::vector<std::string> calls;
    bool isNesting = false;
    bool isThrowing = false;
};

TEST(ProfilerFSMTest, TransitionsLeaveThenEnterAndRefuseOneAskedForInside) {
    const test::FreshScene fresh;
    test::LogCapture log;
    Lamp lamp;
    // Adds nothing to the calls, as Red has nothing bound for an update.
    lamp.Tick();
    lamp.Transition(Light::Green);
    lamp.Tick();
    EXPECT_THAT(lamp.calls, ElementsAre("leave red for green", "enter green from red", "tick green"));

    lamp.calls.clear();
    lamp.Transition(Light::Red);
    // A transition to the current state is a real one: it leaves Red and enters it again.
    lamp.Transition(Light::Red);
    EXPECT_THAT(lamp.calls, ElementsAre("enter red", "leave red for red", "enter red"));

    lamp.isNesting = true;
    lamp.Transition(Light::Green);
    // The inner request for Red was dropped with one log line, so the outer transition to Green
    // stands.
    EXPECT_EQ(lamp.State(), Light::Green);
    EXPECT_EQ(log.Count("Transition not completed!"), 1);

    // A handler's failure goes on to the caller, and the machine takes the next request.
    lamp.isNesting = false;
    lamp.isThrowing = true;
    lamp.Transition(Light::Red);
    EXPECT_THROW(lamp.Transition(Light::Green), Error);
    lamp.isThrowing = false;
    // If the exception had left the machine marked as busy, this request would be refused, the
    // state would not be Red and the log count would rise to 2.
    lamp.Transition(Light::Red);
    EXPECT_EQ(lamp.State(), Light::Red);
    EXPECT_EQ(log.Count("Transition not completed!"), 1);
}

// --- The type registry that the probes and the track managers are found in.

struct Shape {
    virtual ~Shape() = default;
};
struct Square : Shape {};
// A kind whose constructor throws, to see how the registry reports it.
struct Broken : Shape {
    Broken() { throw Error("no corners"); }
};

TEST(ProfilerAssemblyUtilTest, FindsClassesByFullNameAndMakesOneOfEachDeclaredKind) {
    const test::FreshScene fresh;
    EXPECT_EQ(AssemblyUtil::GetType("BraskClient.LuaScriptMgr"), &ClassOf<BraskClient::LuaScriptMgr>());
    // The name must include the namespace; the short one finds nothing.
    EXPECT_EQ(AssemblyUtil::GetType("LuaScriptMgr"), nullptr);
    EXPECT_TRUE(AssemblyUtil::IsAllTypeExist({"BraskClient.LuaScriptMgr", "MorwenKit.Profiler.Profiler"}));
    // One unknown name among the given ones is enough for false.
    EXPECT_FALSE(AssemblyUtil::IsAllTypeExist({"BraskClient.LuaScriptMgr", "ScriptHost.LuaVmState"}));
    EXPECT_TRUE(std::ranges::count(AssemblyUtil::GetAllTypes(), &ClassOf<Profiler>()) == 1);

    ASSERT_EQ(BaseTrackManager::All().size(), 1u);
    EXPECT_NE(dynamic_cast<LuaTrackManager*>(BaseTrackManager::All()[0].get()), nullptr);
    std::vector<std::string> probes;
    for (const auto& probe : LuaFramework::All()) {
        probes.push_back(probe->ClassName());
    }
    // The order is part of the contract: the next test takes index 0 for the host's probe and the
    // rest for the others.
    EXPECT_THAT(probes, ElementsAre("MorwenKit.Profiler.HostLuaFramework", "MorwenKit.Profiler.StateLuaFramework",
                                    "MorwenKit.Profiler.EnvLuaFramework", "MorwenKit.Profiler.LegacyLuaFramework"));

    AssemblyUtil::Declare<Shape, Square>("Square");
    // Declaring the same name again must not lead to a second instance.
    AssemblyUtil::Declare<Shape, Square>("Square");
    EXPECT_EQ(AssemblyUtil::FindAndCreateInstanceOf<Shape>().size(), 1u);
    // Declaring makes nothing yet. The constructor runs, and fails, when the instances are asked
    // for.
    AssemblyUtil::Declare<Shape, Broken>("Broken");
    try {
        AssemblyUtil::FindAndCreateInstanceOf<Shape>();
        // Reached only when nothing was thrown, so a missing exception fails the test instead of
        // passing unnoticed.
        ADD_FAILURE() << "a kind that cannot be made was made";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Caught exception when invoking CreateInstance on Broken");
    }
}

// The layers other than the host's are known by their markers only: their probes end the detection with an error that
// names them, and the host's probe finds the main state.
TEST(ProfilerLuaFrameworkTest, OnlyTheHostsProbeFindsItsStateTheOthersRefuseToLookForOne) {
    const test::FreshScene fresh;
    const auto& probes = LuaFramework::All();
    ASSERT_EQ(probes.size(), 4u);
    // Starts at 1 to leave out the host's probe, which is expected to succeed.
    for (std::size_t index = 1; index < probes.size(); ++index) {
        try {
            probes[index]->InitStateType();
            ADD_FAILURE() << probes[index]->ClassName() << " found a state";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), probes[index]->ClassName() +
                                                     ".InitStateType: this client profiles its own Lua binding layer "
                                                     "only, and this one is not it.");
        }
        // A refused probe must not hold a state that somebody could go on to use.
        EXPECT_EQ(probes[index]->L(), nullptr);
    }
    // The last probe's marker is a class that the registry does find in the test above, and even
    // so its InitStateType refuses.
    EXPECT_THAT(probes[3]->GetFrameworkIdTypeNames(), ElementsAre("BraskClient.LuaScriptMgr"));
    EXPECT_NE(probes[1]->GetDllName(), probes[3]->GetDllName());
    // No script manager has been made in this test, so looking for the state must not throw when
    // there is none yet.
    EXPECT_NO_THROW(probes[0]->InitStateType());
}

// --- A plug-in written for the tests, reached through the host as the real one is.

struct FakePlugin {
    // Everything here is static because the host is handed plain function pointers, which cannot
    // carry an object. The values therefore outlive a test, and the fixture resets them.
    static inline std::vector<std::string> calls;
    static inline bool isLibraryTaken = true;
    // The number of LuaHook calls that fail before one takes; 0 lets the first one take.
    static inline int framesUntilHooked = 0;
    static inline bool isHooked = false;
    // The number of LuaUnHook calls that leave the hook in place; 0 lets the first one remove it.
    static inline int framesUntilUnhooked = 0;
    static inline bool isRunning = true;
    // The callback that the profiler's side registers, kept so that a test can log through it as
    // the plug-in would.
    static inline void (*debug)(const char*) = nullptr;
    // Kept apart from the calls because PicSendPic notes there only whether the file exists.
    static inline std::string lastPicture;

    static void SetDebugFunction(void (*function)(const char*)) {
        debug = function;
        calls.emplace_back("SetDebugFunction");
    }
    static void SetFrameEnd() { calls.emplace_back("SetFrameEnd"); }
    static int LuaInit(const char* path) {
        calls.push_back(std::string("LuaInit ") + path);
        return isLibraryTaken ? 1 : 0;
    }
    static void LuaSetServer(const char* ip, int port) {
        // The address may be null, so it is replaced by a word before it is formatted.
        calls.push_back(fmt::format("LuaSetServer {} {}", ip ? ip : "null", port));
    }
    static void LuaHook(void* L) {
        calls.push_back(L ? "LuaHook L" : "LuaHook null");
        // Counts down before comparing: from 2 the calls see 1, 0 and -1, so the third one hooks.
        isHooked = --framesUntilHooked < 0;
    }
    static int LuaIsHooked() { return isHooked ? 1 : 0; }
    static void LuaUnHook() {
        calls.emplace_back("LuaUnHook");
        // The opposite test to the one in LuaHook: from 1 the calls see 0, still hooked, and then
        // -1, gone.
        isHooked = --framesUntilUnhooked >= 0;
    }
    static int LuaIsRunning() { return isRunning ? 1 : 0; }
    static void PicInit() { calls.emplace_back("PicInit"); }
    static void PicSetServer(const char* ip, int port) { calls.push_back(fmt::format("PicSetServer {} {}", ip, port)); }
    static void PicHook() { calls.emplace_back("PicHook"); }
    static void PicUnHook() { calls.emplace_back("PicUnHook"); }
    static void PicSendPic(const char* path, int id) {
        lastPicture = path;
        // Looks at the disk at the moment of sending, so a picture announced before its file
        // exists shows up as "missing".
        calls.push_back(fmt::format("PicSendPic {} {}", Files::IsFile(path) ? "written" : "missing", id));
    }

    static void* Find(std::string_view library, std::string_view entry) {
        // Other libraries are not the fake's business; null tells the host that there is no such
        // entry.
        if (library != NativePlugin::kLibrary) {
            return nullptr;
        }
        // Built on the first lookup and kept. The keys are views of string literals, which live as
        // long as the program.
        static const std::map<std::string_view, void*> entries = {
            {"SetDebugFunction", reinterpret_cast<void*>(&SetDebugFunction)},
            {"SetFrameEnd", reinterpret_cast<void*>(&SetFrameEnd)},
            {"LuaInit", reinterpret_cast<void*>(&LuaInit)},
            {"LuaSetServer", reinterpret_cast<void*>(&LuaSetServer)},
            {"LuaHook", reinterpret_cast<void*>(&LuaHook)},
            {"LuaIsHooked", reinterpret_cast<void*>(&LuaIsHooked)},
            {"LuaUnHook", reinterpret_cast<void*>(&LuaUnHook)},
            {"LuaIsRunning", reinterpret_cast<void*>(&LuaIsRunning)},
            {"PicInit", reinterpret_cast<void*>(&PicInit)},
            {"PicSetServer", reinterpret_cast<void*>(&PicSetServer)},
            {"PicHook", reinterpret_cast<void*>(&PicHook)},
            {"PicUnHook", reinterpret_cast<void*>(&PicUnHook)},
            {"PicSendPic", reinterpret_cast<void*>(&PicSendPic)},
        };
        const auto found = entries.find(entry);
        return found == entries.end() ? nullptr : found->second;
    }

    /// The calls other than the frame ends, which come every frame.
    static std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        // Frame ends would drown the interesting calls in the comparisons, so they are left out
        // and the order of the rest is kept.
        std::ranges::copy_if(calls, std::back_inserter(steps),
                             [](const std::string& call) { return call != "SetFrameEnd"; });
        return steps;
    }
};

class ProfilerTest : public test::CanvasFixture {
protected:
    ProfilerTest() {
        // The fake's values are static, and an earlier test may have changed them.
        FakePlugin::isLibraryTaken = true;
        FakePlugin::isHooked = false;
        FakePlugin::isRunning = true;
        FakePlugin::framesUntilHooked = 0;
        FakePlugin::framesUntilUnhooked = 0;
        Host::DefineNativeLibraries(&FakePlugin::Find);
        // The folder is read when the host asks for it, so libraryFolder may be filled in further
        // down. The second lambda holds `this` and so must not be called after the fixture is
        // gone.
        Host::DefineActivity()
            .Define("getPackageName", [] { return std::string("com.example.game"); })
            .Define("getNativeLibraryDir", [this] { return libraryFolder; });
        Application::Configure({.packageFolder = libraries / "package", .persistentFolder = libraries / "data"});
        libraryFolder = libraries.Path();
        // The content doesn't matter, since the fake never loads it; the profiler looks for the
        // file and passes its path to LuaInit.
        libraries.Write("libluajit-5.1.so.2", "library");
        ProfilerConfig::SetIP("10.0.0.7");
        // The Lua side gets this port and the pictures the next one, so the tests expect 9100 and
        // 9101.
        ProfilerConfig::SetPORT(9100);
        Screen::SetDisplaySize(640, 360);
        host = GameObject::Create("Tools");
    }

    ~ProfilerTest() override {
        // One test makes `other`; elsewhere it is null and is skipped.
        for (GameObject* object : {host.Get(), other.Get()}) {
            if (object) {
                DestroyImmediate(object);
            }
        }
        // Has to follow the destruction above: a profiler destroyed while it records sets the
        // status itself and may call the plug-in, so resetting earlier would leave traces for the
        // next test.
        ProfilerConfig::STATUS = EGuiWrapperStatus::Stopped;
        ProfilerConfig::MODE = EProfilerMode::Invalid;
        FakePlugin::calls.clear();
    }

    /// A profiler as the window's "Start" adds it.
    Profiler& Start(EProfilerMode mode) {
        // The component looks at the status as it is added and refuses to start unless it is
        // Initializing, so this comes before AddComponent.
        ProfilerConfig::STATUS = EGuiWrapperStatus::Initializing;
        Profiler& profiler = *host->AddComponent<Profiler>();
        // Until a mode is set the profiler waits, so this is what lets it go on in the next frame.
        ProfilerConfig::MODE = mode;
        return profiler;
    }

    static void RunFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            RunFrame();
        }
    }

    test::TempFolder libraries;
    std::string libraryFolder;
    Handle<GameObject> host;
    Handle<GameObject> other;
};

TEST_F(ProfilerTest, WithoutTrackManagersItRecordsUntilStopWithFrameEndsAndAPictureEverySixtyFrames) {
    Profiler& profiler = Start(EProfilerMode::Overview);
    // Adding the component does no more than hook up the log callback; the mode Overview brings no
    // Lua calls later either.
    EXPECT_THAT(FakePlugin::calls, ElementsAre("SetDebugFunction"));
    // One state per frame: starting, preparing, recording.
    RunFrame();
    EXPECT_EQ(profiler.State(), EProfilerStatus::Starting);
    RunFrame();
    EXPECT_EQ(profiler.State(), EProfilerStatus::Preparing);
    RunFrame();
    EXPECT_EQ(profiler.State(), EProfilerStatus::Recording);
    EXPECT_EQ(ProfilerConfig::STATUS, EGuiWrapperStatus::Running);

    RunFrames(58);
    // The frame that entered the recording state is not counted, so 58 further frames give 58.
    EXPECT_EQ(profiler.m_framecount, 58);
    EXPECT_THAT(FakePlugin::Steps(), ElementsAre("SetDebugFunction"));
    RunFrames(2);
    EXPECT_EQ(profiler.m_framecount, 60);
    // Sent the frame after the capture, once the file is written.
    RunFrame();
    EXPECT_THAT(FakePlugin::Steps(), ElementsAre("SetDebugFunction", "PicSendPic written 1"));
    EXPECT_EQ(FakePlugin::lastPicture, Application::PersistentDataPath() + "/60.png");
    RunFrames(60);
    EXPECT_EQ(FakePlugin::lastPicture, Application::PersistentDataPath() + "/120.png");
    // 3 + 58 + 2 + 1 + 60 = 124 frames: the frame end is sent from the first frame on, also before
    // the recording starts.
    EXPECT_EQ(std::ranges::count(FakePlugin::calls, "SetFrameEnd"), 124);
}

TEST_F(ProfilerTest, ALuaLibraryThatIsMissingOrRefusedEndsTheStartWithTheFrameworkError) {
    // One way for the Lua library to fail, with the plug-in calls and the log line it must lead
    // to. `line` is null where no extra line is expected.
    struct Case {
        bool hasFile;
        bool isTaken;
        std::vector<std::string> steps;
        const char* line;
    };
    const std::string path = libraryFolder + "/libluajit-5.1.so.2";
    const std::vector<std::string> servers = {"LuaSetServer 10.0.0.7 9100", "PicSetServer 10.0.0.7 9101"};
    // With no file LuaInit is never called; with a refused one it is called with the path. In both
    // cases the picture side and the servers are still set up before the start is given up.
    const Case cases[] = {
        {false, true, {"SetDebugFunction", "PicInit", servers[0], servers[1]}, "Lua Dll do not found!"},
        {true, false, {"SetDebugFunction", "LuaInit " + path, "PicInit", servers[0], servers[1]}, nullptr},
    };
    for (const Case& row : cases) {
        test::LogCapture log;
        FakePlugin::calls.clear();
        FakePlugin::isLibraryTaken = row.isTaken;
        if (!row.hasFile) {
            Files::Remove(path);
        }
        // The returned reference is not kept, because the profiler is gone two frames later.
        Start(EProfilerMode::Lua);
        RunFrames(2);
        EXPECT_FALSE(Profiler::m_instance);
        EXPECT_THAT(FakePlugin::Steps(), testing::ElementsAreArray(row.steps));
        EXPECT_TRUE(log.Contains("Detected LuaFramework = MorwenKit.Profiler.HostLuaFramework"));
        // The path is logged exactly when the file was found, even if the plug-in then refuses it.
        EXPECT_EQ(log.Contains("Detected LuaDll = " + path), row.hasFile);
        EXPECT_FALSE(log.Contains("LuaFramework init success"));
        if (row.line) {
            EXPECT_TRUE(log.Contains(row.line));
        }
        EXPECT_EQ(log.Count("Track manager init failed: lua framework init failed!"), 1);
        EXPECT_EQ(ProfilerConfig::STATUS, EGuiWrapperStatus::Stopped);
        EXPECT_EQ(ProfilerConfig::MODE, EProfilerMode::Invalid);
        // Puts back the file that the first row removed, so that the second can find it.
        libraries.Write("libluajit-5.1.so.2", "library");
    }
    // A failed start must not leave a framework behind that a later start would take for ready.
    EXPECT_FALSE(LuaFramework::Current());
}

TEST_F(ProfilerTest, InModeLuaItHooksUntilTheHookTakesRecordsWhileRunningAndUnhooksUntilItIsGone) {
    // Hides the fixture's `host` in this test. Start is a member of the fixture and still adds the
    // profiler to the game object.
    BraskClient::LuaScriptMgr host;
    // Two hook requests fail and the third takes, so preparing lasts three frames.
    FakePlugin::framesUntilHooked = 2;
    FakePlugin::framesUntilUnhooked = 1;
    Profiler& profiler = Start(EProfilerMode::Lua);
    RunFrames(2);
    ASSERT_TRUE(LuaFramework::Current());
    EXPECT_EQ(LuaFramework::Current()->L(), host.lua()->NativeHandle());
    EXPECT_EQ(profiler.State(), EProfilerStatus::Preparing);
    // Asked again in each frame of the prepare phase while it has not taken.
    RunFrames(2);
    EXPECT_EQ(profiler.State(), EProfilerStatus::Preparing);
    RunFrame();
    EXPECT_EQ(profiler.State(), EProfilerStatus::Recording);
    // The picture hook is asked for along with the Lua hook, so it too appears three times, though
    // nothing refused it.
    EXPECT_THAT(FakePlugin::Steps(),
                ElementsAre("SetDebugFunction", "LuaInit " + libraryFolder + "/libluajit-5.1.so.2", "PicInit",
                            "LuaSetServer 10.0.0.7 9100", "PicSetServer 10.0.0.7 9101", "LuaHook L", "PicHook",
                            "LuaHook L", "PicHook", "LuaHook L", "PicHook"));
    RunFrames(3);
    EXPECT_EQ(profiler.State(), EProfilerStatus::Recording);

    // The plug-in stops sending: the recording ends, and the unhook is asked for until the hook is gone.
    FakePlugin::calls.clear();
    FakePlugin::isRunning = false;
    RunFrame();
    EXPECT_EQ(profiler.State(), EProfilerStatus::Stopping);
    EXPECT_EQ(ProfilerConfig::STATUS, EGuiWrapperStatus::Destroying);
    RunFrame();
    EXPECT_EQ(profiler.State(), EProfilerStatus::Stopping);
    RunFrame();
    EXPECT_EQ(ProfilerConfig::STATUS, EGuiWrapperStatus::Stopped);
    EXPECT_FALSE(Profiler::m_instance);
    // Three frames but two requests: the first leaves the hook in place, as framesUntilUnhooked
    // was 1, and the second removes it.
    EXPECT_THAT(FakePlugin::Steps(), ElementsAre("LuaUnHook", "PicUnHook", "LuaUnHook", "PicUnHook"));

    // A second recording keeps the framework found first.
    FakePlugin::calls.clear();
    FakePlugin::isRunning = true;
    Profiler& again = Start(EProfilerMode::Lua);
    // The hook counter is at -1 by now, so the first request takes at once and three frames reach
    // the recording.
    RunFrames(3);
    EXPECT_EQ(again.State(), EProfilerStatus::Recording);
    // Neither LuaInit nor PicInit appears again, while the servers are set anew for each
    // recording.
    EXPECT_THAT(FakePlugin::Steps(), ElementsAre("SetDebugFunction", "LuaSetServer 10.0.0.7 9100",
                                                 "PicSetServer 10.0.0.7 9101", "LuaHook L", "PicHook"));
    // Destroyed while recording, it stops the managers and leaves the window with nothing to show.
    Destroy(&again);
    RunFrame();
    EXPECT_EQ(ProfilerConfig::STATUS, EGuiWrapperStatus::Destroying);
    EXPECT_FALSE(Profiler::m_instance);
    host.Destroy();
}

TEST_F(ProfilerTest, AProfilerRefusesToStartOutsideTheWindowsStartOrBesideAnother) {
    test::LogCapture log;
    // Added without Start, so the status does not say Initializing and the component disables
    // itself.
    Profiler& early = *host->AddComponent<Profiler>();
    EXPECT_TRUE(log.Contains("Profiler status error, could not start"));
    EXPECT_FALSE(early.IsEnabled());
    EXPECT_FALSE(Profiler::m_instance);

    // The refused component is still on the same object, but it never became the instance and so
    // does not stand in the way.
    Profiler& first = Start(EProfilerMode::Invalid);
    other = GameObject::Create("Other");
    // The status is Initializing this time, so the refusal comes from the first profiler alone.
    Profiler& second = *other->AddComponent<Profiler>();
    EXPECT_TRUE(log.Contains("Duplicated ProfilerStarter instance, could not start"));
    EXPECT_FALSE(second.IsEnabled());
    // The refused one must change neither the instance nor the status that the first one depends
    // on.
    EXPECT_EQ(Profiler::m_instance.Get(), &first);
    EXPECT_EQ(ProfilerConfig::STATUS, EGuiWrapperStatus::Initializing);
    // Without a mode it waits.
    RunFrames(3);
    EXPECT_EQ(first.State(), EProfilerStatus::Waiting);
}

TEST_F(ProfilerTest, TheBindingNamesTheOperationWhoseEntryIsMissingAndLogsThePluginsLinesFromAnyThread) {
    test::LogCapture log;
    // Hides a single entry and passes the other lookups on to the fake.
    Host::DefineNativeLibraries([](std::string_view library, std::string_view entry) -> void* {
        return entry == "LuaIsRunning" ? nullptr : FakePlugin::Find(library, entry);
    });
    try {
        NativePlugin::Lua::IsRunning();
        ADD_FAILURE() << "a missing entry was called";
    } catch (const Error& error) {
        // The message must name both the operation that was called and the entry that could not be
        // found.
        EXPECT_THAT(error.what(), HasSubstr("NativePlugin.Lua.IsRunning"));
        EXPECT_THAT(error.what(), HasSubstr("\"LuaIsRunning\""));
    }
    // Registers the callback that the next line calls through `debug`.
    NativePlugin::Init();
    // Joined at once, so the line has been handed over before the log is read further down.
    std::thread([] { FakePlugin::debug("采样 from a thread"); }).join();
    FakePlugin::calls.clear();
    // An address that is not given must reach the plug-in as a null pointer, not as empty text.
    NativePlugin::Lua::SetServer(std::nullopt, 1);
    NativePlugin::Lua::SetServer("接收端", 2);
    EXPECT_THAT(FakePlugin::calls, ElementsAre("LuaSetServer null 1", "LuaSetServer 接收端 2"));
    EXPECT_TRUE(log.Contains("MorwenNativePlugin: 采样 from a thread"));
}

TEST_F(ProfilerTest, TheWindowStartsTakesTheReceiverAndAModeThenShowsStopUntilStopped) {
    // At this size the window takes the right quarter, 1920 / 4 = 480 wide from x = 1440, and a
    // sixth of the height. Its y counts from the top, unlike the tap points below.
    EXPECT_EQ(GuiWrapper::WindowArea(1920, 1080), Rect(1440, 0, 480, 180));
    Screen::SetDisplaySize(1920, 1080);
    GuiWrapper& window = *host->AddComponent<GuiWrapper>();
    EXPECT_EQ(GuiWrapper::m_instance.Get(), &window);
    RunFrame();
    test::Stage::Screenshot("profiler-start");
    // Points from the bottom left; the window spans x 1440 to 1920 and y 900 to 1080.
    test::Tap({1460, 1049});
    EXPECT_EQ(ProfilerConfig::STATUS, EGuiWrapperStatus::Initializing);
    // An ASSERT, because the test uses the profiler through this handle further down.
    ASSERT_TRUE(window.m_profiler);
    RunFrame();
    test::Stage::Screenshot("profiler-settings");

    // The port keeps its last whole number; the address takes any text.
    test::Tap({1800, 1050});
    // Two deletions turn 9100 into 91, and the configuration follows while typing.
    test::PressKey(KeyCode::Backspace);
    test::PressKey(KeyCode::Backspace);
    EXPECT_EQ(ProfilerConfig::GetPORT(), 91);
    test::TypeText("x");
    EXPECT_EQ(ProfilerConfig::GetPORT(), 91);
    test::TypeText("5");
    // 915 also shows that the x did not stay in the field, since 91x5 would be no whole number.
    EXPECT_EQ(ProfilerConfig::GetPORT(), 915);
    test::Tap({1600, 1050});
    test::PressKey(KeyCode::Backspace);
    test::TypeText("9");
    EXPECT_EQ(ProfilerConfig::GetIP(), "10.0.0.9");
    // The settings can be edited at leisure: without a mode the profiler has not moved on.
    EXPECT_EQ(window.m_profiler->State(), EProfilerStatus::Waiting);

    // Written as a distance from the top: 52 pixels down, below the row with the address and the
    // port.
    test::Tap({1680, 1080 - 52});
    EXPECT_EQ(ProfilerConfig::MODE, EProfilerMode::Lua);
    // Starting, preparing and recording take a frame each, so four are enough.
    RunFrames(4);
    // Recording, it shows "Stop" across the window, tinted red.
    EXPECT_EQ(ProfilerConfig::STATUS, EGuiWrapperStatus::Running);
    test::Stage::Screenshot("profiler-recording");
    // Left, middle and right of the window at one height: red at the three points means that the
    // button spans the width.
    for (const float x : {1460.0f, 1680.0f, 1900.0f}) {
        const Color stop = test::Stage::Pixel(static_cast<int>(x), 1049);
        EXPECT_GT(stop.r, 0.2f);
        EXPECT_LT(stop.g, 0.05f);
    }
    test::Tap({1680, 1049});
    // The tap only asks for the end; the next frame stops the profiler and resets the mode, and
    // after one more the window's handle is empty.
    EXPECT_EQ(ProfilerConfig::STATUS, EGuiWrapperStatus::Destroying);
    RunFrame();
    EXPECT_EQ(ProfilerConfig::STATUS, EGuiWrapperStatus::Stopped);
    EXPECT_EQ(ProfilerConfig::MODE, EProfilerMode::Invalid);
    RunFrame();
    EXPECT_FALSE(window.m_profiler);
    // "Start" again.
    EXPECT_GT(test::Stage::Pixel(1460, 1049).r, 0.2f);
    // The middle is no longer red, which tells the narrower "Start" at the left from the wide
    // "Stop".
    EXPECT_LT(test::Stage::Pixel(1680, 1049).r, 0.2f);
}

}  // namespace

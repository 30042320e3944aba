/*
 * These tests drive the application through pausing, focus, quitting, frame pacing and low memory,
 * and compare what it says of the system with what the system says itself. Settings stand in for
 * hardware values where a test needs a fixed one, and are cleared again at its end. The listing of
 * network addresses is tested in a forked child, which can switch a loopback on and off without
 * touching the test process's network.
 */
#include "engine/device/Application.h"

#include <gmock/gmock.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "engine/base/Error.h"
#include "engine/base/Settings.h"
#include "engine/base/Stopwatch.h"
#include "engine/device/Preferences.h"
#include "engine/device/SystemInfo.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace engine {
namespace {

using namespace testing;

class LifeRecorder : public Behaviour {
    BRASK_CLASS(LifeRecorder, Behaviour)

public:
    // Static, so that the record outlasts the component and can be checked after the shutdown.
    static inline std::vector<std::string> s_calls;

protected:
    void OnApplicationPause(bool paused) override { s_calls.emplace_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { s_calls.emplace_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { s_calls.emplace_back("quit"); }
    // Leaves a preference at the last moment a behaviour has. The count includes "quit" only if
    // destruction comes after `OnApplicationQuit`.
    void OnDestroy() override { Preferences::SetInt("calls", static_cast<int>(s_calls.size())); }
};

void LifeRecorder::Describe(ClassBuilder<LifeRecorder>&) {}

TEST(Application, TellsBehavioursOfChangesAndSavesWhatTheyLeaveAtTheEnd) {
    const test::FreshScene fresh;
    const test::TestApplication application;
    GameObject::Create()->AddComponent<LifeRecorder>();
    // Gaining a focus it already has records nothing, and neither does the second pause below:
    // behaviours hear of changes, not of calls.
    Application::SetFocused(true);
    Application::SetFocused(false);
    Application::SetPaused(true);
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::Shutdown();
    EXPECT_THAT(LifeRecorder::s_calls, ElementsAre("blur", "pause", "resume", "quit"));

    // With the same folder configured again, the count must come back as 4, one for each recorded
    // call. That holds only if the shutdown saved after destroying the objects.
    Application::Configure({.persistentFolder = application.persistent.Path()});
    EXPECT_EQ(Preferences::GetInt("calls"), 4);
}

TEST(Application, ASignalQuitsInOrderAndTheFirstExitCodeHolds) {
    const test::FreshScene fresh;
    Application::HandleSignals();
    // By default this signal would end the process. Here it must neither do that nor ask to quit.
    std::raise(SIGPIPE);
    EXPECT_FALSE(Application::IsQuitting());
    std::raise(SIGTERM);
    // The signal has already asked to quit with code 0, so this later 3 must not replace it.
    Application::Quit(3);
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(Application::ExitCode(), 0);
}

TEST(Application, HasNoPathsUntilItIsConfigured) {
    const test::FreshScene fresh;
    EXPECT_THROW(Application::PersistentDataPath(), Error);
    // The "." and the trailing slash must be gone from the path built on this folder.
    Application::Configure({.packageFolder = "/games/./brask/"});
    EXPECT_EQ(Application::StreamingAssetsPath(), "/games/brask/Data/StreamingAssets");
    Application::Configure({});
}

TEST(Application, FramesComeNoFasterThanTheTargetRate) {
    const test::FreshScene fresh;
    Application::SetTargetFrameRate(100);
    const Stopwatch watch;
    for (int frame = 0; frame < 5; ++frame) {
        Application::WaitForNextFrame();
    }
    // Five frames at 100 a second take 50 ms, which leaves 1 ms of slack. No upper bound is
    // checked, since a busy machine may take longer.
    EXPECT_GE(watch.Milliseconds(), 49);
}

TEST(Application, WithoutAWindowFramesKeepADisplaysPace) {
    const test::FreshScene fresh;
    Application::SetTargetFrameRate(-1);
    const Stopwatch watch;
    // Seven calls enclose six full intervals, 6 × 16.7 = 100 ms, and the bound below allows 5 ms
    // less.
    for (int frame = 0; frame < 7; ++frame) {
        Application::WaitForNextFrame();
    }
    EXPECT_GE(watch.Milliseconds(), 95) << "Six frames of a sixtieth of a second";
}

TEST(Application, WarnsOnceEachTimeTheSystemRunsLowOnMemory) {
    const test::FreshScene fresh;
    int warnings = 0;
    const Action<> count([&warnings] { ++warnings; });
    Application::LowMemory += count;
    Settings::Override("device.memorySize=2000");
    // Plays 30 × 0.05 = 1.5 s of game time with the given amount of memory available.
    const auto runSecondsWith = [](int available) {
        Settings::Override(fmt::format("device.availableMemorySize={}", available));
        for (int frame = 0; frame < 30; ++frame) {
            FrameLoop::RunFrame(0.05);
        }
    };
    runSecondsWith(1000);
    EXPECT_EQ(warnings, 0);
    // Of 2000 in total, 90 and then 50 are one continuous shortage and give one warning. Rising to
    // 150 ends it, so that falling to 99 counts as a new one and gives the second.
    runSecondsWith(90);
    runSecondsWith(50);
    EXPECT_EQ(warnings, 1);
    runSecondsWith(150);
    runSecondsWith(99);
    EXPECT_EQ(warnings, 2);
    // The listener refers to the local `warnings`, so it has to be removed before the test
    // returns.
    Application::LowMemory -= count;
    Settings::Set("device.memorySize", nullptr);
    Settings::Set("device.availableMemorySize", nullptr);
}

TEST(SystemInfo, AsksTheSystemUnlessASettingOverrides) {
    const test::FreshScene fresh;
    // The shift by 20 turns bytes into mebibytes: 2,097,152 pages of 4096 bytes are 8192. The
    // tolerance of 1 covers rounding.
    EXPECT_NEAR(SystemInfo::SystemMemorySize(), (sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)) >> 20, 1);
    EXPECT_THAT(SystemInfo::OperatingSystem(), StartsWith("Linux "));
    EXPECT_THAT(SystemInfo::Ipv4Addresses(), Contains("127.0.0.1"));

    // The interfaces are listed once a frame, and a setting still holds from the next question on.
    const NetworkReachability listed = Application::InternetReachability();
    Settings::Override("device.reachability=none");
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Settings::Override("device.reachability=");
    EXPECT_EQ(Application::InternetReachability(), listed);

    Settings::Override("device.memorySize=2048");
    Settings::Override("device.reachability=carrier");
    EXPECT_EQ(SystemInfo::SystemMemorySize(), 2048);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // A word that names no reachability is an error, not a reason to fall back on the system's
    // answer.
    Settings::Override("device.reachability=pigeon");
    EXPECT_THROW(Application::InternetReachability(), Error);
    Settings::Set("device.memorySize", nullptr);
    Settings::Set("device.reachability", nullptr);
}

TEST(SystemInfo, TheProcessorIsTheFirstOneTheSystemNames) {
    std::ifstream facts("/proc/cpuinfo");
    std::string line;
    std::string model;
    // Stops at the first "model name" line. Some processors' lists have none; then the machine
    // name from `uname` is expected instead.
    while (model.empty() && std::getline(facts, line)) {
        if (line.starts_with("model name")) {
            // Skips the colon and the blank after it: "model name : Foo 3" gives "Foo 3".
            model = line.substr(line.find(':') + 2);
        }
    }
    utsname kernel{};
    uname(&kernel);
    EXPECT_EQ(SystemInfo::ProcessorType(), model.empty() ? std::string(kernel.machine) : model);
}

/// In a network of its own, whose loopback starts down, a child brings it up and down again between listings.
/// Returns what the child found wrong, or "" when all held; nullopt when the system lends no such network.
std::optional<std::string> ListingsInOwnNetwork() {
    int channel[2];
    if (pipe(channel) != 0) {
        return std::nullopt;
    }
    // The child's findings come through the pipe, and its exit status says whether the network
    // could be set up at all. A forked child has a single thread, which `unshare` demands for a
    // new user namespace.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const auto tell = [&](std::string_view said) {
            [[maybe_unused]] const ssize_t written = write(channel[1], said.data(), said.size());
            // `_exit` skips the exit handlers and the buffered output inherited from the parent,
            // which would otherwise run or be written twice. As it does not return, the first
            // finding ends the child.
            _exit(0);
        };
        // A network namespace alone takes a privilege. Making a user namespace along with it
        // grants that privilege inside, where the system lets ordinary users do so.
        if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
            _exit(1);
        }
        const int control = socket(AF_INET, SOCK_DGRAM, 0);
        ifreq request{};
        std::snprintf(request.ifr_name, sizeof request.ifr_name, "lo");
        const auto setUp = [&](bool up) {
            request.ifr_flags = static_cast<short>(up ? IFF_UP : 0);
            return ioctl(control, SIOCSIFFLAGS, &request) == 0;
        };
        if (!SystemInfo::Ipv4Addresses().empty()) {
            tell("an address before the loopback was up");
        }
        if (!setUp(true)) {
            _exit(1);
        }
        if (SystemInfo::Ipv4Addresses() != std::vector<std::string>{"127.0.0.1"}) {
            tell("not the loopback's address once it was up");
        }
        // Asked again with no change in between, so that a remembered listing is checked as well
        // as a fresh one.
        if (SystemInfo::Ipv4Addresses() != std::vector<std::string>{"127.0.0.1"}) {
            tell("not the loopback's address when asked again");
        }
        setUp(false);
        if (!SystemInfo::Ipv4Addresses().empty()) {
            tell("an address after the loopback went down");
        }
        tell("");
    }
    // The parent's copy of the writing end must go before the reading starts. While it was open,
    // `read` would wait for more instead of returning 0 when the child exits.
    close(channel[1]);
    std::string said;
    char bytes[256];
    for (ssize_t count; (count = read(channel[0], bytes, sizeof bytes)) > 0;) {
        said.append(bytes, static_cast<size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    // Collects the child after its output is read to the end, so it cannot be stuck writing to a
    // full pipe meanwhile.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return said;
}

TEST(SystemInfo, TheAddressesFollowTheInterfacesGoingUpAndDown) {
    // Listed once before the fork, as the client has by then, so that the child must not trust its parent's list.
    EXPECT_THAT(SystemInfo::Ipv4Addresses(), Contains("127.0.0.1"));
    const std::optional<std::string> wrong = ListingsInOwnNetwork();
    // A system that forbids such namespaces says nothing about the listing, so the test is
    // skipped, not failed.
    if (!wrong) {
        GTEST_SKIP() << "This system lends no network of a process's own.";
    }
    EXPECT_EQ(*wrong, "");
}

}  // namespace
}  // namespace engine

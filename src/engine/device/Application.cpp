/*
 * Keeps the process-wide state of the running program: folders and platform, exit code, pause and
 * focus, and the pace of frames. `Configure` fills one unlocked record that the path and platform
 * getters read, so it comes before anything that needs a folder. `Quit` only marks the atomic exit
 * code, which `IsQuitting` and `ExitCode` read; the teardown is left to `Shutdown`. Pause and
 * focus changes go on to `Behaviour`, and a pause can also slow `WaitForNextFrame`. Language and
 * reachability can be overridden by settings.
 */
#include "engine/device/Application.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/MainThread.h"
#include "engine/base/Settings.h"
#include "engine/base/Stopwatch.h"
#include "engine/content/Package.h"
#include "engine/device/Preferences.h"
#include "engine/device/internal/NetworkInterfaces.h"
#include "engine/device/internal/Sdl.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr std::string_view kPreferencesFile = ".preferences";
// Doubles as the mark for "not quitting", so `Quit` must never store it as a real code.
constexpr int kStillRunning = INT32_MIN;

ApplicationSetup s_setup;
std::atomic<int> s_exitCode = kStillRunning;

const std::string& Configured(const std::string& folder, std::string_view what) {
    if (folder.empty()) {
        throw Error("The application has no {} folder. Call Application::Configure first.", what);
    }
    return folder;
}

// The order is that of POSIX: `LC_ALL` overrides `LC_MESSAGES`, which overrides `LANG`. An empty
// variable counts as unset. The view points into the environment, so do not keep it across a
// change of that variable.
std::string_view UserLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* locale = std::getenv(variable); locale && *locale) {
            return locale;
        }
    }
    return {};
}

// Compares only the start of the locale, so "pt_BR.UTF-8" and "pt_PT" both give "Portuguese". "C",
// an empty locale and languages outside the table give "English".
std::string_view LanguageOf(std::string_view locale) {
    constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
        {"de", "German"},  {"es", "Spanish"},  {"fr", "French"},     {"id", "Indonesian"},
        {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"},     {"pt", "Portuguese"},
        {"ru", "Russian"}, {"th", "Thai"},     {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    for (const auto& [code, language] : kLanguages) {
        if (locale.starts_with(code)) {
            return language;
        }
    }
    return "English";
}

NetworkReachability ReachabilityOfInterfaces() {
    using enum NetworkReachability;
    bool hasOutsideInterface = false;
    bool hasCarrier = false;
    for (const NetworkInterface& interface : ListNetworkInterfaces()) {
        hasOutsideInterface |= !interface.isLoopback && interface.isEnabled;
        if (!interface.isLoopback && interface.isConnected) {
            // A connected interface that is not mobile data settles the answer at once. A mobile
            // one is only remembered, since a later entry may still be better.
            if (!interface.IsMobileData()) {
                return ReachableViaLocalAreaNetwork;
            }
            hasCarrier = true;
        }
    }
    if (hasCarrier) {
        return ReachableViaCarrierDataNetwork;
    }
    // A machine with loopback alone was set up to play against its own servers.
    return hasOutsideInterface ? NotReachable : ReachableViaLocalAreaNetwork;
}

// Several parts of the client ask within one frame, and listing the interfaces is a round of system calls: the main
// thread lists them once a frame. A frame that lasts, such as the start before the first, lists them again.
NetworkReachability ReachabilityThisFrame() {
    // The statics below have no lock, so other threads go round them and list the interfaces
    // themselves.
    if (!MainThread::IsCurrent()) {
        return ReachabilityOfInterfaces();
    }
    constexpr double kLongestKept = 0.1;
    static int s_frame = -1;
    static double s_listedAt = 0;
    static NetworkReachability s_found = NetworkReachability::NotReachable;
    const int frame = Time::FrameCount();
    const double now = Stopwatch::Now();
    // The time test matters while the frame count stands still: a listing made at 2.00 is reused
    // at 2.05 in the same frame, but renewed at 2.15.
    if (frame != s_frame || now - s_listedAt > kLongestKept) {
        s_found = ReachabilityOfInterfaces();
        s_frame = frame;
        s_listedAt = now;
    }
    return s_found;
}

}  // namespace

void Application::Configure(ApplicationSetup setup) {
    s_setup = std::move(setup);
    // Paths are resolved once, here, so that a later change of the working directory does not move
    // them. An empty folder stays empty, which `Configured` and `HasPersistentFolder` test for.
    if (!s_setup.packageFolder.empty()) {
        s_setup.packageFolder = Files::FullPath(s_setup.packageFolder);
    }
    if (!s_setup.persistentFolder.empty()) {
        s_setup.persistentFolder = Files::FullPath(s_setup.persistentFolder);
        Files::MakeFolders(s_setup.persistentFolder);
        Preferences::Open(Files::Join(s_setup.persistentFolder, kPreferencesFile));
    }
}

void Application::HandleSignals() {
    struct sigaction quit{};
    // Fit for a signal handler because `Quit` does no more than a compare-and-exchange on an
    // atomic. Locks, logging or allocation in it could deadlock with the code that the signal
    // interrupted.
    quit.sa_handler = [](int) { Quit(); };
    // Only the first is caught, so that a second still ends a program that hangs.
    quit.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &quit, nullptr);
    sigaction(SIGTERM, &quit, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void Application::Shutdown() {
    // Makes `IsQuitting` true for the handlers that follow, while an exit code set earlier stands.
    // Behaviours are told before the frame loop shuts down, and the preferences are saved last, so
    // that changes made on the way are kept too.
    Quit();
    Behaviour::NotifyQuit();
    Guarded("Application.quitting", Quitting);
    FrameLoop::Shutdown();
    Guarded("saving the preferences", Preferences::Save);
}

RuntimePlatform Application::Platform() {
    return s_setup.platform;
}

const std::vector<std::string>& Application::Arguments() {
    return s_setup.arguments;
}

std::string Application::Identifier() {
    return Settings::GetString("application.identifier", "com.zelvane.brask");
}

std::string Application::Version() {
    return Settings::GetString("application.version", "1.0.0");
}

std::string Application::ProductName() {
    return Settings::GetString("application.productName", "Brask");
}

std::string Application::EngineVersion() {
    return "1.0.0";
}

std::string Application::SystemLanguage() {
    return Settings::GetString("device.language", LanguageOf(UserLocale()));
}

std::string Application::DataPath() {
    return Files::Join(Configured(s_setup.packageFolder, "package"), Package::kDataFolder);
}

std::string Application::StreamingAssetsPath() {
    return Files::Join(Configured(s_setup.packageFolder, "package"), Package::kStreamingFolder);
}

std::string Application::PersistentDataPath() {
    return Configured(s_setup.persistentFolder, "persistent");
}

bool Application::HasPersistentFolder() {
    return !s_setup.persistentFolder.empty();
}

void Application::Quit(int exitCode) {
    int expected = kStillRunning;
    // The exchange succeeds only from `kStillRunning`, so after `Quit(3)` a `Quit(0)` changes
    // nothing. The `max` lifts INT32_MIN by one, because storing the mark itself would leave the
    // program running.
    s_exitCode.compare_exchange_strong(expected, std::max(exitCode, kStillRunning + 1));
}

bool Application::IsQuitting() {
    return s_exitCode != kStillRunning;
}

int Application::ExitCode() {
    return IsQuitting() ? s_exitCode.load() : 0;
}

void Application::SetPaused(bool paused) {
    // The new state is stored before the behaviours are told, so `IsPaused` already agrees inside
    // their handlers.
    if (std::exchange(s_isPaused, paused) == paused) {
        return;
    }
    Behaviour::NotifyPause(paused);
    if (paused) {
        Guarded("saving the preferences", Preferences::Save);
    }
}

void Application::SetFocused(bool focused) {
    if (std::exchange(s_isFocused, focused) != focused) {
        Behaviour::NotifyFocus(focused);
    }
}

void Application::WaitForNextFrame() {
    // A window that nobody sees does not wait for the display, and would spin; nor does a client without a window,
    // which keeps a display's pace instead.
    constexpr int kRateWhilePaused = 30;
    constexpr int kRateWithoutDisplay = 60;
    static double s_frameStart = Stopwatch::Now();
    int rate = s_targetFrameRate;
    if (rate <= 0) {
        // Reached only when no target rate is set: a positive target holds even during a pause.
        rate = s_isPaused ? kRateWhilePaused : sdl::CurrentWindow() ? 0 : kRateWithoutDisplay;
    }
    // At a rate of 50, with the last frame due at 10.000 and now at 10.015, the next is due at
    // 10.020 and the sleep is 5 ms. Had the frame lasted until 10.030, now would become the due
    // time, so lost frames are not caught up in a burst. A rate of 0 asks for no sleep.
    const double now = Stopwatch::Now();
    // Counted from when the last frame was due, so that oversleeping does not add up.
    s_frameStart = std::max(now, rate > 0 ? s_frameStart + 1.0 / rate : now);
    std::this_thread::sleep_for(std::chrono::duration<double>(s_frameStart - now));
}

void Application::OpenURL(std::string_view url) {
    // The log gets the address only up to its "?", without the query. `UrlOpened` gets all of it.
    Log::Info(fmt::format("Opening {}", url.substr(0, url.find('?'))));
    UrlOpened(std::string(url));
    if (sdl::CurrentWindow() && SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Warning(fmt::format("The address could not be opened: {}", SDL_GetError()));
    }
}

void Application::Vibrate() {
    Vibrated();
    sdl::Rumble();
}

NetworkReachability Application::InternetReachability() {
    const std::string chosen = Settings::GetString("device.reachability");
    if (chosen.empty()) {
        return ReachabilityThisFrame();
    }
    // The order must match `NetworkReachability`, because the index is cast to it: "carrier" is
    // found at 1, which is `ReachableViaCarrierDataNetwork`.
    constexpr std::string_view kNames[] = {"none", "carrier", "local"};
    const auto* name = std::ranges::find(kNames, chosen);
    if (name == std::end(kNames)) {
        throw Error("The setting \"device.reachability\" must be \"none\", \"carrier\" or \"local\".");
    }
    return static_cast<NetworkReachability>(name - kNames);
}

void Application::Describe(ClassBuilder<Application>& type) {
    BRASK_ENUM(RuntimePlatform, WindowsPlayer, IPhonePlayer, Android);
    BRASK_ENUM(NetworkReachability, NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork);
    // A function pointer carries no default arguments, so the 0 for `Quit` is given again through
    // `Defaults`.
    type.Property("platform", &Platform, Scripted)
        .Property("isMobilePlatform", &IsMobilePlatform, Scripted)
        .Property("identifier", &Identifier, Scripted)
        .Property("version", &Version, Scripted)
        .Property("productName", &ProductName, Scripted)
        .Property("engineVersion", &EngineVersion, Scripted)
        .Property("systemLanguage", &SystemLanguage, Scripted)
        .Property("isPlaying", &IsPlaying, Scripted)
        .Property("isFocused", &IsFocused, Scripted)
        .Property("dataPath", &DataPath, Scripted)
        .Property("streamingAssetsPath", &StreamingAssetsPath, Scripted)
        .Property("persistentDataPath", &PersistentDataPath, Scripted)
        .Property("targetFrameRate", &TargetFrameRate, &SetTargetFrameRate, Scripted)
        .Property("internetReachability", &InternetReachability, Scripted)
        .Field("lowMemory", &LowMemory, Scripted)
        .Field("quitting", &Quitting, Scripted)
        .Method("Quit", &Quit, Scripted)
        .Defaults({0})
        .Method("OpenURL", &OpenURL, Scripted)
        .Method("Vibrate", &Vibrate, Scripted);
}

}  // namespace engine

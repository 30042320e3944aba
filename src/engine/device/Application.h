#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace engine {

/// Whose branches of the game run. Scripts and servers know these numbers.
enum class RuntimePlatform { WindowsPlayer = 2, IPhonePlayer = 8, Android = 11 };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct ApplicationSetup {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string packageFolder;
    std::string persistentFolder;
    std::vector<std::string> arguments;  ///< The program's path, then what the game is to see.
};

/// The running program: where its files are, and its life cycle. Any thread may read the facts and call `Quit`.
class Application {
    BRASK_CLASS(Application)

public:
    /// Call it before other threads start. Makes the persistent folder, and loads the preferences from it.
    static void Configure(ApplicationSetup setup);
    /// Makes SIGINT and SIGTERM quit in order, and ignores SIGPIPE.
    static void HandleSignals();
    /// After the last frame: tells the behaviours, destroys all objects and saves the preferences.
    static void Shutdown();

    static RuntimePlatform Platform();
    static bool IsMobilePlatform() { return Platform() != RuntimePlatform::WindowsPlayer; }
    static const std::vector<std::string>& Arguments();
    /// The settings "application.identifier", "application.version" and "application.productName".
    static std::string Identifier();
    static std::string Version();
    static std::string ProductName();
    static std::string EngineVersion();
    /// In English, such as "Chinese" or "English": the setting "device.language", or else the user's locale.
    static std::string SystemLanguage();

    /// False only in tools that preview content.
    static bool IsPlaying() { return s_isPlaying; }
    static void SetPlaying(bool playing) { s_isPlaying = playing; }

    /// These are absolute, have no final slash, and throw while the folder is not configured.
    static std::string DataPath();             ///< The package's "Data" folder.
    static std::string StreamingAssetsPath();  ///< The "StreamingAssets" folder in that.
    static std::string PersistentDataPath();
    static bool HasPersistentFolder();

    /// The frame in progress is the last one. The first exit code holds.
    static void Quit(int exitCode = 0);
    static bool IsQuitting();
    static int ExitCode();

    /// The window reports these; so may a test. Behaviours hear of changes only. A pause saves the preferences.
    static void SetPaused(bool paused);
    static bool IsPaused() { return s_isPaused; }
    static void SetFocused(bool focused);
    static bool IsFocused() { return s_isFocused; }

    /// Frames a second; -1 leaves it to the display.
    static int TargetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int rate) { s_targetFrameRate = rate; }
    /// Sleeps out what the target frame rate leaves of this frame. The main loop calls it between frames.
    static void WaitForNextFrame();

    /// Opens a web, mail or app address in the user's handler. Without a window it is only announced and logged.
    static void OpenURL(std::string_view url);
    /// One short pulse, where the machine has something that rumbles.
    static void Vibrate();

    /// The setting "device.reachability" ("none", "carrier" or "local"), or else what the network interfaces show.
    static NetworkReachability InternetReachability();

    /// Raised on the main thread. `LowMemory` comes from the window, or from a look at what the system has left.
    static inline Event<> LowMemory;
    static inline Event<> Quitting;
    static inline Event<> Vibrated;
    static inline Event<std::string> UrlOpened;

private:
    static inline bool s_isPlaying = true;
    static inline bool s_isPaused = false;
    static inline bool s_isFocused = true;
    static inline int s_targetFrameRate = -1;
};

}  // namespace engine

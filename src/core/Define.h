#pragma once

#include <string>
#include <string_view>

namespace BraskClient {

struct Const {
    /// The application's folder inside the persistent one.
    static constexpr std::string_view AppName = "brask";
};

/// Opens an address outside the game, in the system's browser.
struct URLHandler {
    static void OpenURL(std::string_view url);
};

enum class BranchType { Trunk = 0, Release = 1, Development = 2 };

/// The client's folders. All but `UserDataPath` end with a slash. The first use of `DataPath`, or of a folder below it,
/// belongs to the main thread; after that any thread may ask.
class Define {
public:
    static constexpr std::string_view PlatformCode = "Android";
    static constexpr std::string_view EncKey;
    /// The preference that names a developer's branch.
    static constexpr std::string_view BranchName = "TR_Branch";

    /// Whether the Lua host logs its start.
    static inline bool IsDebugLog = true;

    static std::string AppContentPath();
    static std::string StreamingPathForWWW();
    static std::string UserDataPath();
    static std::string TopDataPath();

    /// The folder of the current resource version type.
    static std::string DataPath();
    static std::string DownLoadPath();
    /// These three keep their first value through `ResetDataPath`.
    static std::string DownLoadLuaPath();
    static std::string DownLoadStreamAssetsPath();
    /// Relative to the persistent folder.
    static std::string DownLoadAudioPath();

    /// Throws for a type that would lead out of `TopDataPath`.
    static void ResetDataPath(std::string_view resVersionType);
    static void ResetDataPath();

    static bool IsTrunk();
    static bool IsBranch(BranchType branch);

    /// A name below the persistent folder. It may begin with a slash; it throws when it would lead outside.
    static std::string InUserData(std::string_view name);
};

}  // namespace BraskClient

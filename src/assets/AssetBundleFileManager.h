#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Bundle;
class BundleRequest;
}  // namespace engine

namespace BraskEngine {

/// Knows where a bundle's file is: in the download folder, or else in the package. An index of the download folder,
/// filled in the background, spares the many checks the file system; any thread may use it.
///
/// Bundle names come from a downloaded manifest. One that would leave its folder is logged, and then has an empty path
/// and no file.
class AssetBundleFileManager {
public:
    /// The folder of the downloaded manifest and name map, and the same as a URL.
    static inline std::string FileAddress;
    static inline std::string URLAddress;

    /// Below the package's streaming folder.
    static std::string InPackageBasePath();
    /// Worked out once for the process.
    static const std::string& GetDownloadPath();

    /// Starts to list the download folder. Until that is done, checks ask the file system.
    static void InitAbHashSet();
    static void Reset();
    static bool IsIndexReady();
    /// Call it for each file that is put into the download folder.
    static void AddHashSet(std::string_view bundle);
    /// Call it for each file that is taken out of the download folder.
    static void RemoveHashSet(std::string_view bundle);
    static void DebugLog(std::string_view bundle);

    static bool CheckBundleFileExists(std::string_view bundleName, std::string& bundlePath);
    /// Always asks the file system.
    static bool CheckFileExist(std::string_view fileName);

    static std::string GetBundlePath(std::string_view bundleName);
    static std::string GetInPackagePath(std::string_view bundleName);
    static std::string GetInPackageLoadPath(std::string_view bundlePath);

    static std::shared_ptr<engine::Bundle> LoadAssetBundle(std::string_view bundleName);
    static std::shared_ptr<engine::BundleRequest> LoadAssetBundleAsync(std::string_view bundleName);
};

}  // namespace BraskEngine

/*
 * Works out the path of a bundle file, in the download folder if it is there and otherwise in the
 * package, and opens bundles from that path. A background thread collects the names in the
 * download folder into a set guarded by a mutex. Until that listing is complete, lookups go to the
 * file system instead, so callers need not wait for it. Names are checked before they become part
 * of a path, and a refused one yields an empty path.
 */
#include "assets/AssetBundleFileManager.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/OrderedSet.h"
#include "engine/content/Bundle.h"
#include "engine/device/Application.h"

namespace BraskEngine {

using namespace engine;

namespace {

/// The names of the files in the download folder.
class DownloadIndex {
public:
    void StartListing(std::string folder) {
        // The thread owns its copy of the folder name, but uses this object through the pointer,
        // so it must be joined before the other members are destroyed.
        m_lister = std::jthread([this, folder = std::move(folder)](std::stop_token stop) { List(folder, stop); });
    }

    /// Stops a listing first, which would otherwise declare the emptied index ready.
    void Clear() {
        // Assigning an empty jthread requests a stop and joins, so the caller may wait out a pause
        // or the reading of the folder. It has to come before the lock: the lister takes the same
        // mutex in Add, and joining it with the mutex held would deadlock.
        m_lister = {};
        const std::lock_guard lock(m_mutex);
        DownLoadInit = false;
        DownLoadHashSet.clear();
    }

    void Add(std::string_view name) {
        const std::lock_guard lock(m_mutex);
        // Also works during a listing. A file that arrives after the folder was read still gets
        // into the set, and a name added twice is kept once.
        DownLoadHashSet.insert(std::string(name));
    }

    void Remove(std::string_view name) {
        const std::lock_guard lock(m_mutex);
        DownLoadHashSet.erase(std::string(name));
    }

    /// Nothing while it is not ready.
    std::optional<bool> Contains(std::string_view name) const {
        const std::lock_guard lock(m_mutex);
        // An unfinished set cannot tell a missing file from one not yet listed, so even a name it
        // already holds gets no answer.
        return DownLoadInit ? std::optional(DownLoadHashSet.contains(name)) : std::nullopt;
    }

private:
    static constexpr size_t kFilesPerPause = 100;
    static constexpr std::chrono::milliseconds kPause{10};

    void List(const std::string& folder, const std::stop_token& stop) {
        try {
            // Read without the lock, so lookups are not held up by the disk.
            const std::vector<std::string> names = Files::ListFiles(folder);
            Debugger::Log("ab_files len:{0}", names.size());
            for (size_t index = 0; index < names.size() && !stop.stop_requested(); ++index) {
                Add(names[index]);
                // Leaves the disk and the processor to the start-up.
                if (index % kFilesPerPause == 0) {
                    // Index 0 pauses too: 1000 names pause at 0, 100 and so on up to 900, ten
                    // times, or about 100 ms in all. The lock is not held here.
                    std::this_thread::sleep_for(kPause);
                }
            }
            const std::lock_guard lock(m_mutex);
            // A stopped listing is incomplete, and marking it ready would report the files it did
            // not reach as missing.
            DownLoadInit = !stop.stop_requested();
        } catch (const std::exception& error) {
            // An exception that left the thread function would end the process. Here the index
            // just stays unready, and checks go on asking the file system.
            Debugger::Log("AllResources Error path:{0}", folder);
            Debugger::Log("AllResources Error msg:{0}", error.what());
        }
    }

    mutable std::mutex m_mutex;
    OrderedSet<std::string> DownLoadHashSet;
    bool DownLoadInit = false;
    std::jthread m_lister;  ///< Last, so that it is joined before the rest goes.
};

DownloadIndex& Index() {
    // Made on the first call, which the language guards against several threads at once.
    static DownloadIndex index;
    return index;
}

bool AcceptName(std::string_view name) {
    if (!Files::IsSafeName(name)) {
        Debugger::LogError("The bundle name '{0}' is refused: it does not stay inside its folder.", name);
        return false;
    }
    return true;
}

std::string_view PackageFolderOf(RuntimePlatform platform) {
    // Each result brings its own separators, since GetInPackageLoadPath joins the parts without
    // adding any. A platform without a case ends in the throw below.
    switch (platform) {
        case RuntimePlatform::Android:
            return "!assets/";
        case RuntimePlatform::IPhonePlayer:
            return "/Raw/";
        case RuntimePlatform::WindowsPlayer:
            return "/StreamingAssets/";
    }
    throw Error("The platform {} is not supported.", EnumName(platform));
}

}  // namespace

std::string AssetBundleFileManager::InPackageBasePath() {
    return fmt::format("{}/AllResources/", BraskClient::Define::PlatformCode);
}

const std::string& AssetBundleFileManager::GetDownloadPath() {
    // A later change of the source path is not seen. The returned reference stays valid until the
    // statics are destroyed at exit.
    static const std::string DownloadPath = BraskClient::Define::DownLoadPath();
    return DownloadPath;
}

void AssetBundleFileManager::InitAbHashSet() {
    // Comes before the folder test, so that names from an earlier listing do not survive when the
    // folder is gone. The index then stays unready.
    Reset();
    const std::string& folder = GetDownloadPath();
    if (!Files::IsFolder(folder)) {
        Debugger::Log("{0} Directory not Exists", folder);
        return;
    }
    Debugger::Log("{0} start add", folder);
    Index().StartListing(folder);
}

void AssetBundleFileManager::Reset() {
    Index().Clear();
}

bool AssetBundleFileManager::IsIndexReady() {
    // The name does not matter here: only whether there is an answer at all, be it true or false.
    return Index().Contains({}).has_value();
}

void AssetBundleFileManager::AddHashSet(std::string_view bundle) {
    Index().Add(bundle);
}

void AssetBundleFileManager::RemoveHashSet(std::string_view bundle) {
    Index().Remove(bundle);
}

void AssetBundleFileManager::DebugLog(std::string_view bundle) {
    Debugger::Log("AddHashSet :{0}", bundle);
}

bool AssetBundleFileManager::CheckBundleFileExists(std::string_view bundleName, std::string& bundlePath) {
    if (!AcceptName(bundleName)) {
        bundlePath.clear();
        return false;
    }
    const std::optional<bool> isIndexed = Index().Contains(bundleName);
    // Set even when the file is absent, so a caller must go by the result. An empty path means
    // that the name was refused.
    bundlePath = Files::JoinOutsideName(GetDownloadPath(), bundleName);
    return isIndexed ? *isIndexed : Files::IsFile(bundlePath);
}

bool AssetBundleFileManager::CheckFileExist(std::string_view fileName) {
    return AcceptName(fileName) && Files::IsFile(Files::JoinOutsideName(GetDownloadPath(), fileName));
}

std::string AssetBundleFileManager::GetBundlePath(std::string_view bundleName) {
    std::string downloaded;
    const bool isDownloaded = CheckBundleFileExists(bundleName, downloaded);
    // Has three outcomes: a downloaded file gives its path, a refused name the empty path, and any
    // other name the path in the package. Testing for the empty path also avoids a second check,
    // which would log the refusal again.
    return isDownloaded || downloaded.empty() ? downloaded : GetInPackagePath(bundleName);
}

std::string AssetBundleFileManager::GetInPackagePath(std::string_view bundleName) {
    return AcceptName(bundleName) ? GetInPackageLoadPath(InPackageBasePath().append(bundleName)) : "";
}

std::string AssetBundleFileManager::GetInPackageLoadPath(std::string_view bundlePath) {
    // On Windows, bundle "x" gives the data path, then "/StreamingAssets/", then the platform code
    // and "/AllResources/x". The name is not checked here, but in GetInPackagePath.
    return fmt::format("{}{}{}", Application::DataPath(), PackageFolderOf(Application::Platform()), bundlePath);
}

std::shared_ptr<Bundle> AssetBundleFileManager::LoadAssetBundle(std::string_view bundleName) {
    return Bundle::LoadFromFile(GetBundlePath(bundleName));
}

std::shared_ptr<BundleRequest> AssetBundleFileManager::LoadAssetBundleAsync(std::string_view bundleName) {
    return Bundle::LoadFromFileAsync(GetBundlePath(bundleName));
}

}  // namespace BraskEngine

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "assets/BundleManifest.h"
#include "assets/NameMap.h"
#include "assets/RefSet.h"
#include "core/lifetime/Singleton.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Routine.h"

class BundleManifest;
class IBundleManifest;

namespace engine {
enum class LoadSceneMode;
}

namespace BraskEngine {

class AsyncAssetloader;
class AsyncSceneLoader;
class AsyncTask;
class AsyncTaskManager;
class DelayedUnloads;

using AssetLoaderPtr = std::shared_ptr<AsyncAssetloader>;
using SceneLoaderPtr = std::shared_ptr<AsyncSceneLoader>;
using AssetCallback = engine::Action<AssetLoaderPtr>;
/// Takes the scene's name.
using SceneCallback = engine::Action<const std::string&>;

/// Turns the name of a resource into a loaded object: it finds the bundle, has missing files downloaded, loads the
/// bundle with all that it needs, and unloads it some time after the last `RefSet` has let go. `ResourcesManager`
/// drives it. Every request throws without a set. Main thread only.
class AssetDepot : public Singleton<AssetDepot> {
public:
    enum class State { Uninitialized, Initializing, Initialized };

    /// The record of one bundle file (assets/depot/DepotBundle.h).
    class Bundle;
    using BundlePtr = std::shared_ptr<Bundle>;

    static constexpr const auto& NameMapABName = NameMap::kBundleName;
    static constexpr const auto& AllResourcesABName = BundleManifest::kBundleName;

    /// In seconds: the period of the unload scan, and the two delays between a last release and the unload.
    static inline float UnloadTime = 5;
    static inline float EachUnloadTime = 60;
    static inline float FastUnloadTime = 1;

    AssetDepot();
    ~AssetDepot() override;

    /// Drops all loads and records, and builds the table anew. Without variants the name map stays as it is.
    engine::Routine InitDepot(engine::Handle<BundleManifest> manifest,
                              std::optional<std::vector<std::string>> variants);
    void InitNameMap(const std::vector<std::string>& variants);
    /// Only builds the table, for tools that ask about dependencies.
    void InitDepotEditor(const IBundleManifest& manifest);
    static State AssetDepotState();

    /// Never gives null. A refused request is answered before this returns, with the shared empty loader.
    static AssetLoaderPtr LoadAssetAsync(std::string_view resourcesName, const RefSetPtr& assetRefSet,
                                         const AssetCallback& callBack, bool allAsset = false,
                                         bool isSelfResource = true);
    /// Downloads nothing, and gives null while the bundle is loading asynchronously. Throws for an unknown name.
    static engine::Handle<engine::Object> LoadAsset(std::string_view resourcesName, const RefSetPtr& assetRefSet);

    /// A refused request gives null. Only the second then calls back, before it returns.
    static SceneLoaderPtr LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode loadSceneMode,
                                         const RefSetPtr& assetRefSet, const SceneCallback& callBack);
    static SceneLoaderPtr LoadSceneAsyncWithCallback(const std::string& sceneName, engine::LoadSceneMode loadSceneMode,
                                                     const RefSetPtr& assetRefSet, const SceneCallback& callBack);
    /// Loads a scene's bundles without opening it. Only a refusal calls back.
    static void PreloadScene(const std::string& sceneName, const RefSetPtr& assetRefSet,
                             const SceneCallback& callBack = {});
    static void UnloadSceneAsync(const std::string& sceneName, const engine::Action<>& callback);
    static void UnloadSceneAsync(const std::string& sceneName);

    /// For the downloader, when the last file of a request is on the disk.
    static void LoadAssetAsyncForDWPCallBack(std::string_view resourcesName, const AssetLoaderPtr& loader);
    static void LoadSceneAsyncForDWPCallBack(const std::string& sceneName, const SceneLoaderPtr& loader);
    /// Whether all of the resource's files are there. Those that are not are asked for.
    static bool CheckResReady(std::string_view resourcesName);

    static bool ExistResource(std::string_view resourcesName);
    static const NameMap::LoadNameInfo* GetNameInfo(std::string_view resourcesName);
    std::optional<std::string> GetAbNameByResourceName(std::string_view resourcesName) const;
    static BundlePtr GetBundleByResName(std::string_view resourcesName);
    /// All that the bundle needs, directly or not.
    static std::optional<std::vector<std::string>> GetDependents(std::string_view bundleName);
    static int LoadedBundleCount();
    /// Takes one reference off the resource's bundle, without a set.
    static void ReleaseBundle(std::string_view resourcesName);

    void Update();
    void LateUpdate();
    void OnQuit();

    AsyncTaskManager& GetTaskManager() const { return *m_taskManager; }
    void AddFastLoaders(const std::shared_ptr<AsyncTask>& task);
    static void SetMaxLoadingTimePreFrame(uint32_t milliSecond);
    static void CleanCurrentLoadAssetCallBack();
    /// Drops the loads whose priority was not raised, without callbacks. Requesters keep what is in their sets.
    static void ResetLoad();

    void TriggerUnloadUnusedAssets();
    /// Unloads at once all that waits out its delay.
    void ReleaseWaitUnload();
    /// Both hold for a last release that comes within a second.
    void SetReleaseImmediateResName(std::string_view resName);
    void SetFastUnloadResName(std::string_view resName);

    std::string ShowAbInMemory() const;
    std::string GetAbDependency(std::string_view bundleName) const;
    std::string GetAbDetailByName(const std::optional<std::string>& bundleName) const;
    static void LookBundle(std::string_view resourcesName);
    /// These two switch the trace lines on, and `CloseDebug` switches them off.
    void PrintInfo();
    void LogABUseInfo();
    void CloseDebug();
    static void ShowNoResourceTips(const std::string& text);

private:
    /// Where a resource lies, in the active variant.
    struct Location {
        std::string bundleName;
        std::string loadPath;
        BundlePtr bundle;
    };

    std::vector<BundlePtr> DiscardBundles();
    std::vector<std::string> ExclusionBundleList() const;
    void Rebuild(const IBundleManifest& manifest, const std::optional<std::vector<std::string>>& variants);
    void CreateBundles(const IBundleManifest& manifest);

    bool IsInitialized() const { return m_initializeState == State::Initialized; }
    std::string StateComplaint() const;
    BundlePtr FindBundle(std::string_view bundleName) const { return m_allBundles.GetOr(bundleName); }
    Location Locate(std::string_view resourcesName) const;
    const NameMap::LoadNameInfo* FindNameInfo(std::string_view resourcesName, bool showLog) const;
    /// True only the first time for each name.
    bool IsFirstDownload(std::string_view resourcesName) { return m_downResList.emplace(resourcesName).second; }

    AssetLoaderPtr RefuseAsset(const AssetCallback& callBack, const std::string& reason);
    AssetLoaderPtr RequestAsset(std::string_view resourcesName, const RefSetPtr& assetRefSet,
                                const AssetCallback& callBack, bool allAsset);
    bool AdmitScene(const std::string& sceneName, const RefSetPtr& assetRefSet, const SceneCallback& onRefused,
                    std::string_view noNameError) const;
    static void ReportMissingScene(const std::string& sceneName);
    SceneLoaderPtr RequestScene(const std::string& sceneName, engine::LoadSceneMode loadSceneMode,
                                const RefSetPtr& assetRefSet, const SceneCallback& callBack,
                                const SceneCallback& onRefused);

    AssetLoaderPtr m_emptyLoader;
    engine::OrderedMap<std::string, BundlePtr> m_allBundles;
    std::unique_ptr<AsyncTaskManager> m_taskManager;
    engine::Handle<NameMap> m_nameMap;
    State m_initializeState = State::Uninitialized;
    int m_currentLoadedBundleCount = 0;
    std::unique_ptr<DelayedUnloads> m_unloads;
    std::unordered_set<std::string> m_downResList;
};

}  // namespace BraskEngine

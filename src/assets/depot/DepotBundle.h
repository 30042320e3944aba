#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/AssetDepot.h"
#include "assets/ReferencedObject.h"

namespace engine {
class AssetRequest;
class Bundle;
}  // namespace engine

namespace BraskEngine {

class AsyncBundleLoader;
class AsyncLoadSomethingFromBundle;

/// The depot's record of one bundle file. It is held by its requesters, by the loaders that wait for it, and by the
/// bundles that need it. A file that cannot be opened counts as loaded, and gives no assets.
class AssetDepot::Bundle : public ReferencedObject, public std::enable_shared_from_this<Bundle> {
public:
    enum class State { Unloaded, Loading, Loaded };

    using WaitingLoader = std::shared_ptr<AsyncLoadSomethingFromBundle>;

    Bundle(std::string bundleName, AssetDepot& depot);
    /// Once all records exist.
    void InitDependencies(const IBundleManifest& manifest);

    const std::string& BundleName() const { return m_bundleName; }
    std::string Name() const override { return m_bundleName; }
    std::string ToString() const;
    const std::vector<BundlePtr>& GetAllDependencies() const { return m_allDependencies; }
    bool IsSceneBundle() const { return m_isSceneBundle; }

    State CurrentState() const { return m_state; }
    bool isLoading() const { return m_state == State::Loading; }
    bool isUnloaded() const { return m_state == State::Unloaded; }
    /// Its own file is open, even if it still waits for others.
    bool IsLoaded() const;
    bool DependenciesIsLoaded() const;
    float GetLoadProgress(bool isInternal = false);

    void LoadBundle(RefSet& refSet);
    void LoadBundleAsync(RefSet& refSet);
    void ChangeLoadPriority();

    engine::Handle<engine::Object> LoadAsset(std::string_view assetPath, RefSet& refSet);
    AssetLoaderPtr LoadAssetAsync(std::string assetPath, const RefSetPtr& refSet, bool allAssets);
    SceneLoaderPtr LoadSceneAsync(std::string sceneName, engine::LoadSceneMode mode, const RefSetPtr& refSet);
    void PreloadScene(std::string sceneName, const RefSetPtr& refSet);

    /// Loaders that hold nothing while the files are downloaded, and their resumption.
    static AssetLoaderPtr MakeAssetLoader(std::string assetPath, const RefSetPtr& refSet, bool allAssets);
    static SceneLoaderPtr MakeSceneLoader(std::string sceneName, const RefSetPtr& refSet, engine::LoadSceneMode mode);
    void LoadAssetAsyncForDWP(const WaitingLoader& loader) { Resume(loader); }
    void LoadSceneAsyncForDWP(const WaitingLoader& loader) { Resume(loader); }

    /// All loads of one path share a request, whatever their type, until the bundle is unloaded.
    std::shared_ptr<engine::AssetRequest> LoadAssyncAsyncFromBundle(const std::string& assetPath,
                                                                    const engine::Class* type);
    std::shared_ptr<engine::AssetRequest> LoadAllAssyncAsyncFromBundle(const engine::Class* type);

    void PendingLoader(WaitingLoader loader) { m_pendingLoaders.push_back(std::move(loader)); }
    /// Cancels the waiting loaders, without callbacks.
    void CleanPendingLoader();

    /// The three ways in which the file's loader ends.
    void OnAsyncLoaded(const AsyncBundleLoader& loader);
    void OnCancel();
    void OnLoaderAbandoned();

    /// False while the file is being read: try again later.
    bool TriggerUnload();
    /// Destroys every object that was loaded from the bundle.
    void Unload();
    /// Closes the file for a new initialisation, which keeps its objects unless it is a repair. False as above.
    bool Release();
    /// The depot no longer lists this record, so what its holders do concerns nobody.
    void Discard();

protected:
    void OnFistReferenced() override;
    void OnLastDereferenced() override;

private:
    std::vector<BundlePtr> FindRecords(const std::vector<std::string>& names) const;
    bool HasAssets() const { return m_assetBundle && !m_isSceneBundle; }
    float LoaderProgress() const;
    float DependenciesProgress();

    void BeginLoading();
    void Resume(const WaitingLoader& loader);
    void Attach(const WaitingLoader& loader);
    void MarkLoaded(std::shared_ptr<engine::Bundle> assetBundle);
    void SchedulePendingLoaders();
    void AbandonPendingLoaders();
    void Close(bool destroyAssets);
    AsyncTaskManager& Tasks() const { return m_depot.GetTaskManager(); }

    static constexpr char LoadAllKey[] = "//all";
    /// The bundles that the running progress query has counted.
    static inline std::vector<const Bundle*> HasCaculateList;

    AssetDepot& m_depot;
    std::shared_ptr<engine::Bundle> m_assetBundle;
    std::shared_ptr<AsyncBundleLoader> m_bundleLoader;  ///< Set exactly while `Loading`.
    std::string m_bundleName;
    std::vector<BundlePtr> m_directDependencies;
    std::vector<BundlePtr> m_allDependencies;
    std::vector<WaitingLoader> m_pendingLoaders;
    State m_state = State::Unloaded;
    bool m_isSceneBundle;
    bool m_isDiscarded = false;
    bool m_isBeingWalked = false;  ///< Ends a walk of the dependencies that comes round in a circle.
    RefSet m_dependenciesRef;
    std::unordered_map<std::string, std::shared_ptr<engine::AssetRequest>> m_requestCache;
};

}  // namespace BraskEngine

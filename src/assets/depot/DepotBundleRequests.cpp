/*
 * Answers asset and scene requests against one bundle, at once or through loaders that wait for
 * it. An asynchronous request makes a loader, gives it the requester's reference set and passes it
 * to `Attach`, which asks for the bundle and then schedules the loader or leaves it pending.
 * Pending loaders later leave in one sweep: scheduled, abandoned or cancelled. The set must be on
 * the loader before `Attach`, which dereferences it. The last two methods start requests on the
 * loaded bundle itself and share them through `m_requestCache`.
 */
#include <utility>

#include "assets/depot/DepotBundle.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "assets/tasks/AsyncPreloader.h"
#include "assets/tasks/AsyncSceneLoader.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "core/Debugger.h"
#include "engine/content/Bundle.h"

using namespace engine;

namespace BraskEngine {

Handle<Object> AssetDepot::Bundle::LoadAsset(std::string_view assetPath, RefSet& refSet) {
    // Must come before `HasAssets`, since the answer depends on what this call has loaded.
    LoadBundle(refSet);
    return HasAssets() ? m_assetBundle->LoadAsset(assetPath) : nullptr;
}

AssetLoaderPtr AssetDepot::Bundle::MakeAssetLoader(std::string assetPath, const RefSetPtr& refSet, bool allAssets) {
    const AssetLoaderPtr loader = AsyncAssetloader::Malloc(nullptr, std::move(assetPath), allAssets);
    loader->m_StayRefset = refSet;
    return loader;
}

SceneLoaderPtr AssetDepot::Bundle::MakeSceneLoader(std::string sceneName, const RefSetPtr& refSet, LoadSceneMode mode) {
    const SceneLoaderPtr loader = AsyncSceneLoader::Malloc(nullptr, std::move(sceneName), mode);
    loader->m_StayRefset = refSet;
    return loader;
}

AssetLoaderPtr AssetDepot::Bundle::LoadAssetAsync(std::string assetPath, const RefSetPtr& refSet, bool allAssets) {
    const AssetLoaderPtr loader = MakeAssetLoader(std::move(assetPath), refSet, allAssets);
    Attach(loader);
    return loader;
}

SceneLoaderPtr AssetDepot::Bundle::LoadSceneAsync(std::string sceneName, LoadSceneMode mode, const RefSetPtr& refSet) {
    const SceneLoaderPtr loader = MakeSceneLoader(std::move(sceneName), refSet, mode);
    Attach(loader);
    return loader;
}

void AssetDepot::Bundle::PreloadScene(std::string sceneName, const RefSetPtr& refSet) {
    const auto preloader = std::make_shared<AsyncPreloader>();
    preloader->Init(nullptr, std::move(sceneName));
    preloader->m_StayRefset = refSet;
    Attach(preloader);
}

void AssetDepot::Bundle::Resume(const WaitingLoader& loader) {
    // Scripts can take the set away, and then nobody could hold the bundle.
    if (!loader->m_StayRefset) {
        loader->Abandon();
    }
    // Tested after `Abandon`, so that a loader cancelled by it is recycled and never reaches
    // `Attach`, which needs the set.
    if (loader->Canceled()) {
        Tasks().AddRecycle(loader);
    } else {
        Attach(loader);
    }
}

void AssetDepot::Bundle::Attach(const WaitingLoader& loader) {
    LoadBundleAsync(*loader->m_StayRefset);
    // `shared_from_this` requires that a `shared_ptr` already owns the bundle.
    loader->InitRefSet(shared_from_this());
    // The state is read only after the load was asked for, so a bundle that is loaded by now gets
    // its loader scheduled without a wait.
    if (m_state == State::Loaded) {
        Tasks().ScheduleLoader(loader);
    } else {
        PendingLoader(loader);
    }
}

void AssetDepot::Bundle::SchedulePendingLoaders() {
    // The list is swapped for an empty one first. A loader that becomes pending during the loop
    // lands in the new list and cannot disturb the iteration.
    for (const WaitingLoader& loader : std::exchange(m_pendingLoaders, {})) {
        if (Tasks().m_debug) {
            Debugger::LogWarning(
                Concat("Bundle OnAsyncLoaded: ", loader->name(), " state:", EnumName(loader->CurrentState())));
        }
        if (loader->Canceled()) {
            Tasks().AddRecycle(loader);
        } else {
            Tasks().ScheduleLoader(loader, loader->m_putFirst);
        }
    }
}

void AssetDepot::Bundle::AbandonPendingLoaders() {
    // Not `Cancel`: a requester who has let go of this bundle may hold others in the same set by now.
    for (const WaitingLoader& loader : std::exchange(m_pendingLoaders, {})) {
        loader->Abandon();
    }
}

void AssetDepot::Bundle::CleanPendingLoader() {
    for (const WaitingLoader& loader : std::exchange(m_pendingLoaders, {})) {
        Tasks().Trace("Bundle CleanPendingLoader: ", *loader);
        loader->Cancel(false);
        loader->CleanCallback();
    }
}

std::shared_ptr<AssetRequest> AssetDepot::Bundle::LoadAssyncAsyncFromBundle(const std::string& assetPath,
                                                                            const Class* type) {
    if (!HasAssets()) {
        Debugger::LogError("LoadAssyncAsyncFromBundle error 1 for {0}", assetPath);
        return nullptr;
    }
    // A reference into the cache, so the assignment below also stores the request. If starting it
    // throws, the entry stays null and the next call for this path tries again.
    std::shared_ptr<AssetRequest>& request = m_requestCache[assetPath];
    try {
        if (!request) {
            request = m_assetBundle->LoadAssetAsync(assetPath, type);
        }
    } catch (const std::exception&) {
        Debugger::LogError("LoadAssyncAsyncFromBundle error 2 for {0}", assetPath);
        throw;
    }
    return request;
}

std::shared_ptr<AssetRequest> AssetDepot::Bundle::LoadAllAssyncAsyncFromBundle(const Class* type) {
    if (!HasAssets()) {
        return nullptr;
    }
    // The request for everything shares the map with the single paths, under a key of its own.
    std::shared_ptr<AssetRequest>& request = m_requestCache[LoadAllKey];
    if (!request) {
        request = m_assetBundle->LoadAllAssetsAsync(type);
    }
    return request;
}

}  // namespace BraskEngine

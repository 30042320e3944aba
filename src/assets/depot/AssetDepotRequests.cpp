/*
 * Answers requests by name to load, preload, unload or check assets and scenes. An asynchronous
 * load is first admitted (name, RefSet, initialised depot), then its name is resolved to a bundle,
 * and Downloads lists which files of that bundle and its dependencies are missing. With nothing
 * missing, the bundle starts the load itself. Otherwise a loader that holds nothing yet is handed
 * to Downloads and returned to the caller, and the ForDWPCallBack methods later pass it to the
 * bundle.
 */
#include "assets/AssetHooks.h"
#include "assets/depot/DepotBundle.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "assets/tasks/AsyncSceneLoader.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "assets/tasks/UnloadTasks.h"
#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace BraskEngine {
namespace {

using AssetHooks::Downloads;

constexpr char kNoName[] = "load resourcesName is null or empty";
constexpr char kNotInNameMap[] = "load resourcesName NameMap is null ";
constexpr char kDownloading[] = "DWP Download:   ";

// Throws, where the other refusals of an asynchronous request are logged and, for assets, also
// answered through the callback.
void RequireSet(const RefSetPtr& assetRefSet) {
    if (!assetRefSet) {
        throw Error("The argument assetRefSet is missing: a request needs a RefSet to hold what it loads.");
    }
}

}  // namespace

AssetLoaderPtr AssetDepot::LoadAssetAsync(std::string_view resourcesName, const RefSetPtr& assetRefSet,
                                          const AssetCallback& callBack, bool allAsset, bool /*isSelfResource*/) {
    const std::shared_ptr<AssetDepot> depot = Instance();
    // An empty name is answered before the RefSet is looked at, so a call with neither ends in the
    // callback and not in the exception.
    if (resourcesName.empty()) {
        return depot->RefuseAsset(callBack, kNoName);
    }
    RequireSet(assetRefSet);
    if (!depot->IsInitialized()) {
        return depot->RefuseAsset(callBack, depot->StateComplaint());
    }
    return depot->RequestAsset(resourcesName, assetRefSet, callBack, allAsset);
}

// Answers in place: callBack runs before the caller has the return value, and gets the same
// m_emptyLoader that is returned. That loader is shared by the depot's refused asset requests, so
// Type is cleared before it is handed out, and a callback must not treat it as its own.
AssetLoaderPtr AssetDepot::RefuseAsset(const AssetCallback& callBack, const std::string& reason) {
    m_emptyLoader->Type = nullptr;
    callBack(m_emptyLoader);
    Debugger::LogError(reason);
    return m_emptyLoader;
}

// Relies on LoadAssetAsync having checked the name, the RefSet and the depot's state. An unknown
// name or bundle ends in RefuseAsset, so the caller still gets a loader and not null.
AssetLoaderPtr AssetDepot::RequestAsset(std::string_view resourcesName, const RefSetPtr& assetRefSet,
                                        const AssetCallback& callBack, bool allAsset) {
    const NameMap::LoadNameInfo* info = FindNameInfo(resourcesName, true);
    if (!info) {
        return RefuseAsset(callBack, Concat(kNotInNameMap, resourcesName));
    }
    const BundlePtr bundle = FindBundle(info->BundleName);
    if (!bundle) {
        return RefuseAsset(callBack,
                           Format("Cannot find resourcesName '{0}' bundleName '{1}'", resourcesName, info->BundleName));
    }
    const Downloads::Files missing = Downloads::CheckBundleAndDependence(*bundle);
    const AssetLoaderPtr loader = missing.empty() ? bundle->LoadAssetAsync(info->LoadPath, assetRefSet, allAsset)
                                                  : Bundle::MakeAssetLoader(info->LoadPath, assetRefSet, allAsset);
    // Added before the loader goes to Downloads, so the callback is in place however soon the
    // download ends.
    loader->OnCompleted += callBack;
    if (!missing.empty()) {
        const std::string name(resourcesName);
        // Just the log entries depend on this. The download request below is made for a repeated
        // name too, because each request brings its own loader.
        if (IsFirstDownload(name)) {
            AssetHooks::UsageLog::WriteAssetNeedDownTimeLog(name);
            Debugger::Log(kDownloading + name);
        }
        Downloads::RequestDownloadResource(name, missing, loader, info->DWindow);
    }
    return loader;
}

// Resumes a request that had to wait for files. A null loader is what CheckResReady passes when it
// wants the files alone, so there is nothing to resume. If no bundle is found, the callbacks get
// the empty loader, as in RefuseAsset, and the waiting loader is abandoned.
void AssetDepot::LoadAssetAsyncForDWPCallBack(std::string_view resourcesName, const AssetLoaderPtr& loader) {
    if (!loader) {
        return;
    }
    const std::shared_ptr<AssetDepot> depot = Instance();
    if (const BundlePtr bundle = depot->Locate(resourcesName).bundle) {
        bundle->LoadAssetAsyncForDWP(loader);
        return;
    }
    // A cancelled request had its answer, if any, when it was cancelled.
    if (!loader->Canceled()) {
        loader->OnCompleted(depot->m_emptyLoader);
    }
    loader->Abandon();
    Debugger::LogError("Cannot find bundle for resourcesName '{0}'", resourcesName);
}

// The synchronous load. A null RefSet or a name without a bundle throws, while an uninitialised
// depot gives a logged error and a null handle. Missing files are not looked for here, unlike in
// RequestAsset.
Handle<Object> AssetDepot::LoadAsset(std::string_view resourcesName, const RefSetPtr& assetRefSet) {
    RequireSet(assetRefSet);
    const std::shared_ptr<AssetDepot> depot = Instance();
    if (!depot->IsInitialized()) {
        Debugger::LogError(depot->StateComplaint());
        return nullptr;
    }
    const Location location = depot->Locate(resourcesName);
    if (!location.bundle) {
        throw Error("Cannot find resourcesName '{0}'bundleName '{1}'", resourcesName, location.bundleName);
    }
    return location.bundle->LoadAsset(location.loadPath, *assetRefSet);
}

// Passes an empty onRefused, so a refusal shows as a null loader and in the log, and callBack is
// not called for it.
SceneLoaderPtr AssetDepot::LoadSceneAsync(const std::string& sceneName, LoadSceneMode loadSceneMode,
                                          const RefSetPtr& assetRefSet, const SceneCallback& callBack) {
    return Instance()->RequestScene(sceneName, loadSceneMode, assetRefSet, callBack, {});
}

// Passes callBack twice, so a refusal calls it too, with the scene name and before this method
// returns null. The call alone does not tell success from refusal; the returned pointer does.
SceneLoaderPtr AssetDepot::LoadSceneAsyncWithCallback(const std::string& sceneName, LoadSceneMode loadSceneMode,
                                                      const RefSetPtr& assetRefSet, const SceneCallback& callBack) {
    return Instance()->RequestScene(sceneName, loadSceneMode, assetRefSet, callBack, callBack);
}

// The gate shared by RequestScene and PreloadScene. When it returns false, onRefused has been
// called and the reason logged, so the caller just returns. As with assets, the name is tested
// before the RefSet.
bool AssetDepot::AdmitScene(const std::string& sceneName, const RefSetPtr& assetRefSet, const SceneCallback& onRefused,
                            std::string_view noNameError) const {
    if (sceneName.empty()) {
        onRefused(sceneName);
        Debugger::LogError(noNameError);
        return false;
    }
    RequireSet(assetRefSet);
    if (!IsInitialized()) {
        onRefused(sceneName);
        Debugger::LogError(StateComplaint());
        return false;
    }
    return true;
}

// Follows the same path as RequestAsset, but a refusal returns null instead of a shared empty
// loader, and a missing bundle also opens a dialog through ReportMissingScene.
SceneLoaderPtr AssetDepot::RequestScene(const std::string& sceneName, LoadSceneMode loadSceneMode,
                                        const RefSetPtr& assetRefSet, const SceneCallback& callBack,
                                        const SceneCallback& onRefused) {
    if (!AdmitScene(sceneName, assetRefSet, onRefused, kNoName)) {
        return nullptr;
    }
    const BundlePtr bundle = Locate(sceneName).bundle;
    if (!bundle) {
        onRefused(sceneName);
        ReportMissingScene(sceneName);
        return nullptr;
    }
    const Downloads::Files missing = Downloads::CheckBundleAndDependence(*bundle);
    const SceneLoaderPtr loader = missing.empty() ? bundle->LoadSceneAsync(sceneName, loadSceneMode, assetRefSet)
                                                  : Bundle::MakeSceneLoader(sceneName, assetRefSet, loadSceneMode);
    loader->OnCompleted += callBack;
    if (!missing.empty()) {
        if (IsFirstDownload(sceneName)) {
            Debugger::Log(kDownloading + sceneName);
        }
        Downloads::RequestDownloadScene(sceneName, missing, loader);
    }
    return loader;
}

// Works like the asset version, except that scene callbacks take a name, so an unresolved scene is
// answered with its own name.
void AssetDepot::LoadSceneAsyncForDWPCallBack(const std::string& sceneName, const SceneLoaderPtr& loader) {
    if (!loader) {
        return;
    }
    if (const BundlePtr bundle = Instance()->Locate(sceneName).bundle) {
        bundle->LoadSceneAsyncForDWP(loader);
        return;
    }
    // A cancelled request had its answer, if any, when it was cancelled.
    if (!loader->Canceled()) {
        loader->OnCompleted(sceneName);
    }
    loader->Abandon();
    ReportMissingScene(sceneName);
}

// Here callBack serves AdmitScene as the answer to a refusal; nothing in this method calls it when
// the preload ends.
void AssetDepot::PreloadScene(const std::string& sceneName, const RefSetPtr& assetRefSet,
                              const SceneCallback& callBack) {
    const std::shared_ptr<AssetDepot> depot = Instance();
    if (!depot->AdmitScene(sceneName, assetRefSet, callBack, "PreloadScene is null or empty")) {
        return;
    }
    const BundlePtr bundle = depot->Locate(sceneName).bundle;
    if (!bundle) {
        return;
    }
    const Downloads::Files missing = Downloads::CheckBundleAndDependence(*bundle);
    if (missing.empty()) {
        bundle->PreloadScene(sceneName, assetRefSet);
        return;
    }
    if (depot->IsFirstDownload(sceneName)) {
        Debugger::Log("DWP Download:PreloadScene   " + sceneName);
    }
    // Asks for the files alone: LoadSceneAsyncForDWPCallBack returns at once for a null loader.
    Downloads::RequestDownloadScene(sceneName, missing, nullptr);
}

// Queues the unload as a task that is given the callback; an empty name is answered at once. The
// overload without a callback goes straight to SceneManager and silently ignores a scene that it
// does not find.
void AssetDepot::UnloadSceneAsync(const std::string& sceneName, const Action<>& callback) {
    if (sceneName.empty()) {
        callback();
        Debugger::LogError("unload sceneName is null or empty");
        return;
    }
    Instance()->m_taskManager->ScheduleLoader(AsyncUnloadSceneOp::Malloc(sceneName, callback));
}

void AssetDepot::UnloadSceneAsync(const std::string& sceneName) {
    if (SceneManager::GetSceneByName(sceneName)) {
        SceneManager::UnloadSceneAsync(sceneName);
    }
}

// More than a query: when files are missing, it also requests their download, so a caller can ask
// again later. False without a download means an unknown name, which is logged, or an unknown
// bundle, which is not.
bool AssetDepot::CheckResReady(std::string_view resourcesName) {
    const NameMap::LoadNameInfo* info = GetNameInfo(resourcesName);
    if (!info) {
        Debugger::LogError(Concat(kNotInNameMap, resourcesName));
        return false;
    }
    const BundlePtr bundle = Instance()->FindBundle(info->BundleName);
    if (!bundle) {
        return false;
    }
    const Downloads::Files missing = Downloads::CheckBundleAndDependence(*bundle);
    if (missing.empty()) {
        return true;
    }
    if (info->ResourceType == LoadResourceType::Scene) {
        Downloads::RequestDownloadScene(std::string(resourcesName), missing, nullptr);
    } else {
        Downloads::RequestDownloadResource(std::string(resourcesName), missing, nullptr, info->DWindow);
    }
    return false;
}

void AssetDepot::ReportMissingScene(const std::string& sceneName) {
    const std::string text = Format("Cannot find resourcesName '{0}'", sceneName);
    Debugger::LogError(text);
    ShowNoResourceTips(text);
}

// The title reads "resource missing"; the last two texts are the labels for confirm and cancel.
void AssetDepot::ShowNoResourceTips(const std::string& text) {
    AssetHooks::Dialog::ShowErrorTips("资源缺失", text, "确定", "取消");
}

}  // namespace BraskEngine

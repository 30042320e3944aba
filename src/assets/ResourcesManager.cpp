/*
 * Passes requests for content on to the AssetDepot, and sets that depot up from a bundle manifest.
 * LoadMainfest starts LoadABMainfest, which fetches and opens the manifest, lets InitManager
 * rebuild the depot with it and then sends the message. Scene requests are counted in SceneRefSet:
 * LoadCountedScene adds a copy, and SceneUnload or a load that never opens takes it back, so the
 * two sides have to balance. The static calls for scripts reach the instance through Instance(),
 * and Describe binds the names that scripts use.
 */
#include "assets/ResourcesManager.h"

#include <unordered_map>

#include "assets/AssetBundleFileManager.h"
#include "assets/AssetHooks.h"
#include "assets/AssetNode.h"
#include "assets/AtlasCache.h"
#include "assets/BundleManifest.h"
#include "assets/depot/SceneRefWrap.h"
#include "assets/instances/GameObjectInstanceLoader.h"
#include "assets/tasks/AsyncBundleLoader.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "core/DamagedFiles.h"
#include "core/Define.h"
#include "core/startup/StartUpProcess.h"
#include "engine/content/Bundle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/ScriptRoutine.h"
#include "engine/web/WebRequest.h"
#include "lua/LuaScriptMgr.h"
#include "platform/NexoraManager.h"

using namespace engine;
using BraskClient::LuaScriptMgr;

namespace BraskEngine {
namespace {

// Serves as both the delay before the first sweep and the gap between sweeps.
constexpr float kSweepSeconds = 5;

// Never destroyed: scenes are unloaded as late as the destructors of statics.
auto& SceneRefSet = *new std::unordered_map<std::string, SceneRefWrap>;

void ReportManifestProgress(float fraction) {
    StartUpProcess::Instance().PushProcess(StartUpProcess::FUNC_PROC_ID::LoadMainfest, fraction);
}

/// `load` is one of the depot's two scene requests.
SceneLoaderPtr LoadCountedScene(decltype(AssetDepot::LoadSceneAsync) load, const std::string& sceneName,
                                LoadSceneMode mode, const SceneCallback& callBack) {
    // Set before the request is made, so it also names a scene whose request is then refused.
    ResourcesManager::CurrentSceneName = sceneName;
    // The first request for a name creates its entry. Nothing erases it, so later loads of the
    // same scene share one wrap and one count.
    SceneRefWrap& wrap = SceneRefSet[sceneName];
    // The wrap's own set goes with the request in place of a caller's, which ties the bundles to
    // the count and not to whoever asked.
    const SceneLoaderPtr loader = load(sceneName, mode, wrap.Set(), callBack);
    // Only a request that can open the scene counts, or a refused one would hold the bundles for good.
    if (loader) {
        // Two accepted loads of one scene make two copies, and the bundles are held until both
        // have been taken back.
        wrap.AddCopy();
        // A scene that never opens is never unloaded either, so SceneUnload would not take this
        // copy back. The name is captured by value because the loader outlives this call.
        loader->OnNeverOpened = [sceneName] { SceneRefSet[sceneName].RemoveCopy(); };
    }
    return loader;
}

/// Scripts start it on a component of their choosing.
std::shared_ptr<ScriptRoutine> ScriptManifestLoad(ResourcesManager& manager, std::string path, std::string msg) {
    // Wraps the coroutine in an object that a script can hold; the bare Routine is for co_await
    // and StartRoutine.
    return ScriptRoutine::Of(manager.LoadABMainfest(std::move(path), std::move(msg)));
}

}  // namespace

void ResourcesManager::Awake() {
    // Only the component that registers as the instance starts the sweep; the per-frame methods
    // make the same distinction with IsRegistered.
    if (RegisterInstance()) {
        // The method is found by its text, so the string has to match the "UpdateRef" entry in
        // Describe.
        InvokeRepeating("UpdateRef", kSweepSeconds, kSweepSeconds);
    }
}

void ResourcesManager::UpdateRef() {
    AssetNode::UpdateRef();
}

void ResourcesManager::Update() {
    // A component that is not the registered one must not drive the shared depot, or it would be
    // updated twice in a frame.
    if (IsRegistered()) {
        AssetDepot::Instance()->Update();
    }
}

void ResourcesManager::LateUpdate() {
    if (IsRegistered()) {
        AssetDepot::Instance()->LateUpdate();
    }
}

void ResourcesManager::OnApplicationQuit() {
    AssetDepot::Instance()->OnQuit();
    // A request for an instance holds its template until the load ends; one whose bundle is still being fetched
    // again never ends now, so the waiting requests are dropped, uncalled, and their templates let go.
    GameObjectInstanceLoader::ReleaseAll();
}

void ResourcesManager::LoadMainfest(const std::string& FileAddress) {
    NexoraManager::Instance().Report(ReportEvent::LoadMainfest);
    Debugger::Log(Concat("开始加载资源列表 LoadMainfest:", Time::RealtimeSinceStartup()));
    AssetBundleFileManager::FileAddress = FileAddress;
    AssetBundleFileManager::URLAddress = "file:///" + FileAddress;
    StartRoutine(LoadABMainfest(AssetBundleFileManager::URLAddress + AssetDepot::AllResourcesABName, "UpdateFinish"));
}

// The parameters are taken by value because the coroutine runs on over many frames, while
// LoadMainfest passes a temporary string that is gone when its call returns. A reference would
// dangle after the first co_await.
Routine ResourcesManager::LoadABMainfest(std::string path, std::string msg) {
    Debugger::Log("LoadABMainfest path is " + path);
    const std::shared_ptr<WebRequest> request = WebRequest::Get(path)->Send();
    // Polls once a frame and hands the fraction to the start-up screen. A request that is already
    // done skips the wait.
    while (!request->IsDone()) {
        ReportManifestProgress(request->Progress());
        co_await NextFrame();
    }
    // A failed request ends the routine before anything is replaced: the depot and m_manifest stay
    // as they were, and msg is not sent.
    if (request->HasError()) {
        Debugger::LogError("加载资源列表失败：" + request->ErrorText());
        co_return;
    }
    const std::shared_ptr<Bundle> bundle = Bundle::LoadFromMemory(request->TakeData(), path);
    // Data that is no bundle and a bundle without the manifest asset both end as a null handle, so
    // one branch below deals with the two cases.
    const Handle<BundleManifest> manifest =
        bundle ? bundle->LoadAsset<BundleManifest>(BundleManifest::kAssetName) : nullptr;
    if (!manifest) {
        Debugger::LogError(Concat("加载资源列表失败：", path, " is not a whole bundle"));
        co_await LoadInstead(path, msg);
        co_return;
    }
    // InitDepot throws when another initialisation is running or when no name map can be read. The
    // exception has to be caught here, or it would leave the routine with the new manifest and its
    // bundle still open.
    try {
        co_await InitManager(manifest);
    } catch (const std::exception& error) {
        // The name map beside it is unreadable too.
        Debugger::LogError(Concat("加载资源列表失败：", error.what()));
        // Only the manifest just loaded is destroyed; m_manifest has not been touched yet and
        // keeps the earlier one.
        DestroyImmediate(manifest);
        bundle->Unload(false);
        AssetHooks::Dialog::OfferRepairOfDamage();
        co_return;
    }
    // The earlier manifest goes only after the depot has been rebuilt from the new one. On the
    // first load the exchange yields an empty handle.
    DestroyImmediate(std::exchange(m_manifest, manifest));
    if (!msg.empty()) {
        // Sent only now, so that the receivers find a depot that is ready for requests.
        GetGameObject()->SendMessage(msg);
    }
    ReportManifestProgress(1);
    // The bundle is closed while m_manifest still holds the asset that came out of it, hence the
    // false.
    bundle->Unload(false);
}

// Chooses what follows a manifest that did not open. It and LoadABMainfest call each other: a
// damaged download leads to a second round with the packaged URL, and if that does not open
// either, control comes back here with the packaged URL as `damaged`. The IsDownloaded test is
// what ends the round trip.
Routine ResourcesManager::LoadInstead(std::string damaged, std::string msg) {
    const std::string packaged = PackagedManifestUrl();
    if (DamagedFiles::IsDownloaded(damaged)) {
        DamagedFiles::Report(damaged, "it holds no bundle manifest");
        // The message moves on to the second round, so the receivers get the same "UpdateFinish"
        // whichever manifest was opened.
        co_await LoadABMainfest(packaged, std::move(msg));
    } else {
        // Without a manifest nothing loads, and the dialog too comes from a bundle: only a depot that an earlier
        // manifest set up can show it.
        AssetHooks::Dialog::OfferRepairOfDamage();
    }
}

std::string ResourcesManager::PackagedManifestUrl() {
    return Concat(BraskClient::Define::StreamingPathForWWW(), AssetBundleFileManager::InPackageBasePath(),
                  AssetDepot::AllResourcesABName);
}

// Rebuilds the depot between a teardown and a restore, and the order matters. The dialog tips and
// the font are dropped first, since InitDepot waits until the discarded bundles have let go of
// their files. The font and the tips come back last, when the new manifest and name map can answer
// for them.
Routine ResourcesManager::InitManager(Handle<BundleManifest> abm) {
    AssetHooks::Dialog::DeleteDlgTips();
    AssetHooks::Fonts::ClearCurrentFont();
    co_await AssetDepot::Instance()->InitDepot(abm, GetVariants());
    // Cleaned after the rebuild and before anything is loaded again, so that no atlas cached from
    // the old bundles is handed out.
    AtlasCache::Clean();
    AssetHooks::Fonts::LoadCurrentFont();
    AssetHooks::Dialog::ResumeDlgTips();
}

// The depot's callback takes only the loader, so the extra data travels inside the lambda and is
// joined to the loader on completion.
AssetLoaderPtr ResourcesManager::StartLoadResource(std::string_view resourceName, const RefSetPtr& assetRefSet,
                                                   const DataCallback& callback, DataArray anyDataArray) {
    return AssetDepot::LoadAssetAsync(
        resourceName, assetRefSet,
        [callback, data = std::move(anyDataArray)](const AssetLoaderPtr& loader) { callback(loader, data); });
}

// Returns the object itself, with no loader or callback in between.
Handle<Object> ResourcesManager::DirectLoadResource(std::string_view resourceName, const RefSetPtr& assetRefSet) {
    return AssetDepot::LoadAsset(resourceName, assetRefSet);
}

AssetLoaderPtr ResourcesManager::StartLoadResourceIns(const std::string& resourceName, const RefSetPtr& refSet,
                                                      const LuaFunction& callback, bool loadAll, bool isSelfResource) {
    // The script function is looked up on the first request and then kept for the life of this
    // component, not searched for on each load.
    if (!OnLoadAssetsFinishLuaFunction) {
        OnLoadAssetsFinishLuaFunction = LuaScriptMgr::FindFunction("_G", "onLoadAssetsFinish");
    }
    // The dispatcher goes with the request, so that a later host is never handed the callbacks of this one.
    auto completion = [dispatcher = OnLoadAssetsFinishLuaFunction, callback = callback,
                       resourceName](const AssetLoaderPtr& loader) mutable {
        // The exchange gives the script callback away and leaves an empty one behind, so the
        // lambda does not keep the script function alive after the dispatch. This is why the
        // lambda is mutable.
        dispatcher.Call(std::exchange(callback, {}), loader, false, resourceName);
    };
    return AssetDepot::LoadAssetAsync(resourceName, refSet, std::move(completion), loadAll, isSelfResource);
}

AssetLoaderPtr ResourcesManager::StartLoadResourceLua(const std::string& resourceName, const RefSetPtr& refSet,
                                                      const LuaFunction& callback, bool loadAll, bool isSelfResource) {
    // Without an instance the result is null and the callback is not called, so a script has to
    // check the loader and cannot simply wait.
    return Instance() ? Instance()->StartLoadResourceIns(resourceName, refSet, callback, loadAll, isSelfResource)
                      : nullptr;
}

AssetLoaderPtr ResourcesManager::StartLoadResourceLuaSimple(const std::string& resourceName, const RefSetPtr& refSet,
                                                            const LuaFunction& callback, bool isSelfResource) {
    return StartLoadResourceLua(resourceName, refSet, callback, false, isSelfResource);
}

// Loads like any other request but returns no loader, so the callback is the caller's only word
// that it has ended.
void ResourcesManager::Preload(const std::string& resourceName, const RefSetPtr& refSet, const LuaFunction& callback) {
    StartLoadResourceLua(resourceName, refSet, callback, false, true);
}

void ResourcesManager::PreloadScene(const std::string& resourceName, const RefSetPtr& refSet) {
    if (Instance()) {
        AssetDepot::PreloadScene(resourceName, refSet);
    }
}

SceneLoaderPtr ResourcesManager::LoadSceneAsync(const std::string& sceneName, LoadSceneMode loadSceneMode,
                                                const RefSetPtr& /*assetRefSet*/, const SceneCallback& callBack) {
    return LoadCountedScene(AssetDepot::LoadSceneAsync, sceneName, loadSceneMode, callBack);
}

SceneLoaderPtr ResourcesManager::LoadSceneAsyncWithCallback(const std::string& sceneName, LoadSceneMode loadSceneMode,
                                                            const RefSetPtr& /*assetRefSet*/,
                                                            const SceneCallback& callBack) {
    return LoadCountedScene(AssetDepot::LoadSceneAsyncWithCallback, sceneName, loadSceneMode, callBack);
}

SceneLoaderPtr ResourcesManager::LoadSceneAsyncDebug(const std::string&, LoadSceneMode, const SceneCallback&) {
    return nullptr;
}

void ResourcesManager::UnloadSceneAsync(const std::string& sceneName, const Action<>& callback) {
    AssetDepot::UnloadSceneAsync(sceneName, callback);
}

void ResourcesManager::UnloadSceneAsync(const std::string& sceneName) {
    AssetDepot::UnloadSceneAsync(sceneName);
}

// Takes back one copy for the unloaded scene; with two loads counted, the first unload leaves the
// bundles held.
void ResourcesManager::SceneUnload(const Scene& scene) {
    // Uses find and not the index operator, since a scene that was not opened through this class
    // would otherwise gain an empty entry.
    if (const auto wrap = SceneRefSet.find(scene.Name()); wrap != SceneRefSet.end()) {
        wrap->second.RemoveCopy();
    }
}

void ResourcesManager::SetABLoaderMaxCount(int maxCount) {
    AsyncBundleLoader::MaxCount = maxCount;
}

void ResourcesManager::SetLoadScene(bool value) {
    // The sense is reversed: true while a scene loads means that the task manager needs no
    // timeout.
    AssetDepot::Instance()->GetTaskManager().m_needTimeout = !value;
}

void ResourcesManager::SetReleaseWaitUnload(bool /*value*/) {
    AssetDepot::Instance()->ReleaseWaitUnload();
}

void ResourcesManager::SetReleaseImmediateResName(std::string_view resName) {
    AssetDepot::Instance()->SetReleaseImmediateResName(resName);
}

void ResourcesManager::SetFastUnloadResName(std::string_view resName) {
    AssetDepot::Instance()->SetFastUnloadResName(resName);
}

void ResourcesManager::TriggerUnloadUnusedAssets() {
    AssetDepot::Instance()->TriggerUnloadUnusedAssets();
}

std::optional<std::string> ResourcesManager::GetAbNameByResourceName(std::string_view resName) {
    return AssetDepot::Instance()->GetAbNameByResourceName(resName);
}

// The name is optional so that the result of GetAbNameByResourceName can be passed straight in; an
// empty one gives a text saying so and not an error.
std::string ResourcesManager::GetAbDetailByName(const std::optional<std::string>& bundleName) {
    return AssetDepot::Instance()->GetAbDetailByName(bundleName);
}

std::string ResourcesManager::ShowAbInMemory() {
    return AssetDepot::Instance()->ShowAbInMemory();
}

std::string ResourcesManager::GetAbDependency(std::string_view abName) {
    return AssetDepot::Instance()->GetAbDependency(abName);
}

void ResourcesManager::LogResInfo() {
    AssetDepot::Instance()->LogABUseInfo();
}

void ResourcesManager::PrintLoadTime() {
    Debugger::Log("PrintLoadTime");
}

// InitManager hands this list to InitDepot, which sets up the name map with it.
std::vector<std::string> ResourcesManager::GetVariants() {
    Debugger::Log("GetVariants is normal");
    return {"normal"};
}

std::vector<std::string> ResourcesManager::GetNotNeedVariants() {
    Debugger::Log("GetNotNeedVariants is low");
    return {".low"};
}

// Static and bound to scripts, so it may be called when no instance exists; it then does nothing.
void ResourcesManager::OnSceneSwitched() {
    if (Instance()) {
        AssetHooks::Animation::RenewInstancedAnimationManager();
    }
}

// The asset callbacks are dropped first and the waiting instance requests after them, so no
// completion can call into scripts that are being left behind. The switch is then treated like a
// change of scene.
void ResourcesManager::ClearResourceQueue() {
    AssetDepot::CleanCurrentLoadAssetCallBack();
    GameObjectInstanceLoader::ReleaseAll();
    OnSceneSwitched();
}

// Looks the function up on each call, unlike the load dispatcher, so it follows a script host that
// has been replaced.
void ResourcesManager::DealMemoryAlert() {
    LuaScriptMgr::FindFunction("BraskManager", "dealMemoryAlert").Call();
}

void ResourcesManager::LoadShaderRes(const Action<>& callback) {
    AssetHooks::Shaders::Init(callback);
}

void ResourcesManager::ShaderVariantCollectionWarmUp(const std::string& name) {
    AssetHooks::Shaders::ShaderVariantCollectionWarmUp(name);
}

bool ResourcesManager::IsSpecialModelForWarmUp() const {
    return AssetHooks::Shaders::IsSpecialModelWarmUp();
}

// Binds the members by name for scripts and for calls by name. The strings are the contract: a
// method can be renamed in C++ as long as its string stays the same.
void ResourcesManager::Describe(ClassBuilder<ResourcesManager>& type) {
    using Self = ResourcesManager;
    // UpdateRef is marked ByName because InvokeRepeating looks it up. LoadABMainfest is bound
    // through ScriptManifestLoad, since scripts need the wrapped routine.
    type.Property("Instance", &Self::Instance, Scripted)
        .Field("process", &Self::process, Scripted)
        .Method("UpdateRef", &Self::UpdateRef, ByName)
        .Method("LoadMainfest", &Self::LoadMainfest, Scripted)
        .Extension("LoadABMainfest", &ScriptManifestLoad, Scripted);
    type.Method("DirectLoadResource", &Self::DirectLoadResource, Scripted)
        .Method("StartLoadResourceIns", &Self::StartLoadResourceIns, Scripted)
        .Method("StartLoadResourceLua", &Self::StartLoadResourceLua, Scripted)
        .Method("StartLoadResourceLuaSimple", &Self::StartLoadResourceLuaSimple, Scripted)
        .Method("Preload", &Self::Preload, Scripted)
        .Method("PreloadScene", &Self::PreloadScene, Scripted);
    // UnloadSceneAsync is bound twice under one name; Overload picks each signature, because the
    // address of an overloaded method is ambiguous by itself.
    type.Method("LoadSceneAsync", &Self::LoadSceneAsync, Scripted)
        .Method("LoadSceneAsyncWithCallback", &Self::LoadSceneAsyncWithCallback, Scripted)
        .Method("LoadSceneAsyncDebug", &Self::LoadSceneAsyncDebug, Scripted)
        .Method("UnloadSceneAsync", Overload<const std::string&, const Action<>&>(&Self::UnloadSceneAsync), Scripted)
        .Method("UnloadSceneAsync", Overload<const std::string&>(&Self::UnloadSceneAsync), Scripted)
        .Method("SceneUnload", &Self::SceneUnload, Scripted);
    type.Method("SetUnloadTime", &Self::SetUnloadTime, Scripted)
        .Method("SetEachUnloadTime", &Self::SetEachUnloadTime, Scripted)
        .Method("SetFastUnloadTime", &Self::SetFastUnloadTime, Scripted)
        .Method("SetMaxLoadingTimePreFrame", &Self::SetMaxLoadingTimePreFrame, Scripted)
        .Method("SetABLoaderMaxCount", &Self::SetABLoaderMaxCount, Scripted)
        .Method("SetLoadScene", &Self::SetLoadScene, Scripted)
        .Method("SetReleaseWaitUnload", &Self::SetReleaseWaitUnload, Scripted)
        .Method("SetReleaseImmediateResName", &Self::SetReleaseImmediateResName, Scripted)
        .Method("SetFastUnloadResName", &Self::SetFastUnloadResName, Scripted)
        .Method("TriggerUnloadUnusedAssets", &Self::TriggerUnloadUnusedAssets, Scripted);
    type.Method("GetAbNameByResourceName", &Self::GetAbNameByResourceName, Scripted)
        .Method("GetAbDetailByName", &Self::GetAbDetailByName, Scripted)
        .Method("ShowAbInMemory", &Self::ShowAbInMemory, Scripted)
        .Method("GetAbDependency", &Self::GetAbDependency, Scripted)
        .Method("LogResInfo", &Self::LogResInfo, Scripted)
        .Method("PrintLoadTime", &Self::PrintLoadTime, Scripted)
        .Method("GetCurTotleCnt", &Self::GetCurTotleCnt, Scripted)
        .Method("GetCurWaitingCnt", &Self::GetCurWaitingCnt, Scripted)
        .Method("GetNotNeedVariants", &Self::GetNotNeedVariants, Scripted);
    type.Method("OnSceneSwitched", &Self::OnSceneSwitched, Scripted)
        .Method("ClearResourceQueue", &Self::ClearResourceQueue, Scripted)
        .Method("LoadShaderRes", &Self::LoadShaderRes, Scripted)
        .Method("ShaderVariantCollectionWarmUp", &Self::ShaderVariantCollectionWarmUp, Scripted)
        .Method("IsSpecialModelForWarmUp", &Self::IsSpecialModelForWarmUp, Scripted);
}

}  // namespace BraskEngine

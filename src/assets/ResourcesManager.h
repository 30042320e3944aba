#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetDepot.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "assets/tasks/AsyncSceneLoader.h"
#include "core/lifetime/PlacedManager.h"
#include "engine/object/Value.h"
#include "engine/script/LuaFunction.h"

namespace engine {
class Scene;
}

namespace BraskEngine {

/// The entry through which scripts and the other subsystems ask for content. It loads the manifest, and drives the
/// `AssetDepot` each frame. It sits beside the game manager, which receives its messages.
class ResourcesManager : public PlacedManager<ResourcesManager> {
    BRASK_CLASS(ResourcesManager, engine::Behaviour)

public:
    using DataArray = std::vector<engine::Value>;
    using DataCallback = engine::Action<AssetLoaderPtr, const DataArray&>;

    /// Of the latest scene request.
    static inline std::string CurrentSceneName;

    /// Takes the manifest from the folder into which an update has put it, and then sends "UpdateFinish".
    void LoadMainfest(const std::string& FileAddress);
    /// `path` is a URL. On success `msg`, unless empty, is sent to this object. A downloaded manifest that does not
    /// open gives way to the package's; a start that can read neither offers the repair.
    engine::Routine LoadABMainfest(std::string path, std::string msg);
    engine::Routine InitManager(engine::Handle<BundleManifest> abm);
    /// The URL of the manifest that the installed package holds.
    static std::string PackagedManifestUrl();

    /// A refused request is answered before these return, with the shared empty loader.
    AssetLoaderPtr StartLoadResource(std::string_view resourceName, const RefSetPtr& assetRefSet,
                                     const DataCallback& callback, DataArray anyDataArray = {});
    engine::Handle<engine::Object> DirectLoadResource(std::string_view resourceName, const RefSetPtr& assetRefSet);

    /// For scripts: their global "onLoadAssetsFinish" is given the callback and the loader.
    AssetLoaderPtr StartLoadResourceIns(const std::string& resourceName, const RefSetPtr& refSet,
                                        const engine::LuaFunction& callback, bool loadAll, bool isSelfResource);
    static AssetLoaderPtr StartLoadResourceLua(const std::string& resourceName, const RefSetPtr& refSet,
                                               const engine::LuaFunction& callback, bool loadAll, bool isSelfResource);
    static AssetLoaderPtr StartLoadResourceLuaSimple(const std::string& resourceName, const RefSetPtr& refSet,
                                                     const engine::LuaFunction& callback, bool isSelfResource);
    static void Preload(const std::string& resourceName, const RefSetPtr& refSet, const engine::LuaFunction& callback);
    static void PreloadScene(const std::string& resourceName, const RefSetPtr& refSet);

    /// The scene's bundles stay until `SceneUnload`, and `assetRefSet` is not used. A refused request gives null; only
    /// the second then calls back.
    static SceneLoaderPtr LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode loadSceneMode,
                                         const RefSetPtr& assetRefSet, const SceneCallback& callBack);
    static SceneLoaderPtr LoadSceneAsyncWithCallback(const std::string& sceneName, engine::LoadSceneMode loadSceneMode,
                                                     const RefSetPtr& assetRefSet, const SceneCallback& callBack);
    /// Does nothing.
    static SceneLoaderPtr LoadSceneAsyncDebug(const std::string& sceneName, engine::LoadSceneMode loadSceneMode,
                                              const SceneCallback& callBack);
    static void UnloadSceneAsync(const std::string& sceneName, const engine::Action<>& callback);
    static void UnloadSceneAsync(const std::string& sceneName);
    /// The game manager calls it for each scene that the engine has unloaded.
    static void SceneUnload(const engine::Scene& scene);

    static void SetUnloadTime(float value) { AssetDepot::UnloadTime = value; }
    static void SetEachUnloadTime(float value) { AssetDepot::EachUnloadTime = value; }
    static void SetFastUnloadTime(float value) { AssetDepot::FastUnloadTime = value; }
    static void SetMaxLoadingTimePreFrame(uint32_t milliSecond) { AssetDepot::SetMaxLoadingTimePreFrame(milliSecond); }
    static void SetABLoaderMaxCount(int maxCount);
    /// While true, asset work may take two seconds of a frame.
    static void SetLoadScene(bool value);
    /// Unloads all that waits out its delay, whatever the value.
    static void SetReleaseWaitUnload(bool value);
    static void SetReleaseImmediateResName(std::string_view resName);
    static void SetFastUnloadResName(std::string_view resName);
    static void TriggerUnloadUnusedAssets();

    static std::optional<std::string> GetAbNameByResourceName(std::string_view resName);
    static std::string GetAbDetailByName(const std::optional<std::string>& bundleName);
    static std::string ShowAbInMemory();
    static std::string GetAbDependency(std::string_view abName);
    static void LogResInfo();
    static void PrintLoadTime();
    static int GetCurTotleCnt() { return 0; }
    static int GetCurWaitingCnt() { return 0; }
    static std::vector<std::string> GetVariants();
    /// The suffixes of the variant files that this device never needs.
    static std::vector<std::string> GetNotNeedVariants();

    static void OnSceneSwitched();
    /// For a return to the login or update screen: open requests lose their callbacks, and templates are released.
    static void ClearResourceQueue();
    void DealMemoryAlert();

    void LoadShaderRes(const engine::Action<>& callback);
    void ShaderVariantCollectionWarmUp(const std::string& name);
    bool IsSpecialModelForWarmUp() const;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;

private:
    void UpdateRef();
    engine::Routine LoadInstead(std::string damaged, std::string msg);

    engine::LuaFunction OnLoadAssetsFinishLuaFunction;
    float process = 0;  ///< Held for the scripts.
    engine::Handle<BundleManifest> m_manifest;
};

}  // namespace BraskEngine

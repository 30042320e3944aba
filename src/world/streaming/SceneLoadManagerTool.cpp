/*
 * Checks a scene for missing materials by filling it with its streamed objects and looking at what
 * they render with. LoadSceneAllConfig loads the settings asset, OnToolConfigLoaded gathers the
 * distinct template names and finds the root object, and LoadDynamic instantiates the templates
 * one after another before CheckRenderers scans the result. Findings gather in a static dictionary
 * keyed by scene name, so they outlive a single check and several scenes can end up in one report.
 * The callback also runs on the early exits, so a caller that steps through scenes can go on after
 * a failed one.
 */
#include "assets/AssetDepot.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "world/streaming/DynamicLoadObjectMgr.h"
#include "world/streaming/SceneLoadManager.h"

// The scene check tool of the scene object streamer.

using namespace engine;

namespace {

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

}  // namespace

// The state is kept until the last template has been handled. Checking three scenes with states 0,
// 1 and 2 clears the dictionary at the first and writes one file with all three at the last.
void SceneLoadManager::LoadSceneAllConfig(const std::string& sceneName, const Action<>& callback, int state) {
    _mSceneName = sceneName;
    mConfigName = sceneName + "_conf";
    m_LoadAllSceneState = state;
    if (state == 0) {
        m_OutPutSceneInfoDic.clear();
    }
    // A scene that is checked again starts from an empty list, so its earlier findings are
    // replaced rather than doubled.
    m_OutPutSceneInfoDic.insert_or_assign(sceneName, std::vector<std::string>());
    const auto onLoaded = [this, callback](BraskEngine::AssetLoaderPtr loader) {
        OnToolConfigLoaded(loader ? loader->AssetAs<SceneObject>() : nullptr, callback);
    };
    BraskEngine::AssetDepot::LoadAssetAsync(mConfigName, m_sceneConfigRefSet, Bind(this, onLoaded), false, true);
}

void SceneLoadManager::OnToolConfigLoaded(Handle<SceneObject> config, const Action<>& callback) {
    if (!config) {
        Debugger::LogError(Concat(" configRes convert SceneObject failed ! ", mConfigName));
        callback();
        return;
    }
    if (config->AllObjectArray.empty()) {
        Debugger::LogError(Concat(" so or AllObjectArray is NULL! ", mConfigName));
        callback();
        return;
    }
    mSceneObject = config;
    DynamicLoadObjectMgr::Instance().InitSceneObj(config->AllObjectArray);
    m_DynamicLoadObjNames.clear();
    for (const SceneNode& node : config->AllObjectArray) {
        // Many nodes share a template, and one instance of each is enough here: the names A, B, A
        // give the list A, B and two loads.
        if (std::find(m_DynamicLoadObjNames.begin(), m_DynamicLoadObjNames.end(), node.name) ==
            m_DynamicLoadObjNames.end()) {
            m_DynamicLoadObjNames.push_back(node.name);
        }
    }
    Handle<GameObject> arts = GameObject::Find("Arts");
    if (!arts) {
        arts = GameObject::Find("Arts1");
    }
    if (!arts) {
        callback();
        Debugger::LogError("----Could not find Arts or Arts1---");
        return;
    }
    LoadDynamic(arts->GetTransform(), callback);
}

// Works as a loop through the load callback: each call requests the first name, and its completion
// removes that name and calls again, so one load runs at a time. Two names take two loads, and the
// third call finds the list empty and does the scan.
void SceneLoadManager::LoadDynamic(Handle<Transform> root, Action<> callback) {
    if (m_DynamicLoadObjNames.empty() || !root) {
        if (root) {
            CheckRenderers(*root);
        }
        if (m_LoadAllSceneState == 2) {
            OutPutCSV(m_OutPutSceneInfoDic, Application::PersistentDataPath() + "/SceneInfo.csv",
                      "场景名,有问题的节点路径");
        }
        callback();
        return;
    }
    const auto onLoaded = [this, root, callback](BraskEngine::AssetLoaderPtr loader) {
        // The name goes whether or not its asset arrived, so a template that fails to load is
        // skipped and the chain still ends.
        if (!m_DynamicLoadObjNames.empty()) {
            m_DynamicLoadObjNames.erase(m_DynamicLoadObjNames.begin());
        }
        if (const Handle<GameObject> asset = loader ? loader->AssetAs<GameObject>() : nullptr) {
            const Handle<GameObject> instance = Instantiate(asset, GetTransform());
            instance->GetTransform()->SetParent(root);
            instance->SetActive(true);
            PerfTuner::ResetGO(instance);
        }
        LoadDynamic(root, callback);
    };
    BraskEngine::AssetDepot::LoadAssetAsync(m_DynamicLoadObjNames.front(), BraskEngine::RefSet::New(),
                                            Bind(this, onLoaded), false, true);
}

void SceneLoadManager::CheckRenderers(Transform& root) {
    std::vector<std::string>& problems = m_OutPutSceneInfoDic[_mSceneName];
    for (const Handle<MeshRenderer> renderer : root.GetComponentsInChildren<MeshRenderer>(true)) {
        const GameObject& object = *renderer->GetGameObject();
        if (!renderer->IsEnabled() || !object.ActiveInHierarchy() || object.Name() == "Cube" ||
            object.Name() == "Cube(Clone)") {
            continue;
        }
        for (const Handle<Material> material : renderer->SharedMaterials()) {
            if (!material || material->Name() == "TRQDefaultMaterial (Instance)") {
                problems.push_back(GetHierarchy(renderer->GetGameObject()));
                // One bad material is enough, so a renderer is listed once however many of its
                // slots are missing.
                break;
            }
        }
    }
}

std::string SceneLoadManager::GetHierarchy(Handle<GameObject> go) {
    if (!go) {
        return "";
    }
    std::string path(go->Name());
    // Climbs from the parent to the root, putting each name in front: Door under House under Arts
    // gives "Arts/House/Door".
    for (Handle<Transform> node = go->GetTransform()->Parent(); node; node = node->Parent()) {
        path = Concat(node->GetGameObject()->Name(), "/", path);
    }
    return path;
}

void SceneLoadManager::OutPutCSV(const OrderedMap<std::string, std::vector<std::string>>& infoDic,
                                 const std::string& outputFilePath, const std::string& firstRow) {
    if (infoDic.empty()) {
        Debugger::Log("没有输出数据！请检查");
        return;
    }
    // A byte-order mark first, as spreadsheet programs want to see UTF-8.
    std::string text = "\xEF\xBB\xBF";
    if (!firstRow.empty()) {
        text.append(firstRow).append(kLineEnd);
    }
    for (const auto& [scene, paths] : infoDic) {
        for (size_t place = 0; place < paths.size(); ++place) {
            // The scene's name stands on its first row only. Scene S with the paths a and b gives
            // "S,a" and then ",b", while a scene without findings gives no row.
            text.append(place == 0 ? scene : "").append(",").append(paths[place]).append(kLineEnd);
        }
    }
    Files::Write(outputFilePath, text);
}

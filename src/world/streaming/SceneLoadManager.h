#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/RefSet.h"
#include "core/CustomTimer.h"
#include "core/lifetime/PlacedManager.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/OrderedSet.h"
#include "engine/object/Delegate.h"
#include "world/streaming/SceneObject.h"

class LRUGoCache;

/// Keeps the detail objects of the scene in use alive only while they matter to the camera. A scene's "_conf" settings
/// asset lists its nodes; a node is made from the cache when its sphere is in view and the camera is near, and
/// destroyed a while after it left the view or the camera went too far, a few a frame. Placed once, in the start scene
/// or from the scripts; main thread only.
class SceneLoadManager : public PlacedManager<SceneLoadManager> {
    BRASK_CLASS(SceneLoadManager, engine::Behaviour)

public:
    SceneLoadManager();
    ~SceneLoadManager() override;

    float DETECT_RADIUS = 50;           ///< Added to each node's own radius.
    float DESTORY_BUFF_DELAY_TIME = 2;  ///< Seconds a destruction waits.
    int DESTORY_PROCESS_COUNT_MAX = 3;  ///< Of visible but distant nodes, a frame.
    std::string mConfigName;
    bool bForceClear = false;
    /// Told the scene's name once, when its preload ends.
    engine::Action<std::string> OnScenePreLoaded;

    const std::string& mSceneName() const { return _mSceneName; }
    void SetSceneName(const std::string& name) { _mSceneName = name; }
    engine::Handle<SceneObject> sceneObject() const { return mSceneObject; }

    /// Drops the scene in use and streams this one.
    void LoadSceneConfig(const std::string& sceneName);
    void SetOnScenePreLoaded(const engine::Action<std::string>& callback) { OnScenePreLoaded = callback; }
    float PreloadProcess() const;
    /// Drops all streaming state, when it is the scene in use.
    void ClearAllScene(const std::string& sceneName);
    /// Nodes within one of these spheres count as near, wherever the camera is.
    void SetTimelineSceneNodeChecker(const std::vector<engine::Vector3>& centers, const std::vector<float>& radiuses);
    void ClearTimelineSceneNodeChecker();

    // Accepted, and doing nothing.
    void AddSceneRef(const std::string&) {}
    void SetGridWidth(int) {}
    void SetViewRadius(int) {}
    void DeleteUnusedAssets() {}
    void ForceClear() {}
    void ClearDependenceAssets() {}

    /// The scene check tool: loads every template of the scene under its "Arts" root and reports the renderers whose
    /// materials are missing. State 0 starts a new report; 2 writes it to "SceneInfo.csv".
    void LoadSceneAllConfig(const std::string& sceneName, const engine::Action<>& callback, int state);
    static void OutPutCSV(const engine::OrderedMap<std::string, std::vector<std::string>>& infoDic,
                          const std::string& outputFilePath, const std::string& firstRow);
    /// The names from the root down to the object, joined by "/".
    static std::string GetHierarchy(engine::Handle<engine::GameObject> go);

    // What the streamer holds, for diagnostics and tests.
    engine::Handle<engine::GameObject> InstanceOf(int index) const;
    int InstanceCount() const { return static_cast<int>(ObjectInstList.size()); }
    bool IsPendingLoad(int index) const { return m_pendingLoad.contains(index); }
    bool IsOutOfSight(int index) const { return m_pendingLoadOutSight.contains(index); }
    bool IsPendingDestroy(int index) const { return m_pendingDestoryObject.contains(index); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsNear(int index, const engine::Vector3& camera) const;
    bool PassTimelineSceneNodeCheck(const SceneNode& node) const;
    const SceneNode* NodeAt(int index) const;

    void OnConfigLoaded(const std::string& configName, engine::Handle<SceneObject> config);
    void OnPreLoaded();
    void PendingCreateObject(int index);
    void PendingDestoryObject(int index);
    void UpdatePendingCreateObject();
    void CreateObject(int index);
    void OnInstanceArrived(int index, engine::Handle<engine::GameObject> instance);
    engine::Handle<engine::Transform> ResolveParent(const std::string& path);
    void ApplyLights(const SceneNode& node, engine::GameObject& instance) const;
    void UpdateDestoryObject();
    void DestoryObject(int index);
    void ReleaseCacheObj();

    void OnToolConfigLoaded(engine::Handle<SceneObject> config, const engine::Action<>& callback);
    void LoadDynamic(engine::Handle<engine::Transform> root, engine::Action<> callback);
    void CheckRenderers(engine::Transform& root);

    std::string _mSceneName;
    engine::Handle<SceneObject> mSceneObject;
    BraskEngine::RefSetPtr m_sceneConfigRefSet = BraskEngine::RefSet::New();
    engine::OrderedMap<int, engine::Handle<engine::GameObject>> ObjectInstList;
    std::map<std::string, engine::Handle<engine::Transform>> ParentDict;
    std::shared_ptr<LRUGoCache> m_sceneObjCache;
    engine::OrderedSet<int> m_pendingLoad;
    engine::OrderedSet<int> m_pendingLoadOutSight;
    std::vector<int> m_pendingLoadOutSightChecker;
    engine::OrderedMap<int, float> m_pendingDestoryObject;
    BraskEngine::CustomTimer m_loadingTimer{10};
    std::vector<int> m_preLoadList;
    std::vector<int> m_destoryProcessedList;
    std::vector<engine::Vector3> m_TimelineSceneNodeCheckerCenters;
    std::vector<float> m_TimelineSceneNodeCheckerRadiuses;
    bool m_hasTimelineSceneNodeChecker = false;
    std::vector<std::string> m_DynamicLoadObjNames;
    static inline engine::OrderedMap<std::string, std::vector<std::string>> m_OutPutSceneInfoDic;
    int m_LoadAllSceneState = 0;
    std::string m_currentSceneName;
};

/*
 * Streams a scene's objects in and out by visibility and distance. LoadSceneConfig fetches the
 * node list; OnConfigLoaded hands the nodes to the culling feed and preloads the near ones, and
 * OnPreLoaded creates them and reports the scene ready. After that the feed's events fill the
 * waiting sets, and Update creates from them within a time budget and destroys what has been
 * unwanted long enough. A node is known everywhere by its index in AllObjectArray, so all the sets
 * and maps keyed by it must be emptied when the scene changes, which ClearAllScene does.
 */
#include "world/streaming/SceneLoadManager.h"

#include "assets/AssetDepot.h"
#include "assets/instances/LRUGoCache.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "core/Debugger.h"
#include "engine/graphics/Renderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "world/streaming/DynamicLoadObjectMgr.h"
#include "world/streaming/lod/PerfTunerLod.h"

using namespace engine;

namespace {

// Serves both as the delay before the first trim and as the interval between trims.
constexpr float kCacheTrimSeconds = 10;

DynamicLoadObjectMgr& Feed() {
    return DynamicLoadObjectMgr::Instance();
}

// Position is set in world space, rotation and scale relative to the parent, so the object must
// already hang under its final parent when this runs.
void Apply(const TransData& data, GameObject& object) {
    Transform& transform = *object.GetTransform();
    transform.SetPosition({static_cast<float>(data.pX), static_cast<float>(data.pY), static_cast<float>(data.pZ)});
    transform.SetLocalEulerAngles(
        {static_cast<float>(data.rX), static_cast<float>(data.rY), static_cast<float>(data.rZ)});
    transform.SetLocalScale({static_cast<float>(data.sX), static_cast<float>(data.sY), static_cast<float>(data.sZ)});
    object.SetActive(data.bShow);
}

void Apply(const LightData& data, Renderer& renderer) {
    renderer.SetLightmapIndex(data.lightIndex);
    renderer.SetLightmapScaleOffset({data.lightOffsetX, data.lightOffsetY, data.lightOffsetZ, data.lightOffsetW});
}

}  // namespace

SceneLoadManager::SceneLoadManager() = default;
SceneLoadManager::~SceneLoadManager() = default;

void SceneLoadManager::Awake() {
    RegisterInstance();
}

void SceneLoadManager::Start() {
    m_sceneObjCache = std::make_shared<LRUGoCache>("SceneObjectCache", 3, true, false);
    m_sceneObjCache->OnPreLoaded = Bind(this, &SceneLoadManager::OnPreLoaded);
    // The feed is one shared instance and these are assignments, so the streamer that started last
    // receives the events.
    Feed().AddObjFunc = Bind(this, &SceneLoadManager::PendingCreateObject);
    Feed().DelObjFunc = Bind(this, &SceneLoadManager::PendingDestoryObject);
    // The method is found by its string name, which must match the one registered in Describe.
    InvokeRepeating("ReleaseCacheObj", kCacheTrimSeconds, kCacheTrimSeconds);
}

void SceneLoadManager::OnDestroy() {
    // A streamer that goes with its scene lets the scene's configuration and culling data go too.
    ClearAllScene(_mSceneName);
    // Comes after ClearAllScene, which still calls ReleaseAll on this cache.
    if (m_sceneObjCache) {
        m_sceneObjCache->Destroy();
    }
}

void SceneLoadManager::ReleaseCacheObj() {
    if (m_sceneObjCache) {
        m_sceneObjCache->Reduce();
    }
}

// Null without a configuration or for an index outside it. The pointer leads into the
// configuration's own array, so it must not be kept across a scene change.
const SceneNode* SceneLoadManager::NodeAt(int index) const {
    if (!mSceneObject || index < 0 || index >= static_cast<int>(mSceneObject->AllObjectArray.size())) {
        return nullptr;
    }
    return &mSceneObject->AllObjectArray[index];
}

Handle<GameObject> SceneLoadManager::InstanceOf(int index) const {
    const auto found = ObjectInstList.find(index);
    return found == ObjectInstList.end() ? nullptr : found->second;
}

// True when the node's centre lies in or on at least one of the checker's spheres; the node's own
// radius is not counted. Such nodes are near wherever the camera is, which keeps them loaded for a
// distant shot.
bool SceneLoadManager::PassTimelineSceneNodeCheck(const SceneNode& node) const {
    if (!m_hasTimelineSceneNodeChecker) {
        return false;
    }
    for (size_t sphere = 0; sphere < m_TimelineSceneNodeCheckerCenters.size(); ++sphere) {
        if (Vector3::Distance(node.Center, m_TimelineSceneNodeCheckerCenters[sphere]) <=
            m_TimelineSceneNodeCheckerRadiuses[sphere]) {
            return true;
        }
    }
    return false;
}

bool SceneLoadManager::IsNear(int index, const Vector3& camera) const {
    const SceneNode* node = NodeAt(index);
    if (!node) {
        return false;
    }
    // The node's radius widens the limit, so large objects appear from farther off: with a
    // DETECT_RADIUS of 50, a node of radius 5 is near up to 55 from its centre, one of radius 30
    // up to 80.
    return PassTimelineSceneNodeCheck(*node) || Vector3::Distance(camera, node->Center) <= DETECT_RADIUS + node->Radius;
}

void SceneLoadManager::SetTimelineSceneNodeChecker(const std::vector<Vector3>& centers,
                                                   const std::vector<float>& radiuses) {
    // Centres and radii are paired by position, so lists of different length cannot be used and
    // the earlier spheres stay in force.
    if (centers.size() != radiuses.size()) {
        Debugger::LogError("SetTimelineSceneNodeChecker: {0} centres and {1} radii; the spheres are left as they were.",
                           static_cast<int>(centers.size()), static_cast<int>(radiuses.size()));
        return;
    }
    m_TimelineSceneNodeCheckerCenters = centers;
    m_TimelineSceneNodeCheckerRadiuses = radiuses;
    m_hasTimelineSceneNodeChecker = true;
}

void SceneLoadManager::ClearTimelineSceneNodeChecker() {
    m_TimelineSceneNodeCheckerCenters.clear();
    m_TimelineSceneNodeCheckerRadiuses.clear();
    m_hasTimelineSceneNodeChecker = false;
}

float SceneLoadManager::PreloadProcess() const {
    return m_sceneObjCache ? m_sceneObjCache->PreloadProcess() : 0;
}

// Clears the scene in use, then starts loading the configuration named after the new one: "Town"
// gives "Town_conf". Clearing a previous scene also drops any OnScenePreLoaded set before this
// call.
void SceneLoadManager::LoadSceneConfig(const std::string& sceneName) {
    m_currentSceneName = sceneName;
    Debugger::Log(Concat("LoadSceneConfig ", sceneName));
    if (m_sceneObjCache) {
        ClearAllScene(_mSceneName);
    }
    _mSceneName = sceneName;
    mConfigName = sceneName + "_conf";
    // A disabled streamer loads no configuration but still reports the scene as ready, so whoever
    // waits for the callback can go on.
    if (!IsEnabled()) {
        OnPreLoaded();
        return;
    }
    // The callback carries its own copy of the name, because mConfigName may have changed by the
    // time the asset arrives; OnConfigLoaded compares the two.
    const std::string configName = mConfigName;
    const auto onLoaded = [this, configName](BraskEngine::AssetLoaderPtr loader) {
        OnConfigLoaded(configName, loader ? loader->AssetAs<SceneObject>() : nullptr);
    };
    BraskEngine::AssetDepot::LoadAssetAsync(mConfigName, m_sceneConfigRefSet, Bind(this, onLoaded), false, true);
}

void SceneLoadManager::OnConfigLoaded(const std::string& configName, Handle<SceneObject> config) {
    // A configuration that comes after its scene was cleared or replaced belongs to nothing.
    if (configName != mConfigName) {
        return;
    }
    if (!config) {
        Debugger::LogError(Concat(" configRes convert SceneObject failed ! ", mConfigName));
        return;
    }
    // Must be set before the loop below, since IsNear reads its nodes through NodeAt.
    mSceneObject = config;
    const std::vector<SceneNode>& nodes = config->AllObjectArray;
    for (const SceneNode& node : nodes) {
        Debugger::Log(Concat("AllObjectArray NodeName:", node.name));
    }
    // Comes before Center, which reads the camera of the culling group made here.
    Feed().InitSceneObj(nodes);
    const Vector3 camera = Feed().Center();
    std::vector<std::string> resources;
    for (int index = 0; index < static_cast<int>(nodes.size()); ++index) {
        if (IsNear(index, camera)) {
            resources.push_back(nodes[index].name);
            m_preLoadList.push_back(index);
        }
    }
    // m_preLoadList is complete by now, so OnPreLoaded finds it however soon the cache calls back.
    // While it holds anything, Update does nothing.
    m_sceneObjCache->Preload(resources, true);
}

// Emptying the list lets Update run again. CreateObject passes over preloaded nodes that are out
// of view; these are created later, when the feed reports them visible.
void SceneLoadManager::OnPreLoaded() {
    const std::vector<int> created = std::move(m_preLoadList);
    m_preLoadList.clear();
    for (const int index : created) {
        CreateObject(index);
    }
    // The callback is taken out before it is called, so it fires once, and a new one set from
    // inside it is not wiped afterwards.
    if (const Action<std::string> callback = std::exchange(OnScenePreLoaded, nullptr)) {
        callback(_mSceneName);
    }
}

// Sorts a visible node by distance: a near one goes to m_pendingLoad for creation, a far one waits
// in m_pendingLoadOutSight, where UpdatePendingCreateObject tests it again each frame.
void SceneLoadManager::PendingCreateObject(int index) {
    if (!NodeAt(index)) {
        return;
    }
    if (IsNear(index, Feed().Center())) {
        if (m_pendingLoad.insert(index).second) {
            return;
        }
        if (const auto pending = m_pendingDestoryObject.find(index); pending != m_pendingDestoryObject.end()) {
            m_pendingDestoryObject.erase(pending);
        }
        return;
    }
    m_pendingLoadOutSight.insert(index);
}

void SceneLoadManager::PendingDestoryObject(int index) {
    // Only nodes with an instance need a countdown. Leaving view again restarts it, as the new
    // time replaces the old.
    if (InstanceOf(index)) {
        m_pendingDestoryObject.insert_or_assign(index, Time::Now());
    }
}

void SceneLoadManager::Update() {
    if (!mSceneObject || !m_preLoadList.empty()) {
        return;
    }
    // The camera is refreshed first, because every distance test below is measured from it.
    Feed().UpdateObject();
    UpdatePendingCreateObject();
    m_loadingTimer.Reset();
    while (!m_pendingLoad.empty()) {
        const int index = m_pendingLoad.front();
        m_pendingLoad.erase(m_pendingLoad.begin());
        CreateObject(index);
        // The timer is read after the creation, so at least one object is handled per frame even
        // when that one uses up the budget; the rest stay queued for the next frame.
        if (m_loadingTimer.TimeOut()) {
            break;
        }
    }
    UpdateDestoryObject();
}

void SceneLoadManager::UpdatePendingCreateObject() {
    m_pendingLoadOutSightChecker.clear();
    // Works on a copy, because PendingCreateObject may insert into the set while it is being
    // walked.
    const std::vector<int> waiting(m_pendingLoadOutSight.begin(), m_pendingLoadOutSight.end());
    for (const int index : waiting) {
        PendingCreateObject(index);
        if (m_pendingLoad.contains(index)) {
            m_pendingLoadOutSightChecker.push_back(index);
        }
    }
    // An index that has moved to m_pendingLoad leaves the waiting set, so no node stays in both.
    for (const int index : m_pendingLoadOutSightChecker) {
        m_pendingLoadOutSight.erase(index);
    }
}

// Requests an instance from the cache for a node that is in view and has none; OnInstanceArrived
// finishes the work. A request still under way is not visible to this test, so two may run for one
// node, and the later arrival is then destroyed there.
void SceneLoadManager::CreateObject(int index) {
    if (!mSceneObject || index < 0 || index >= static_cast<int>(mSceneObject->AllObjectArray.size())) {
        return;
    }
    const SceneNode& node = mSceneObject->AllObjectArray[index];
    if (!Feed().IsInShowList(index) || InstanceOf(index)) {
        return;
    }
    const auto onArrived = [this, index](Handle<GameObject> instance) { OnInstanceArrived(index, instance); };
    m_sceneObjCache->GetGameObject(node.name, Bind(this, onArrived), nullptr, true, false);
}

// Checks again that the node is wanted, since the view may have changed during loading, then
// parents, places and lights the instance. It enters ObjectInstList last, so one dropped on the
// way is never recorded.
void SceneLoadManager::OnInstanceArrived(int index, Handle<GameObject> instance) {
    if (!instance) {
        return;
    }
    const SceneNode* node = NodeAt(index);
    // One that is no longer wanted goes; a node that already has an instance keeps it.
    if (!node || !Feed().IsInShowList(index) || InstanceOf(index)) {
        Destroy(instance);
        return;
    }
    for (const Handle<ParticleSystem> system : instance->GetComponentsInChildren<ParticleSystem>()) {
        PerfTunerLod::AddSceneEffect(system);
    }
    for (const Handle<Renderer> renderer : instance->GetComponentsInChildren<Renderer>()) {
        renderer->SetReceiveShadows(false);
    }
    const Handle<Transform> parent = ResolveParent(node->path);
    if (!parent) {
        Debugger::LogError("SceneLoadManager: no object '{0}' to hang '{1}' under; the instance is dropped.",
                           node->path, node->name);
        Destroy(instance);
        return;
    }
    instance->GetTransform()->SetParent(parent, true);
    // Entry 0 belongs to the instance itself and entry n + 1 to its direct child n: three entries
    // place the root and children 0 and 1. The loop ends at the shorter of the two lists, and
    // deeper descendants are not touched. The root goes first, since moving it afterwards would
    // carry the children off their world positions.
    if (!node->trans.empty()) {
        Apply(node->trans[0], *instance);
        const Transform& self = *instance->GetTransform();
        for (int child = 0; child < self.ChildCount() && child + 1 < static_cast<int>(node->trans.size()); ++child) {
            Apply(node->trans[child + 1], *self.GetChild(child)->GetGameObject());
        }
    }
    // The match is case-sensitive and may fall anywhere in the path, so a parent's name alone
    // decides whether lightmap data is applied.
    if (node->path.find("Effect") == std::string::npos) {
        ApplyLights(*node, *instance);
    }
    ObjectInstList.insert_or_assign(index, instance);
}

void SceneLoadManager::ApplyLights(const SceneNode& node, GameObject& instance) const {
    // The first record not yet handed out. Renderers left over when the records run out keep their
    // lightmap settings.
    size_t next = 0;
    const Handle<Renderer> own = instance.GetComponent<Renderer>();
    if (own && !node.lights.empty()) {
        Apply(node.lights[0], *own);
        next = 1;
    }
    for (const Handle<Renderer> renderer : instance.GetComponentsInChildren<Renderer>()) {
        if (next >= node.lights.size()) {
            break;
        }
        Apply(node.lights[next++], *renderer);
    }
}

// Finds the object a node hangs under and remembers it by path. A cached handle that has become
// null is looked up again, and a failed search is not stored, so a parent that appears later can
// still be found.
Handle<Transform> SceneLoadManager::ResolveParent(const std::string& path) {
    if (const auto cached = ParentDict.find(path); cached != ParentDict.end() && cached->second) {
        return cached->second;
    }
    Handle<Transform> parent;
    const size_t slash = path.find('/');
    // A path without a slash, or with one at the front, is searched for whole. Otherwise "A/B/C"
    // is split: the root "/A" is found first, then "B/C" below it.
    if (slash == std::string::npos || slash < 1) {
        if (const Handle<GameObject> found = GameObject::Find(path)) {
            parent = found->GetTransform();
        }
    } else if (const Handle<GameObject> root = GameObject::Find("/" + path.substr(0, slash))) {
        parent = root->GetTransform()->Find(path.substr(slash + 1));
    }
    if (parent) {
        ParentDict[path] = parent;
    }
    return parent;
}

// Starts a countdown for objects in view but too far away, then destroys those whose delay has
// passed. Objects out of view had their countdown started by PendingDestoryObject.
void SceneLoadManager::UpdateDestoryObject() {
    const Vector3 camera = Feed().Center();
    for (const auto& [index, instance] : ObjectInstList) {
        // An index already counting down keeps its first time; renewing it each frame would mean
        // the delay never ran out.
        if (Feed().IsInShowList(index) && !IsNear(index, camera) && !m_pendingDestoryObject.contains(index)) {
            m_pendingDestoryObject.insert_or_assign(index, Time::Now());
        }
    }
    if (m_pendingDestoryObject.empty()) {
        return;
    }
    m_destoryProcessedList.clear();
    int distant = 0;
    const float now = Time::Now();
    for (const auto& [index, stamp] : m_pendingDestoryObject) {
        if (now - stamp < DESTORY_BUFF_DELAY_TIME) {
            continue;
        }
        if (!Feed().IsInShowList(index)) {
            m_destoryProcessedList.push_back(index);
            DestoryObject(index);
        } else if (InstanceOf(index) && !IsNear(index, camera)) {
            m_destoryProcessedList.push_back(index);
            DestoryObject(index);
            // The node is still in view, so the feed will send no new event when the camera comes
            // closer; waiting here brings it back. This must follow DestoryObject, which removes
            // the index from the same set.
            m_pendingLoadOutSight.insert(index);
            // Only distant objects count towards the limit. With a limit of 2, the third one waits
            // for the next frame, while the break still lets the loop below clear those already
            // done.
            if (++distant >= DESTORY_PROCESS_COUNT_MAX) {
                break;
            }
        }
    }
    // Entries are erased after the walk, because erasing the current one inside it would
    // invalidate the loop's iterator.
    for (const int index : m_destoryProcessedList) {
        m_pendingDestoryObject.erase(index);
    }
}

// Also withdraws the node from both waiting sets, so a queued request does not bring it straight
// back. The pending-destruction entry is left to the caller, which may be walking that map.
void SceneLoadManager::DestoryObject(int index) {
    m_pendingLoad.erase(index);
    m_pendingLoadOutSight.erase(index);
    if (const auto found = ObjectInstList.find(index); found != ObjectInstList.end()) {
        const Handle<GameObject> instance = found->second;
        ObjectInstList.erase(found);
        if (instance) {
            Destroy(instance);
        }
    }
}

// Does nothing unless the name is that of the scene in use, so a late call for an earlier scene
// cannot clear the present one.
void SceneLoadManager::ClearAllScene(const std::string& sceneName) {
    if (sceneName.empty() || sceneName != _mSceneName) {
        return;
    }
    // With the name empty, a configuration still loading fails the comparison in OnConfigLoaded
    // and is ignored.
    mConfigName.clear();
    // LoadSceneConfig and OnDestroy pass this very string by reference, so sceneName is empty from
    // here on and must not be read again.
    _mSceneName.clear();
    if (m_sceneObjCache) {
        m_sceneObjCache->ReleaseAll();
    }
    ObjectInstList.clear();
    ParentDict.clear();
    Feed().ClearAllData();
    m_pendingLoad.clear();
    mSceneObject = nullptr;
    m_sceneConfigRefSet->ReleaseRef();
    m_pendingDestoryObject.clear();
    m_pendingLoadOutSight.clear();
    OnScenePreLoaded = nullptr;
    // The released cache never ends that preload, and the next scene's would create these indices as its own.
    m_preLoadList.clear();
}

// Scripts and by-name lookups depend on these strings, including the odd spellings, so renaming a
// member in C++ must leave its string alone. ReleaseCacheObj is listed for the repeating call set
// up in Start.
void SceneLoadManager::Describe(ClassBuilder<SceneLoadManager>& type) {
    using Self = SceneLoadManager;
    type.Property("Instance", &Self::Instance, Scripted)
        .Field("DETECT_RADIUS", &Self::DETECT_RADIUS, Saved | Scripted)
        .Field("DESTORY_BUFF_DELAY_TIME", &Self::DESTORY_BUFF_DELAY_TIME, Saved | Scripted)
        .Field("DESTORY_PROCESS_COUNT_MAX", &Self::DESTORY_PROCESS_COUNT_MAX, Saved | Scripted)
        .Field("mConfigName", &Self::mConfigName, Scripted)
        .Field("bForceClear", &Self::bForceClear, Scripted)
        .Field("OnScenePreLoaded", &Self::OnScenePreLoaded, Scripted)
        .Property("mSceneName", &Self::mSceneName, &Self::SetSceneName, Scripted)
        .Property("sceneObject", &Self::sceneObject, Scripted)
        .Method("LoadSceneConfig", &Self::LoadSceneConfig, Scripted)
        .Method("SetOnScenePreLoaded", &Self::SetOnScenePreLoaded, Scripted)
        .Method("PreloadProcess", &Self::PreloadProcess, Scripted)
        .Method("ClearAllScene", &Self::ClearAllScene, Scripted)
        .Method("SetTimelineSceneNodeChecker", &Self::SetTimelineSceneNodeChecker, Scripted)
        .Method("ClearTimelineSceneNodeChecker", &Self::ClearTimelineSceneNodeChecker, Scripted)
        .Method("LoadSceneAllConfig", &Self::LoadSceneAllConfig, Scripted)
        .Method("OutPutCSV", &Self::OutPutCSV, Scripted)
        .Method("GetHierarchy", &Self::GetHierarchy, Scripted)
        .Method("AddSceneRef", &Self::AddSceneRef, Scripted)
        .Method("SetGridWidth", &Self::SetGridWidth, Scripted)
        .Method("SetViewRadius", &Self::SetViewRadius, Scripted)
        .Method("DeleteUnusedAssets", &Self::DeleteUnusedAssets, Scripted)
        .Method("ForceClear", &Self::ForceClear, Scripted)
        .Method("ClearDependenceAssets", &Self::ClearDependenceAssets, Scripted)
        .Method("ReleaseCacheObj", &Self::ReleaseCacheObj, ByName);
}

/*
 * Loads the assets that skills need and delivers built action groups to their requesters.
 * AssetCacheManager holds one AssetItem per preloaded skill, each fed by an AssetLoadQueue;
 * JsonLoadQueue serves group requests one at a time, in the order they were added. A request whose
 * skill is listed waits for that preload, polled from Update, while any other loads its group's
 * assets through a queue of its own and is finished by that queue's callback. Both paths end in
 * Complete, which produces the group, calls back and serves the next request. Template uses are
 * counted in GameObjectCacheManager, so whoever owns a queue has to give its uses back through
 * Clear.
 */
#include "skill/runtime/AssetCacheManager.h"

#include "core/Debugger.h"
#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "skill/format/ByteToConfigData.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/format/ConfigDataToConfig.h"
#include "skill/format/ConfigDataToResourceList.h"
#include "skill/runtime/AssetLoadQueue.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/SkillEditorClassManager.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

constexpr int kSlowPreloadSeconds = 10;

std::string Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

AssetItem::AssetItem(const std::shared_ptr<const ConfigSkillData>& skill, int id, int count) : skillId(id) {
    if (skill->LoadObjList.empty()) {
        isOK = true;
        return;
    }
    // The queue needs a shared owner before it starts, because it takes a shared pointer to
    // itself. Its callback can already run inside start, when everything is pooled.
    m_loading = std::make_shared<AssetLoadQueue>(
        Bind(m_lifetime, [this](const std::shared_ptr<AssetLoadQueue>& queue) { OnLoadComplete(queue); }));
    m_loading->add(skill->LoadObjList);
    m_loading->start(count);
}

AssetItem::~AssetItem() {
    if (m_loading && !isOK) {
        // Removed while loading: the queue goes on and keeps the template uses that it registers.
        static auto& orphans = *new std::vector<std::shared_ptr<AssetLoadQueue>>();
        // The loader's answer reaches the queue through a weak pointer, so without this reference
        // the queue would die with the item and load nothing further.
        orphans.push_back(m_loading);
    }
}

void AssetItem::OnLoadComplete(const std::shared_ptr<AssetLoadQueue>& queue) {
    asset = queue;
    isOK = true;
}

// Gives the template uses back to the pool. While the preload is still running, asset is null and
// nothing is returned.
void AssetItem::Clear() {
    if (asset) {
        asset->Clear();
    }
    asset = nullptr;
}

AssetCacheManager& AssetCacheManager::instance() {
    static auto& manager = *new AssetCacheManager();
    return manager;
}

const AssetItem* AssetCacheManager::Find(int skillId) const {
    for (const std::unique_ptr<AssetItem>& item : _list) {
        if (item->skillId == skillId) {
            return item.get();
        }
    }
    return nullptr;
}

// Works from the parsed skill that ConfigCacheManager already holds. An unknown id is logged and
// leaves the list unchanged.
void AssetCacheManager::add(int skillId, int count) {
    const std::shared_ptr<ConfigSkillData> skill = ConfigCacheManager::instance().GetConfig(skillId);
    if (!skill) {
        Common::LogError("AssetCacheManager.add 技能缓存未找到 id => " + std::to_string(skillId));
        return;
    }
    addSkill(skill, count);
}

void AssetCacheManager::add(int skillId) {
    add(skillId, Difference::Difference::GameObjectCacheNum);
}

void AssetCacheManager::addSkill(const std::shared_ptr<const ConfigSkillData>& skill, int count) {
    const int skillId = ConfigDataToResourceList::instance().GetSkillID(*skill);
    // A skill already listed, loading or loaded, stays as it is, so a second request with a larger
    // count has no effect.
    if (Find(skillId)) {
        return;
    }
    // Appended first, so that a preload that completes at once is already listed.
    _list.push_back(nullptr);
    _list.back() = std::make_unique<AssetItem>(skill, skillId, count);
}

void AssetCacheManager::addSkill(const std::shared_ptr<const ConfigSkillData>& skill) {
    addSkill(skill, Difference::Difference::GameObjectCacheNum);
}

void AssetCacheManager::addBytes(const std::string& bytes) {
    addSkill(ByteToConfigData::instance().GetSkillData(bytes));
}

void AssetCacheManager::AddBase64(const std::string& text) {
    addBytes(Base64::Decode(text));
}

// True from the moment a preload is listed, even while it is loading; isOK tells whether it has
// finished.
bool AssetCacheManager::isCache(int skillId) const {
    return Find(skillId) != nullptr;
}

bool AssetCacheManager::isOK(int skillId) const {
    const AssetItem* item = Find(skillId);
    // An asset that failed to load does not hold this back, since the queue passes over it and
    // goes on.
    return item && item->isOK;
}

// An empty list counts as finished.
bool AssetCacheManager::isOKAll() const {
    for (const std::unique_ptr<AssetItem>& item : _list) {
        if (item && !item->isOK) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<AssetLoadQueue> AssetCacheManager::GetSkillAsset(int skillId) const {
    const AssetItem* item = Find(skillId);
    return item && item->isOK ? item->asset : nullptr;
}

void AssetCacheManager::remove(int skillId) {
    for (size_t i = 0; i < _list.size(); ++i) {
        if (_list[i] && _list[i]->skillId == skillId) {
            // Uses are returned before the item is destroyed, because the queue's destructor does
            // not return them. An item that is still loading has nothing to return, and its
            // destructor hands the queue on.
            _list[i]->Clear();
            _list.erase(_list.begin() + static_cast<ptrdiff_t>(i));
            return;
        }
    }
}

void AssetCacheManager::RemoveAll() {
    for (const std::unique_ptr<AssetItem>& item : _list) {
        if (item) {
            item->Clear();
        }
    }
    _list.clear();
    // Comes last, so the pool is cleared after the finished preloads have given back their uses.
    GameObjectCacheManager::instance().AssetClear();
}

void AssetCacheManager::LogListStatus(int skillId) const {
    Debugger::LogForce("LogListStatus " + std::to_string(skillId));
    for (const std::unique_ptr<AssetItem>& item : _list) {
        if (!item || item->skillId != skillId) {
            continue;
        }
        if (item->asset) {
            Debugger::LogForce("assets " + item->asset->GetLoadListString());
        }
        Debugger::LogForce("status " + Flag(item->isOK));
    }
}

// Drops the callback and the skill data so that an idle request does not keep them alive. The
// fields left out here are all set again by JsonLoadQueue::Add.
void LoadData::OnReset() {
    callFun = nullptr;
    dic = nullptr;
    isEdit = false;
    distance = 0;
}

std::string LoadData::ToString() const {
    return "[skillId: " + std::to_string(skillId) + ", groupID: " + std::to_string(groupID) +
           ", isLoadGameObject: " + Flag(isLoadGameObject) + "]";
}

JsonLoadQueue::JsonLoadQueue() = default;

// Serves the request at once when nothing is in progress, so the callback may run before Add
// returns: this happens when the preload is finished or the group needs no assets. The skill id
// stays -1 until Serve works it out.
void JsonLoadQueue::Add(std::shared_ptr<const ConfigSkillData> skill, int groupId, LoadData::Callback callback,
                        bool isEdit, float distance, bool isGameObject) {
    auto request = SkillEditorClassManager::Get<LoadData>();
    request->skillId = -1;
    request->groupID = groupId;
    request->dic = std::move(skill);
    request->callFun = std::move(callback);
    request->isEdit = isEdit;
    request->distance = distance;
    request->isLoadGameObject = isGameObject;
    _queue.push_back(std::move(request));
    if (!_isStart) {
        Serve();
    }
}

void JsonLoadQueue::Serve() {
    if (_isStart || _queue.empty()) {
        return;
    }
    _tempData = std::move(_queue.front());
    _queue.pop_front();
    _isStart = true;
    _tempData->skillId = ConfigDataToResourceList::instance().GetSkillID(*_tempData->dic);
    // A listed preload is used even if it is unfinished, which avoids loading the same assets a
    // second time. The wait flags are reset first because CheckPreload reads them straight away.
    if (AssetCacheManager::instance().isCache(_tempData->skillId)) {
        _isLoadCache = true;
        _loadCacheCompleted = false;
        _waitBegun = false;
        CheckPreload();
    } else {
        LoadOwnAssets();
    }
}

// Only waiting for a preload needs polling; a request that loads its own assets is finished by the
// queue's callback.
void JsonLoadQueue::Update() {
    if (_isStart && _isLoadCache && !_loadCacheCompleted) {
        CheckPreload();
    }
}

void JsonLoadQueue::CheckPreload() {
    const AssetCacheManager& preloads = AssetCacheManager::instance();
    if (preloads.isOK(_tempData->skillId)) {
        // The flags must change before Complete, because Complete may serve the next request,
        // which sets them for its own wait. Changing them afterwards would end that wait unseen.
        _loadCacheCompleted = true;
        _isLoadCache = false;
        // The queue belongs to the preload, so it is passed as not owned; clearing it would take
        // away uses that the preload still holds.
        Complete(preloads.GetSkillAsset(_tempData->skillId), false);
        return;
    }
    const int now = static_cast<int>(Time::RealtimeSinceStartup());
    if (!_waitBegun) {
        _waitBegun = true;
        _checkCacheTime = now;
        return;
    }
    // The first check only notes the time, in whole seconds. A wait begun at second 100 is
    // reported from second 111 on, again at each check until the preload is finished.
    if (now - _checkCacheTime > kSlowPreloadSeconds) {
        Debugger::LogError("以下资源加载超过了10秒!");
        preloads.LogListStatus(_tempData->skillId);
    }
}

void JsonLoadQueue::LoadOwnAssets() {
    const ConfigTimeGroup* group = _tempData->dic->GetTimeGroup(_tempData->groupID);
    if (!group) {
        Log::Error(std::to_string(_tempData->skillId) + "- " + std::to_string(_tempData->groupID) + "动作组不存在");
        return;
    }
    if (group->LoadObjList.empty()) {
        Complete(nullptr, false);
        return;
    }
    _assetLoadQueue = std::make_shared<AssetLoadQueue>(
        Bind(m_lifetime, [this](const std::shared_ptr<AssetLoadQueue>& queue) { Complete(queue, true); }));
    _assetLoadQueue->add(group->LoadObjList);
    // The queue may finish inside this call, and Complete then drops _assetLoadQueue. The queue
    // survives because it holds a reference to itself while it works.
    _assetLoadQueue->start();
}

// Fills or builds the group, calls back, then moves on to the next request. The queue is null when
// there was nothing to load, and ownQueue tells whether its uses are to be given back here.
void JsonLoadQueue::Complete(const std::shared_ptr<AssetLoadQueue>& queue, bool ownQueue) {
    const std::shared_ptr<LoadData> request = _tempData;
    std::shared_ptr<TimeGroup> group;
    if (Difference::Difference::IsSkillDataCache && Application::IsPlaying()) {
        // A cached group comes with its asset fields unfilled for this request, so they are set
        // below. If the cache yields no group, the callback receives null.
        group = SkillDataCacheManager::Get(*request->dic, request->groupID);
        if (group) {
            GameObjectCacheManager& pool = GameObjectCacheManager::instance();
            for (const std::shared_ptr<TimeGroupPluginLoadData>& load : group->m_pluginLoadField) {
                if (load->type == static_cast<int>(ValueTag::Material) ||
                    load->type == static_cast<int>(ValueTag::AudioClip)) {
                    // Without a queue, material and audio fields keep what they hold.
                    if (queue) {
                        load->SetValue(load->url, Value(queue->GetObject(load->url)));
                    }
                } else if (load->type == static_cast<int>(ValueTag::GameObject)) {
                    if (request->isLoadGameObject) {
                        load->SetValue(load->url, Value(pool.GetAssetUrl(load->url)));
                        // The group takes its own use of the template, separate from the one held
                        // by the loading queue, so the template stays counted after that queue is
                        // cleared.
                        pool.UrlAssetAddNum(load->url);
                    } else {
                        const Handle<GameObject> placeholder = ConfigDataToConfig::instance().GetGameObjectNull();
                        load->SetValue(load->url, Value(placeholder));
                        if (placeholder) {
                            // The use is counted under the placeholder's name rather than the
                            // field's path, because the real template was not taken.
                            pool.UrlAssetAddNum(ConfigDataToConfig::_objName);
                        }
                    }
                }
            }
        }
    } else {
        group = ConfigDataToConfig::instance().GetSkillTimeGroup(*request->dic, request->groupID, queue,
                                                                 request->isEdit, request->isLoadGameObject);
    }
    // The callback runs while _isStart is still true, so an Add made inside it only joins the
    // queue and is picked up by the Serve at the end. Requests that can finish at once are
    // therefore completed nested inside this call.
    request->callFun(group);
    _isStart = false;
    _tempData = nullptr;
    if (ownQueue && queue) {
        // Must follow the filling above: returning the queue's uses earlier could leave a template
        // without any use before the group has taken its own.
        queue->Clear();
        _assetLoadQueue = nullptr;
    }
    SkillEditorClassManager::Free(request);
    Serve();
}

// Waiting requests and the current one are dropped without a callback. Resetting the running queue
// also makes a late answer from its loader count for nothing.
void JsonLoadQueue::OnReset() {
    _queue.clear();
    _tempData = nullptr;
    _isStart = false;
    _isLoadCache = false;
    _loadCacheCompleted = false;
    _checkCacheTime = 0;
    _waitBegun = false;
    if (_assetLoadQueue) {
        _assetLoadQueue->Reset();
        _assetLoadQueue = nullptr;
    }
}

std::string JsonLoadQueue::ToString() const {
    std::string waiting;
    for (const std::shared_ptr<LoadData>& request : _queue) {
        waiting += request->ToString() + ", ";
    }
    return "[_queue: " + (waiting.empty() ? std::string("null") : waiting) +
           ", _tempData: " + (_tempData ? _tempData->ToString() : std::string("null")) +
           ", _isStart: " + Flag(_isStart) + ", _isLoadCache: " + Flag(_isLoadCache) +
           ", _loadCacheCompleted: " + Flag(_loadCacheCompleted) +
           ", _assetLoadQueue: " + (_assetLoadQueue ? _assetLoadQueue->ToString() : std::string("null")) + "]";
}

namespace {

// Lets scripts reach addSkill with an already parsed skill under the name add.
void ScriptAddParsed(AssetCacheManager& manager, std::shared_ptr<ConfigSkillData> skill) {
    manager.addSkill(skill);
}

void ScriptAddParsedCount(AssetCacheManager& manager, std::shared_ptr<ConfigSkillData> skill, int count) {
    manager.addSkill(skill, count);
}

}  // namespace

void AssetCacheManager::Describe(ClassBuilder<AssetCacheManager>& type) {
    // Scripts see a single add, chosen by its arguments: an id, a parsed skill or raw bytes. In
    // the same way isOK with an id asks about one skill and without one about all.
    type.Method("instance", &AssetCacheManager::instance, Scripted)
        .Method("add", Overload<int, int>(&AssetCacheManager::add), Scripted)
        .Method("add", Overload<int>(&AssetCacheManager::add), Scripted)
        .Extension("add", &ScriptAddParsed, Scripted)
        .Extension("add", &ScriptAddParsedCount, Scripted)
        .Method("add", &AssetCacheManager::addBytes, Scripted)
        .Method("AddBase64", &AssetCacheManager::AddBase64, Scripted)
        .Method("remove", &AssetCacheManager::remove, Scripted)
        .Method("RemoveAll", &AssetCacheManager::RemoveAll, Scripted)
        .Method("GetSkillAsset", &AssetCacheManager::GetSkillAsset, Scripted)
        .Method("isCache", &AssetCacheManager::isCache, Scripted)
        .Method("isOK", &AssetCacheManager::isOK, Scripted)
        .Method("isOK", &AssetCacheManager::isOKAll, Scripted)
        .Method("LogListStatus", &AssetCacheManager::LogListStatus, Scripted);
}

void LoadData::Describe(ClassBuilder<LoadData>& type) {
    type.Field("skillId", &LoadData::skillId, Scripted).Field("groupID", &LoadData::groupID, Scripted);
}

void JsonLoadQueue::Describe(ClassBuilder<JsonLoadQueue>& type) {
    type.Method("ToString", &JsonLoadQueue::ToString, Scripted);
}

}  // namespace SkillsEditor::Framework

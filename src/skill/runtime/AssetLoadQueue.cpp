/*
 * Loads a list of asset paths one after another and calls back when the list is empty. LoadNext
 * drives the walk: it takes pooled paths directly and requests the others, and OnLoaded stores
 * each answer and resumes it. Game objects go to the shared GameObjectCacheManager, while other
 * assets stay in the queue for GetObject. The queue must be owned by a shared pointer, and its
 * owner has to call Clear to give back the template uses, as destruction alone does not.
 */
#include "skill/runtime/AssetLoadQueue.h"

#include "assets/tasks/AsyncAssetloader.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectCacheManager.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

/// The paths of the assets that live queues keep, by the asset's instance id, for the skill writer.
std::unordered_map<int, std::string>& KeptPaths() {
    static auto& paths = *new std::unordered_map<int, std::string>();
    return paths;
}

}  // namespace

AssetLoadQueue::AssetLoadQueue(Callback callFun, bool) : _callFun(std::move(callFun)) {}

AssetLoadQueue::~AssetLoadQueue() {
    for (const auto& [path, asset] : _dicObject) {
        if (asset) {
            KeptPaths().erase(asset->InstanceId());
        }
    }
    if (_assetLoader) {
        _assetLoader->Cancel(false);
    }
}

void AssetLoadQueue::add(const std::vector<std::string>& paths) {
    _loadList.insert(_loadList.end(), paths.begin(), paths.end());
}

void AssetLoadQueue::add(const std::string& path) {
    _loadList.push_back(path);
}

void AssetLoadQueue::start() {
    start(Difference::Difference::GameObjectCacheNum);
}

void AssetLoadQueue::start(int count) {
    // Ignored while a walk is running. Starting an empty queue calls back at once.
    if (_isStart) {
        return;
    }
    m_count = count;
    LoadNext();
}

void AssetLoadQueue::LoadNext() {
    GameObjectCacheManager& pool = GameObjectCacheManager::instance();
    // Keeps the queue alive until this returns, even if the callback drops the owner's last
    // reference.
    const std::shared_ptr<AssetLoadQueue> self = shared_from_this();
    while (true) {
        _isStart = true;
        if (_loadList.empty()) {
            // Cleared before the callback, so that the callback may add paths and start the queue
            // again.
            _isStart = false;
            _callFun(self);
            return;
        }
        std::string path = std::move(_loadList.front());
        _loadList.pop_front();
        if (pool.IsUrlCache(path)) {
            // A pooled template needs no load, only one more use, which keeps it counted for this
            // queue.
            SaveGameObject(path);
            pool.UrlAssetAddNum(path);
            _isStart = false;
            continue;
        }
        if (!Application::IsPlaying()) {
            return;
        }
        const uint64_t load = ++m_load;
        m_loadingPath = path;
        m_inCall = true;
        m_answered = false;
        // A pending load does not keep the queue alive; when the owner lets go, the destructor
        // cancels the loader.
        const std::weak_ptr<AssetLoadQueue> weak = self;
        std::shared_ptr<BraskEngine::AsyncAssetloader> loader = Difference::Difference::PlayingLoadAsset(
            path,
            [weak, load](Handle<Object> asset) {
                if (const std::shared_ptr<AssetLoadQueue> queue = weak.lock()) {
                    queue->OnLoaded(load, asset);
                }
            },
            {});
        m_inCall = false;
        // If the answer is still to come, OnLoaded resumes the walk later. If it came inside the
        // request, the loop goes on, so a hundred immediate answers do not nest a hundred calls.
        if (!m_answered) {
            _assetLoader = std::move(loader);
            return;
        }
        // Answered inside the request: go on here rather than inside the asset system's call.
    }
}

void AssetLoadQueue::OnLoaded(uint64_t load, Handle<Object> asset) {
    // Answers to an abandoned load are ignored: a Reset during load 3 raises m_load to 4, and the
    // answer numbered 3 no longer matches.
    if (load != m_load) {
        return;
    }
    _assetLoader = nullptr;
    // A failed load leaves no entry, and the walk goes on with the next path.
    if (asset) {
        Store(m_loadingPath, asset);
    }
    _isStart = false;
    if (m_inCall) {
        m_answered = true;
        return;
    }
    LoadNext();
}

// Game objects are registered with the pool and not kept in _dicObject, so GetObject does not find
// them. In play the pool also prepares m_count instances ahead of use.
void AssetLoadQueue::Store(const std::string& path, Handle<Object> asset) {
    if (const Handle<GameObject> template_ = asset.As<GameObject>()) {
        SaveGameObject(path);
        GameObjectCacheManager& pool = GameObjectCacheManager::instance();
        pool.Register(path, template_);
        if (Application::IsPlaying()) {
            pool.PreloadUrl(path, m_count);
        }
        return;
    }
    _dicObject.insert_or_assign(path, asset);
    KeptPaths()[asset->InstanceId()] = path;
}

Handle<Object> AssetLoadQueue::GetObject(std::string_view path) const {
    return _dicObject.GetOr(path);
}

// Emptying the list afterwards means a second call returns nothing twice. Other loaded assets are
// untouched, so GetObject still finds them.
void AssetLoadQueue::Clear() {
    GameObjectCacheManager& pool = GameObjectCacheManager::instance();
    for (const std::string& path : _saveGameObjectList) {
        pool.UrlAssetRemoveNum(path);
    }
    _saveGameObjectList.clear();
}

void AssetLoadQueue::Reset() {
    // Raised before the cancel, so an answer given during it is already outdated. Paths still
    // waiting and assets already loaded are kept.
    ++m_load;
    if (const std::shared_ptr<BraskEngine::AsyncAssetloader> loader = std::exchange(_assetLoader, nullptr)) {
        loader->Cancel(false);
    }
    _isStart = false;
    _callFun = nullptr;
}

// Lists only the paths not yet requested; the one being loaded has already left the list.
std::string AssetLoadQueue::GetLoadListString() const {
    std::string text;
    for (const std::string& path : _loadList) {
        text += path + ",";
    }
    return text;
}

std::string AssetLoadQueue::ToString() const {
    std::string held;
    for (const std::string& path : _saveGameObjectList) {
        held += path;
    }
    const auto flag = [](bool value) { return value ? std::string("True") : std::string("False"); };
    return "[_isStart: " + flag(_isStart) + ", isOver: " + flag(!_isStart) +
           ", _assetLoader: " + (_assetLoader ? _assetLoader->ToString() : std::string("null")) + " : " + held + "]";
}

// Empty for an asset that no live queue keeps, and for game objects, whose paths Store does not
// record.
std::string AssetLoadQueue::PathOf(const Object& asset) {
    const auto found = KeptPaths().find(asset.InstanceId());
    return found == KeptPaths().end() ? std::string() : found->second;
}

void AssetLoadQueue::Describe(ClassBuilder<AssetLoadQueue>& type) {
    type.Method("add", Overload<const std::vector<std::string>&>(&AssetLoadQueue::add), Scripted)
        .Method("add", Overload<const std::string&>(&AssetLoadQueue::add), Scripted)
        .Method("SaveGameObject", &AssetLoadQueue::SaveGameObject, Scripted)
        .Method("Reset", &AssetLoadQueue::Reset, Scripted)
        .Method("start", Overload<int>(&AssetLoadQueue::start), Scripted)
        .Method("start", Overload<>(&AssetLoadQueue::start), Scripted)
        .Method("GetObject", &AssetLoadQueue::GetObject, Scripted)
        .Method("Clear", &AssetLoadQueue::Clear, Scripted)
        .Property("isOver", &AssetLoadQueue::isOver, Scripted)
        .Method("GetLoadListString", &AssetLoadQueue::GetLoadListString, Scripted)
        .Method("ToString", &AssetLoadQueue::ToString, Scripted);
}

}  // namespace SkillsEditor::Framework

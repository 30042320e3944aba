/*
 * Keeps reusable scene instances of registered templates, so that a skill takes an object from a
 * pool and hands it back instead of creating and destroying one each time. A request finds its
 * pool by name, template id or url, makes sure that the shared parking box exists, and takes the
 * instance that has been free longest, or makes one when none waits. A returned object is parked
 * in the pool it came from, and the pools are then trimmed if too many instances lie free. The
 * user counts destroy nothing when they change; they decide which pools survive a clear or a trim.
 */
#include "skill/runtime/GameObjectCacheManager.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectValueManager.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// The index under which GameObjectValueManager holds a pooled instance's saved values; they are
// dropped by it when the instance is destroyed.
constexpr uint32_t kInstanceIndex = 1;

}  // namespace

// The template must not be null, as its id and name are read here. The user count starts at 1, so
// the registration that makes the pool is its first user.
GameObjectCacheManager::GameObjectPool::GameObjectPool(std::string url, Handle<GameObject> asset,
                                                       Handle<Transform> parent)
    : asssetId(asset->InstanceId()), name(asset->Name()), url(std::move(url)), _obj(asset), _parent(parent) {}

Handle<GameObject> GameObjectCacheManager::GameObjectPool::Get(bool active) {
    Handle<GameObject> instance;
    // An instance may have been destroyed while it waited, which leaves an empty handle in the
    // list. Such handles are dropped until a live one turns up, and a list that runs out is
    // refilled with one new instance.
    while (!instance) {
        if (_freeList.empty()) {
            Preload(1);
        }
        instance = _freeList.front();
        _freeList.pop_front();
    }
    // An instance in use is no child of the parking box, which Clear destroys.
    instance->GetTransform()->SetParent({}, true);
    // Free switched the instance off, so without this it reaches the caller still inactive.
    if (active) {
        Difference::Difference::GameObjectSetActive(instance, true);
    }
    // _ClearExcess sorts the pools by this time, and a pool that was never asked for keeps 0 and
    // is trimmed first.
    getTime = Time::RealtimeSinceStartup();
    return instance;
}

// Instances join at the back and leave from the front, so the list runs from the longest free to
// the latest. Without isParent the object keeps its present parent, which suits Preload, where
// Instantiate has already put it under the box.
void GameObjectCacheManager::GameObjectPool::Free(Handle<GameObject> object, bool isParent) {
    if (isParent) {
        object->GetTransform()->SetParent(_parent, true);
    }
    object->GetTransform()->SetPosition(GameObjectCacheManager::_defaultPos);
    Difference::Difference::GameObjectSetActive(object, false);
    _freeList.push_back(object);
}

// Throws when the template has been destroyed, even for a num of 0. A num below 1 otherwise makes
// nothing.
void GameObjectCacheManager::GameObjectPool::Preload(int num) {
    if (!_obj) {
        throw std::runtime_error("GameObjectCacheManager: the template of \"" + url + "\" is gone.");
    }
    for (int i = 0; i < num; ++i) {
        const Handle<GameObject> instance = Instantiate(_obj, _parent);
        // The instance must bear the pool's name, because Free without an id finds the pool by the
        // name of the object.
        instance->SetName(name);
        // Comes before Free, which moves the instance to the parking position and switches it off.
        Difference::Difference::GameObjectValueCache(instance);
        Free(instance, false);
    }
}

// With 5 free and a num of 2, the three at the front go and the two latest stay. Empty handles
// count as free here too, and are dropped without further work.
void GameObjectCacheManager::GameObjectPool::Clear(int num) {
    while (static_cast<int>(_freeList.size()) > num) {
        const Handle<GameObject> instance = _freeList.front();
        _freeList.pop_front();
        if (instance) {
            // Must precede the destruction, since the values are found by the instance id of the
            // live object.
            GameObjectValueManager::Remove(kInstanceIndex, *instance);
            engine::Destroy(instance.Get());
        }
    }
}

// Allocated once and not deleted, so it stays usable while other static objects are torn down at
// exit.
GameObjectCacheManager& GameObjectCacheManager::instance() {
    static auto& manager = *new GameObjectCacheManager();
    return manager;
}

// Names need not be unique, since Register compares urls; the first match in list order wins.
GameObjectCacheManager::GameObjectPool* GameObjectCacheManager::FindByName(std::string_view name) const {
    for (const std::unique_ptr<GameObjectPool>& pool : _list) {
        if (pool->name == name) {
            return pool.get();
        }
    }
    return nullptr;
}

GameObjectCacheManager::GameObjectPool* GameObjectCacheManager::FindByUrl(std::string_view url) const {
    for (const std::unique_ptr<GameObjectPool>& pool : _list) {
        if (pool->url == url) {
            return pool.get();
        }
    }
    return nullptr;
}

// The id is that of the template, not of an instance made from it.
GameObjectCacheManager::GameObjectPool* GameObjectCacheManager::FindById(int id) const {
    for (const std::unique_ptr<GameObjectPool>& pool : _list) {
        if (pool->asssetId == id) {
            return pool.get();
        }
    }
    return nullptr;
}

// Makes the box on first need and again after Clear has removed it. Outside play no box is made,
// and the result is an empty handle.
Handle<Transform> GameObjectCacheManager::CreatorBox() {
    if (!_parent && Application::IsPlaying()) {
        const Handle<GameObject> box = GameObject::Create("[SkillEditorGameObjectManager]");
        // Keeps the box, and the free instances under it, through scene loads.
        DontDestroyOnLoad(box.Get());
        _parent = box->GetTransform();
        // Pools that outlived a Clear still refer to the old box, so they are given the new one
        // before they make or park anything.
        for (const std::unique_ptr<GameObjectPool>& pool : _list) {
            pool->_parent = _parent;
        }
    }
    return _parent;
}

// A url that is already known just gains a user, and the asset passed with it is ignored:
// registering one url twice leaves one pool with a count of 2. A null template throws for a new
// url.
void GameObjectCacheManager::Register(const std::string& url, Handle<GameObject> asset) {
    if (GameObjectPool* pool = FindByUrl(url)) {
        ++pool->asssetNum;
        return;
    }
    if (!asset) {
        throw std::invalid_argument("GameObjectCacheManager.Register: no template for \"" + url + "\".");
    }
    const Handle<Transform> box = CreatorBox();
    _list.push_back(std::make_unique<GameObjectPool>(url, asset, box));
}

void GameObjectCacheManager::UrlAssetAddNum(std::string_view url) {
    if (GameObjectPool* pool = FindByUrl(url)) {
        ++pool->asssetNum;
    }
}

// The pool stays even when its count drops to 0, and its instances remain available until a clear
// or a trim removes it.
void GameObjectCacheManager::UrlAssetRemoveNum(std::string_view url) {
    if (GameObjectPool* pool = FindByUrl(url)) {
        --pool->asssetNum;
    }
}

void GameObjectCacheManager::AssetRemoveNum(std::string_view name) {
    if (GameObjectPool* pool = FindByName(name)) {
        --pool->asssetNum;
    }
}

void GameObjectCacheManager::AssetRemoveNumOf(Handle<Object> object) {
    if (object) {
        AssetRemoveNum(object->Name());
    }
}

// An empty handle means that no pool has the name. A known pool whose template is gone throws once
// it has to make a new instance.
Handle<GameObject> GameObjectCacheManager::Get(std::string_view name, bool active) {
    GameObjectPool* pool = FindByName(name);
    if (!pool) {
        return {};
    }
    // Called for its effect on the pools: an instance made by the next line needs the current box
    // as its parent.
    CreatorBox();
    return pool->Get(active);
}

Handle<GameObject> GameObjectCacheManager::Get(int assetId, bool active) {
    GameObjectPool* pool = FindById(assetId);
    if (!pool) {
        return {};
    }
    CreatorBox();
    return pool->Get(active);
}

Handle<GameObject> GameObjectCacheManager::GetUrl(std::string_view url, bool active) {
    GameObjectPool* pool = FindByUrl(url);
    if (!pool) {
        return {};
    }
    CreatorBox();
    return pool->Get(active);
}

// The shared end of both Free overloads. A null object is ignored, and one without a pool, such as
// after AssetClear, is destroyed.
void GameObjectCacheManager::Return(GameObjectPool* pool, Handle<GameObject> object) {
    if (!object) {
        return;
    }
    if (!pool) {
        engine::Destroy(object.Get());
        return;
    }
    pool->_parent = CreatorBox();
    pool->Free(object, true);
    // Must come last, as trimming may erase the very pool that took the object.
    _ClearExcess();
}

void GameObjectCacheManager::Free(Handle<GameObject> object) {
    Return(object ? FindByName(object->Name()) : nullptr, object);
}

// Finds the pool even when the object was renamed since it was handed out.
void GameObjectCacheManager::Free(Handle<GameObject> object, int assetId) {
    Return(FindById(assetId), object);
}

Handle<GameObject> GameObjectCacheManager::GetAsset(std::string_view name) const {
    const GameObjectPool* pool = FindByName(name);
    return pool ? pool->_obj : Handle<GameObject>();
}

Handle<GameObject> GameObjectCacheManager::GetAssetUrl(std::string_view url) const {
    const GameObjectPool* pool = FindByUrl(url);
    return pool ? pool->_obj : Handle<GameObject>();
}

// An unknown name is an error when instances are wanted, but passes quietly for a num of 0 or
// less. PreloadUrl ignores an unknown url in either case.
void GameObjectCacheManager::Preload(std::string_view name, int num) {
    GameObjectPool* pool = FindByName(name);
    if (!pool) {
        if (num > 0) {
            throw std::invalid_argument("GameObjectCacheManager.Preload: no pool named \"" + std::string(name) + "\".");
        }
        return;
    }
    pool->Preload(num);
}

void GameObjectCacheManager::PreloadUrl(std::string_view url, int num) {
    if (GameObjectPool* pool = FindByUrl(url)) {
        pool->Preload(num);
    }
}

// Counts the instances that wait in the pools, not those in use.
int GameObjectCacheManager::GameObjectCount() const {
    int count = 0;
    for (const std::unique_ptr<GameObjectPool>& pool : _list) {
        count += pool->FreeCount();
    }
    return count;
}

// Empties each pool but keeps those that still have users, which fill again from their templates
// on the next request. The immediate flag affects the box alone.
void GameObjectCacheManager::Clear(bool immediate) {
    for (const std::unique_ptr<GameObjectPool>& pool : _list) {
        pool->Destroy();
    }
    // Walks backwards, so an erase does not shift the entries still to be visited.
    for (size_t i = _list.size(); i-- > 0;) {
        if (_list[i]->asssetNum < 1) {
            _list.erase(_list.begin() + static_cast<ptrdiff_t>(i));
        }
    }
    if (_parent) {
        GameObject* box = _parent->GetGameObject();
        if (immediate) {
            DestroyImmediate(box);
        } else {
            engine::Destroy(box);
        }
    }
    // Lets the next CreatorBox build a new box.
    _parent = {};
    Difference::Difference::CacheClear();
}

// Drops the remaining pools whatever their user counts, so each url must be registered again
// before use.
void GameObjectCacheManager::AssetClear() {
    Clear(false);
    _list.clear();
    Difference::Difference::CacheClear();
}

void GameObjectCacheManager::GameObjectClear(std::string_view name) {
    for (size_t i = 0; i < _list.size(); ++i) {
        if (_list[i]->name == name) {
            _list[i]->Destroy();
            _list.erase(_list.begin() + static_cast<ptrdiff_t>(i));
            return;
        }
    }
}

void GameObjectCacheManager::GameObjectClearOf(Handle<GameObject> object) {
    if (object) {
        GameObjectClear(object->Name());
    }
}

// Trims once the free instances reach MaxCount, taking from the least recently used pools until at
// least RemoveNum are gone. With RemoveNum at 10, a first pool with 7 free loses 3 and leaves 7 to
// go; a second with 20 free loses 10, and the trim stops at 13.
void GameObjectCacheManager::_ClearExcess() {
    if (GameObjectCount() < MaxCount) {
        return;
    }
    std::stable_sort(_list.begin(), _list.end(),
                     [](const auto& left, const auto& right) { return left->getTime < right->getTime; });
    int remaining = RemoveNum;
    if (remaining < 1) {
        return;
    }
    bool changed = true;
    // Goes round again while the goal is unmet, and ends when a whole pass finds nothing to take.
    while (remaining >= 1 && changed) {
        changed = false;
        for (size_t i = 0; i < _list.size() && remaining >= 1;) {
            GameObjectPool& pool = *_list[i];
            const int free = pool.FreeCount();
            int count = 0;
            if (free < 2) {
                // A pool with users keeps its last free instance; halving also leaves at least
                // one, as 3 becomes 2 and 2 becomes 1.
                if (pool.asssetNum > 0) {
                    ++i;
                    continue;
                }
                pool.Destroy();
                _list.erase(_list.begin() + static_cast<ptrdiff_t>(i));
                // Dropping an unused pool counts as one removal even if it had no free instance.
                // The index stays, because the next pool has moved into its place.
                count = 1;
            } else {
                count = free / 2;
                pool.Clear(free - count);
                ++i;
            }
            changed = true;
            remaining -= count;
        }
    }
}

// Compares the object itself with the templates, so an instance of a template gives an empty
// result.
std::string GameObjectCacheManager::UrlOf(const GameObject& asset) const {
    for (const std::unique_ptr<GameObjectPool>& pool : _list) {
        if (pool->_obj.Get() == &asset) {
            return pool->url;
        }
    }
    return {};
}

void GameObjectCacheManager::LogPools() const {
    std::string lines;
    for (const std::unique_ptr<GameObjectPool>& pool : _list) {
        lines += pool->url + " " + std::to_string(pool->asssetNum) + " \n";
    }
    Log::Info("Skill pools:");
    Log::Info(lines);
}

// Overloads share one script name and are told apart by their parameters. Defaults applies to
// GetUrl just before it, matching the default of its active parameter. Register, the two url
// counters and UrlOf are not described here.
void GameObjectCacheManager::Describe(ClassBuilder<GameObjectCacheManager>& type) {
    type.Method("instance", &GameObjectCacheManager::instance, Scripted)
        .Field("m_debug", &GameObjectCacheManager::m_debug, Scripted)
        .Field("MaxCount", &GameObjectCacheManager::MaxCount, Scripted)
        .Field("RemoveNum", &GameObjectCacheManager::RemoveNum, Scripted)
        .Method("AssetRemoveNum", &GameObjectCacheManager::AssetRemoveNum, Scripted)
        .Method("AssetRemoveNum", &GameObjectCacheManager::AssetRemoveNumOf, Scripted)
        .Method("Get", Overload<std::string_view, bool>(&GameObjectCacheManager::Get), Scripted)
        .Method("Get", Overload<int, bool>(&GameObjectCacheManager::Get), Scripted)
        .Method("GetUrl", &GameObjectCacheManager::GetUrl, Scripted)
        .Defaults({true})
        .Method("Free", Overload<Handle<GameObject>>(&GameObjectCacheManager::Free), Scripted)
        .Method("Free", Overload<Handle<GameObject>, int>(&GameObjectCacheManager::Free), Scripted)
        .Method("GetAsset", &GameObjectCacheManager::GetAsset, Scripted)
        .Method("GetAssetUrl", &GameObjectCacheManager::GetAssetUrl, Scripted)
        .Method("Preload", &GameObjectCacheManager::Preload, Scripted)
        .Method("PreloadUrl", &GameObjectCacheManager::PreloadUrl, Scripted)
        .Method("IsCache", &GameObjectCacheManager::IsCache, Scripted)
        .Method("IsCacheUrl", &GameObjectCacheManager::IsCacheUrl, Scripted)
        .Method("IsUrlCache", &GameObjectCacheManager::IsUrlCache, Scripted)
        .Method("CreatorBox", &GameObjectCacheManager::CreatorBox, Scripted)
        .Property("parentBox", &GameObjectCacheManager::parentBox, Scripted)
        .Method("GameObjectCount", &GameObjectCacheManager::GameObjectCount, Scripted)
        .Method("Count", &GameObjectCacheManager::Count, Scripted)
        .Method("Clear", &GameObjectCacheManager::Clear, Scripted)
        .Method("AssetClear", &GameObjectCacheManager::AssetClear, Scripted)
        .Method("GameObjectClear", &GameObjectCacheManager::GameObjectClear, Scripted)
        .Method("GameObjectClear", &GameObjectCacheManager::GameObjectClearOf, Scripted)
        .Method("_ClearExcess", &GameObjectCacheManager::_ClearExcess, Scripted)
        .Method("LogPools", &GameObjectCacheManager::LogPools, Scripted);
}

}  // namespace SkillsEditor::Framework

#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Object;
class Transform;
}  // namespace engine

namespace SkillsEditor::Framework {

/// Ready instances of every loaded object template, one pool per template, registered under the template's asset
/// url with a user count. Free instances wait hidden under a parking box far away; when too many are free, the least
/// recently used pools are trimmed. Main thread only.
class GameObjectCacheManager {
    BRASK_CLASS(GameObjectCacheManager)

public:
    class GameObjectPool {
    public:
        GameObjectPool(std::string url, engine::Handle<engine::GameObject> asset,
                       engine::Handle<engine::Transform> parent);

        engine::Handle<engine::GameObject> Get(bool active);
        void Free(engine::Handle<engine::GameObject> object, bool isParent);
        void Preload(int num);
        /// Destroys the oldest free instances until `num` are left.
        void Clear(int num);
        void Destroy() { Clear(0); }
        int FreeCount() const { return static_cast<int>(_freeList.size()); }

        int asssetNum = 1;
        int asssetId = 0;
        std::string name;
        std::string url;
        float getTime = 0;
        engine::Handle<engine::GameObject> _obj;
        engine::Handle<engine::Transform> _parent;

    private:
        std::deque<engine::Handle<engine::GameObject>> _freeList;
    };

    static GameObjectCacheManager& instance();
    static inline bool m_debug = false;
    /// Where a free instance is put.
    static inline const engine::Vector3 _defaultPos{-1000, -1000, -1000};

    int MaxCount = 50;
    int RemoveNum = 10;

    void Register(const std::string& url, engine::Handle<engine::GameObject> asset);
    void UrlAssetAddNum(std::string_view url);
    void UrlAssetRemoveNum(std::string_view url);
    void AssetRemoveNum(std::string_view name);
    void AssetRemoveNumOf(engine::Handle<engine::Object> object);
    engine::Handle<engine::GameObject> Get(std::string_view name, bool active);
    engine::Handle<engine::GameObject> Get(int assetId, bool active);
    engine::Handle<engine::GameObject> GetUrl(std::string_view url, bool active = true);
    void Free(engine::Handle<engine::GameObject> object);
    void Free(engine::Handle<engine::GameObject> object, int assetId);
    engine::Handle<engine::GameObject> GetAsset(std::string_view name) const;
    engine::Handle<engine::GameObject> GetAssetUrl(std::string_view url) const;
    void Preload(std::string_view name, int num);
    void PreloadUrl(std::string_view url, int num);
    bool IsCache(std::string_view name) const { return FindByName(name) != nullptr; }
    bool IsCacheUrl(std::string_view url) const { return FindByUrl(url) != nullptr; }
    bool IsUrlCache(std::string_view url) const { return FindByUrl(url) != nullptr; }
    engine::Handle<engine::Transform> CreatorBox();
    engine::Handle<engine::Transform> parentBox() { return CreatorBox(); }
    int GameObjectCount() const;
    int Count() const { return static_cast<int>(_list.size()); }
    void Clear(bool immediate);
    void AssetClear();
    void GameObjectClear(std::string_view name);
    void GameObjectClearOf(engine::Handle<engine::GameObject> object);
    void _ClearExcess();
    void LogPools() const;
    /// The url of the pool whose template is the object; empty when there is none.
    std::string UrlOf(const engine::GameObject& asset) const;

private:
    GameObjectPool* FindByName(std::string_view name) const;
    GameObjectPool* FindByUrl(std::string_view url) const;
    GameObjectPool* FindById(int id) const;
    void Return(GameObjectPool* pool, engine::Handle<engine::GameObject> object);

    engine::Handle<engine::Transform> _parent;
    std::vector<std::unique_ptr<GameObjectPool>> _list;
};

/// Saves the default values of a pooled instance once, so that skills can put them back after changing them.
class GameObectValueCache {
    BRASK_CLASS(GameObectValueCache)

public:
    /// Without an effect control: the components of the object's active hierarchy.
    static void SaveGameObjectValue(engine::GameObject& object);
};

}  // namespace SkillsEditor::Framework

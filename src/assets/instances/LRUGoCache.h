#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/instances/GameObjectInstanceLoader.h"

namespace engine {
class LuaTable;
}

class CacheUnit;

/// Keeps instances for reuse, by resource name. An object that comes back is parked out of sight with its behaviours
/// off, and trimming frees the names that were used longest ago. Make it with `std::make_shared`, and end it with
/// `Destroy`. Main thread only.
class LRUGoCache : public std::enable_shared_from_this<LRUGoCache> {
    BRASK_CLASS(LRUGoCache)

public:
    using Callback = GameObjectInstanceLoader::Callback;
    using PreLoaded = engine::Action<>;

    /// Idle objects go under a root of that name, unless it is empty. With `rootSetParent`, new instances that are
    /// given no parent stay without one. `reserveCount` is how many unused names `Reduce` spares.
    LRUGoCache(const std::string& rootName, int reserveCount, bool rootSetParent, bool active);

    /// Calls back before it returns when there is an idle object or a loaded template, and with null on a failure.
    /// Every behaviour of the object comes enabled.
    void GetGameObject(const std::string& resource, const Callback& onCompleted,
                       engine::Handle<engine::Transform> parent, bool worldPos, bool isChangeScene);
    /// Ignores what this cache has not handed out.
    void RecycleGameObject(engine::Handle<engine::GameObject> go);

    void Preload(const std::vector<std::string>& resrouces, bool worldPos);
    void PreloadForLua(const engine::LuaTable& table, int count, bool worldPos);
    float PreloadProcess() const;

    /// Halves the idle objects of each name, and frees the unused names beyond the reserve.
    void Reduce();
    /// The same without a reserve.
    void ReleaseUnUse();
    /// Frees the unused names that belong to the scene, and has their bundles unloaded soon.
    void ReleaseChangeScene();
    /// Also destroys the objects that are handed out.
    void ReleaseAll();
    void Destroy();

    /// All the preloads asked for so far are done.
    PreLoaded OnPreLoaded;

private:
    using UnitPtr = std::shared_ptr<CacheUnit>;
    using UnitList = std::list<UnitPtr>;

    /// Makes the name the most recently used.
    UnitPtr UseUnit(const std::string& resource);
    /// Gives the next one.
    UnitList::iterator FreeUnit(UnitList::iterator node);
    void Trim(int reserveCount, std::string_view overrunError);
    void HandOut(const UnitPtr& unit, engine::Handle<engine::GameObject> go);
    void CountPreload();

    /// Released units, for all caches.
    static inline std::vector<UnitPtr> UnitObjCache;

    UnitList m_allUnit;  ///< The most recently used first.
    std::unordered_map<std::string, UnitList::iterator> m_unitNodeDict;
    std::unordered_map<engine::Handle<engine::GameObject>, UnitPtr> m_allocatedObjDict;
    engine::Handle<engine::Transform> m_root;
    bool m_isRootSetParent = false;
    int m_reserveCount;
    int m_preloadTotalCount = 0;
    int m_preloadCurrentCount = 0;
};

/*
 * Hands out pooled instances by resource name and takes them back. Each name has a `CacheUnit` in
 * a list ordered by last use, with a map from the name to its list node. An object is recorded in
 * `m_allocatedObjDict` and its behaviours are woken on the way out; on return the record leads
 * back to its unit and the behaviours are parked. Trimming walks the list from the front, so the
 * names used longest ago lose their units first. Released units and the saved culling modes are
 * shared by all caches.
 */
#include "assets/instances/LRUGoCache.h"

#include <array>
#include <unordered_map>

#include "assets/AssetHooks.h"
#include "assets/instances/CacheUnit.h"
#include "core/Debugger.h"
#include "core/lifetime/IPoolReset.h"
#include "core/lifetime/Pools.h"
#include "engine/animation/Animator.h"
#include "engine/base/Error.h"
#include "engine/script/LuaTable.h"

using namespace BraskEngine;
using namespace engine;

namespace {

// Upper limit for one walk in `Trim`: the 1001st unit ends it with an error, and the units behind
// it stay as they are.
constexpr int kMaxUnitsInWalk = 1000;

/// What each parked animator had before.
std::unordered_map<Handle<Animator>, AnimatorCullingMode> CullingModeCache;

// Animators can be destroyed while parked, and nothing else would then take their entries out of
// the map.
void ForgetDeadAnimators() {
    std::erase_if(CullingModeCache, [](const auto& saved) { return !saved.first; });
}

/// What the cache does to a component of a class. Casts to an interface are slow when they fail, as most do here, so
/// each class is looked at once.
struct Traits {
    bool isBehaviour = false;
    bool isResettable = false;
    bool isAnimator = false;
};

const Traits& TraitsOf(Component& component) {
    // Even a hash lookup shows in the time of a reuse, and a few classes make up most trees.
    static std::array<std::pair<const Class*, const Traits*>, 64> recent{};
    static std::unordered_map<const Class*, Traits> known;
    const Class* type = &component.GetClass();
    // A direct-mapped table of 64 slots in front of the map. Addresses 0x1000 and 0x1400 both give
    // slot 0 (256 and 320 modulo 64), and the later one replaces the earlier; 0x1010 gives slot 1.
    // A collision only costs a lookup in `known`.
    auto& [recentType, recentTraits] = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % recent.size()];
    if (recentType != type) {
        const auto [place, isNew] = known.try_emplace(type);
        if (isNew) {
            place->second = {component.As<Behaviour>() != nullptr, component.As<IPoolReset>() != nullptr,
                             component.As<Animator>() != nullptr};
        }
        recentType = type;
        // The pointer stays valid as the map grows, since `unordered_map` does not move its
        // elements on a rehash.
        recentTraits = &place->second;
    }
    return *recentTraits;
}

// Holds a handle rather than a pointer, so that the loops can tell when a behaviour has died since
// it was collected.
struct Found {
    Handle<Behaviour> behaviour;
    const Traits* traits;
};

using Behaviours = ListPool<Found>::Borrowed;

/// Depth first, inactive ones included.
void CollectBehaviours(const Transform& transform, Behaviours& found) {
    for (Component* component : transform.GetGameObject()->Components()) {
        if (const Traits& traits = TraitsOf(*component); traits.isBehaviour) {
            found->push_back({static_cast<Behaviour*>(component), &traits});
        }
    }
    for (const Transform* child : transform.Children()) {
        CollectBehaviours(*child, found);
    }
}

// The counterpart of `Park`. The component is reset and gets its culling mode back before it is
// enabled, so it does not start with its parked state.
void Wake(Behaviour& behaviour, const Traits& traits) {
    if (traits.isResettable) {
        behaviour.As<IPoolReset>()->PoolReuse();
    }
    if (traits.isAnimator) {
        const Handle<Animator> animator = static_cast<Animator*>(&behaviour);
        // `extract` also removes the entry, so the next `Park` saves the mode afresh.
        if (const auto saved = CullingModeCache.extract(animator)) {
            animator->SetCullingMode(saved.mapped());
        }
        AssetHooks::Animation::ResetAnimator(animator);
    }
    behaviour.SetEnabled(true);
}

void Park(Behaviour& behaviour, const Traits& traits) {
    if (traits.isResettable) {
        behaviour.As<IPoolReset>()->PoolReset();
    }
    if (traits.isAnimator) {
        const Handle<Animator> animator = static_cast<Animator*>(&behaviour);
        // `emplace` keeps an existing entry. Parking an animator twice therefore does not replace
        // its saved mode with `CullCompletely`.
        CullingModeCache.emplace(animator, animator->CullingMode());
        animator->SetCullingMode(AnimatorCullingMode::CullCompletely);
    }
    behaviour.SetEnabled(false);
}

}  // namespace

LRUGoCache::LRUGoCache(const std::string& rootName, int reserveCount, bool rootSetParent, bool active)
    : m_reserveCount(reserveCount) {
    // Without a name there is no root, and `rootSetParent` has no effect.
    if (rootName.empty()) {
        return;
    }
    const Handle<GameObject> root = GameObject::Create(rootName);
    root->SetActive(active);
    DontDestroyOnLoad(root);
    m_root = root->GetTransform();
    m_isRootSetParent = rootSetParent;
}

void LRUGoCache::GetGameObject(const std::string& resource, const Callback& onCompleted, Handle<Transform> parent,
                               bool worldPos, bool isChangeScene) {
    if (resource.empty()) {
        Debugger::LogError("res name is null or empty");
        onCompleted(nullptr);
        return;
    }
    const UnitPtr unit = UseUnit(resource);
    // Set on each request, so the latest request for a name decides whether its unit belongs to
    // the scene.
    unit->m_isChangeScene = isChangeScene;
    unit->m_poolRoot = m_root;
    // The unit keeps the callback until its load ends, and a load of a damaged bundle never does: holding the cache or
    // the unit strongly here would make a ring that nothing frees.
    const auto deliver = [cache = weak_from_this(), weakUnit = std::weak_ptr<CacheUnit>(unit),
                          onCompleted](Handle<GameObject> go) {
        const auto owner = cache.lock();
        const UnitPtr delivered = weakUnit.lock();
        // If the load failed, or the cache or unit is gone, the object is neither recorded nor
        // woken, but the requester is still called.
        if (go && owner && delivered) {
            owner->HandOut(delivered, go);
        }
        onCompleted(go);
    };
    unit->GetObject(parent, worldPos, deliver, m_isRootSetParent);
}

void LRUGoCache::HandOut(const UnitPtr& unit, Handle<GameObject> go) {
    // `RecycleGameObject` accepts only objects that have this record.
    m_allocatedObjDict.emplace(go, unit);
    Behaviours behaviours;
    CollectBehaviours(*go->GetTransform(), behaviours);
    for (const auto& [behaviour, traits] : *behaviours) {
        // Waking one behaviour can run code that destroys another one in the list.
        if (behaviour) {
            Wake(*behaviour, *traits);
        }
    }
}

void LRUGoCache::RecycleGameObject(Handle<GameObject> go) {
    // Taking the record out makes a second recycle of the same object return below.
    const auto record = m_allocatedObjDict.extract(go);
    if (!record) {
        return;
    }
    // Done for a destroyed object too, so that the unit removes it from its used set.
    record.mapped()->PutObject(go);
    if (!go) {
        return;
    }
    Transform& transform = *go->GetTransform();
    if (m_root) {
        transform.SetParent(m_root);
    }
    transform.SetPosition(CacheUnit::DefaultPos);
    Behaviours behaviours;
    CollectBehaviours(transform, behaviours);
    for (const auto& [behaviour, traits] : *behaviours) {
        if (behaviour) {
            Park(*behaviour, *traits);
        } else {
            Debugger::LogError("LRUGOCache comp is nil");
        }
    }
}

void LRUGoCache::Preload(const std::vector<std::string>& resrouces, bool worldPos) {
    // All are counted first, as some may be done at once.
    m_preloadTotalCount += static_cast<int>(resrouces.size());
    // Only when nothing has ever been counted. Otherwise `CountPreload` reports the end: lists of
    // 2 and then 3 names make a total of 5, and the fifth completion calls `OnPreLoaded`.
    if (m_preloadTotalCount == 0) {
        OnPreLoaded();
    }
    for (const std::string& resource : resrouces) {
        UseUnit(resource)->PreLoad(m_root, [cache = shared_from_this()] { cache->CountPreload(); }, worldPos);
    }
}

void LRUGoCache::PreloadForLua(const LuaTable& table, int count, bool worldPos) {
    if (count <= 0) {
        return;
    }
    std::vector<std::string> resources;
    for (int index = 0; index < count; ++index) {
        // Lua lists start at 1, so a count of 3 reads entries 1, 2 and 3. All are read before the
        // first preload, so a missing one throws before anything is loaded.
        const LuaValue entry = table.Get(index + 1);
        if (!entry) {
            throw Error("The list of resources to preload has no entry {} of {}.", index + 1, count);
        }
        resources.push_back(entry.ToString());
    }
    Preload(resources, worldPos);
}

void LRUGoCache::CountPreload() {
    if (++m_preloadCurrentCount >= m_preloadTotalCount) {
        OnPreLoaded();
    }
}

float LRUGoCache::PreloadProcess() const {
    // With 2 of 5 done this gives 0.4. The test avoids a division by zero before the first
    // preload.
    return m_preloadTotalCount > 0 ? static_cast<float>(m_preloadCurrentCount) / static_cast<float>(m_preloadTotalCount)
                                   : 0;
}

LRUGoCache::UnitPtr LRUGoCache::UseUnit(const std::string& resource) {
    if (const auto known = m_unitNodeDict.find(resource); known != m_unitNodeDict.end()) {
        // `splice` moves the node without invalidating iterators, so the one in `m_unitNodeDict`
        // stays right.
        m_allUnit.splice(m_allUnit.begin(), m_allUnit, known->second);
        return m_allUnit.front();
    }
    // A released unit of any cache is reused before a new one is made.
    if (UnitObjCache.empty()) {
        UnitObjCache.push_back(std::make_shared<CacheUnit>());
    }
    m_allUnit.push_front(std::move(UnitObjCache.back()));
    UnitObjCache.pop_back();
    m_unitNodeDict.emplace(resource, m_allUnit.begin());
    m_allUnit.front()->InitResName(resource);
    return m_allUnit.front();
}

LRUGoCache::UnitList::iterator LRUGoCache::FreeUnit(UnitList::iterator node) {
    const UnitPtr& unit = *node;
    // Must come before `ReleaseAll`, which clears the name used as the key here.
    m_unitNodeDict.erase(unit->Resource());
    unit->ReleaseAll();
    // `unit` refers into the list node, so the pointer is copied before the node is erased.
    UnitObjCache.push_back(unit);
    return m_allUnit.erase(node);
}

void LRUGoCache::Reduce() {
    Trim(m_reserveCount, "---------------LRUGoCache Reduce --------------------");
}

void LRUGoCache::ReleaseUnUse() {
    Trim(0, "---------------LRUGoCache Reduce --------------------Max");
}

void LRUGoCache::Trim(int reserveCount, std::string_view overrunError) {
    ForgetDeadAnimators();
    int visited = 0;
    int unused = 0;
    for (auto node = m_allUnit.begin(); node != m_allUnit.end();) {
        if (++visited > kMaxUnitsInWalk) {
            Debugger::LogError(overrunError);
            return;
        }
        CacheUnit& unit = **node;
        // Units in use are spared without counting towards the reserve. With a reserve of 2 and
        // units A unused, B used, C unused and D unused, A and C fill the reserve, B stays, and D
        // is freed.
        if (unit.UsedCount() > 0 || ++unused <= reserveCount) {
            unit.Reduce();
            ++node;
        } else {
            node = FreeUnit(node);
        }
    }
}

void LRUGoCache::ReleaseChangeScene() {
    ForgetDeadAnimators();
    for (auto node = m_allUnit.begin(); node != m_allUnit.end();) {
        const CacheUnit& unit = **node;
        if (unit.UsedCount() == 0 && unit.m_isChangeScene) {
            // The name has to be passed on first, because `FreeUnit` clears it.
            AssetDepot::Instance()->SetFastUnloadResName(unit.Resource());
            node = FreeUnit(node);
        } else {
            ++node;
        }
    }
}

void LRUGoCache::ReleaseAll() {
    ForgetDeadAnimators();
    while (!m_allUnit.empty()) {
        FreeUnit(m_allUnit.begin());
    }
    // Objects handed out earlier are unknown from here on, so recycling one does nothing. The
    // preload counters start again at zero.
    m_allocatedObjDict.clear();
    m_preloadTotalCount = 0;
    m_preloadCurrentCount = 0;
}

void LRUGoCache::Destroy() {
    ReleaseAll();
    // The exchange leaves `m_root` null, so a second call finds no root to destroy.
    if (const Handle<Transform> root = std::exchange(m_root, nullptr)) {
        for (const Handle<Animator> animator : root->GetComponentsInChildren<Animator>(true)) {
            // The map outlives this cache, so the entries of the animators under the root are
            // removed before the root goes.
            CullingModeCache.erase(animator);
        }
        engine::Destroy(root->GetGameObject());
    }
}

void LRUGoCache::Describe(ClassBuilder<LRUGoCache>& type) {
    type.Constructor<const std::string&, int, bool, bool>()
        .Method("Preload", &LRUGoCache::Preload, Scripted)
        .Method("PreloadForLua", &LRUGoCache::PreloadForLua, Scripted)
        .Method("GetGameObject", &LRUGoCache::GetGameObject, Scripted)
        .Method("RecycleGameObject", &LRUGoCache::RecycleGameObject, Scripted)
        .Method("Reduce", &LRUGoCache::Reduce, Scripted)
        .Method("ReleaseUnUse", &LRUGoCache::ReleaseUnUse, Scripted)
        .Method("ReleaseChangeScene", &LRUGoCache::ReleaseChangeScene, Scripted)
        .Method("ReleaseAll", &LRUGoCache::ReleaseAll, Scripted)
        .Method("Destroy", &LRUGoCache::Destroy, Scripted)
        .Field("OnPreLoaded", &LRUGoCache::OnPreLoaded, Scripted);
}

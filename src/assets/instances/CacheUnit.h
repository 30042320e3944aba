#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/instances/GameObjectInstanceLoader.h"
#include "engine/base/OrderedSet.h"
#include "engine/math/Vector3.h"

/// The objects of one resource name in an `LRUGoCache`, idle and handed out. Once released, it may serve another name.
class CacheUnit : public std::enable_shared_from_this<CacheUnit> {
public:
    using Callback = GameObjectInstanceLoader::Callback;

    /// Where objects are parked, out of sight.
    static constexpr engine::Vector3 DefaultPos{-1000, -2000, -1000};

    void InitResName(std::string name);
    const std::string& Resource() const { return m_resource; }
    /// Handed out and still alive, or on the way: an object that its holder destroyed no longer counts.
    int UsedCount() const;
    int TotalCount() const { return UsedCount() + static_cast<int>(m_unusedObjects.size()); }

    /// Gives an idle object at once, or else a new one. Without a parent that goes under `m_poolRoot`, unless
    /// `isRootSetParent`.
    void GetObject(engine::Handle<engine::Transform> parent, bool worldPos, const Callback& onCompleted,
                   bool isRootSetParent);
    void PutObject(engine::Handle<engine::GameObject> go);
    /// Sees to it that there is an idle object.
    void PreLoad(engine::Handle<engine::Transform> root, const engine::Action<>& onCompleted, bool worldPos);

    /// Destroys the upper half of the idle objects.
    void Reduce() { DestroyIdleAbove(m_unusedObjects.size() / 2); }
    /// Destroys the objects that are handed out too, and those still on their way when they come.
    void ReleaseAll();

    engine::Handle<engine::Transform> m_poolRoot;
    bool m_isChangeScene = false;  ///< The objects belong to the current scene.

private:
    engine::Handle<engine::GameObject> TakeIdle(engine::Handle<engine::Transform> parent, bool worldPos);
    void RequestInstance(engine::Handle<engine::Transform> parent, bool worldPos, const Callback& onCompleted);
    void OnPrefabLoaded(engine::Handle<engine::Transform> parent, const Callback& onCompleted,
                        engine::Handle<engine::GameObject> go);
    void DestroyIdleAbove(size_t count);

    std::string m_resource;
    std::vector<engine::Handle<engine::GameObject>> m_unusedObjects;
    engine::OrderedSet<engine::Handle<engine::GameObject>> m_usedObjects;
    int m_loadingCount = 0;
    int m_releaseCount = 0;  ///< Tells a late instance that it was asked for in an earlier life.
};

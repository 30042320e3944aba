/*
 * Keeps the instances of one resource name in two groups, idle and handed out, and counts those
 * still loading. `GetObject` reuses an idle object or requests a new one, and `PutObject` moves it
 * back to the idle ones. `ReleaseAll` empties the unit for another name and raises
 * `m_releaseCount`, by which late instances are recognised.
 */
#include "assets/instances/CacheUnit.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/scene/Transform.h"

using namespace engine;

void CacheUnit::InitResName(std::string name) {
    if (name.empty()) {
        Debugger::LogError("res name is null or empty");
    }
    m_resource = std::move(name);
}

int CacheUnit::UsedCount() const {
    const auto alive = std::count_if(m_usedObjects.begin(), m_usedObjects.end(),
                                     [](Handle<GameObject> go) { return static_cast<bool>(go); });
    return static_cast<int>(alive) + m_loadingCount;
}

void CacheUnit::GetObject(Handle<Transform> parent, bool worldPos, const Callback& onCompleted, bool isRootSetParent) {
    if (m_unusedObjects.empty()) {
        // A given parent wins. Without one, the instance goes under `m_poolRoot`, or stays without
        // a parent if `isRootSetParent` is set.
        RequestInstance(parent || isRootSetParent ? parent : m_poolRoot, worldPos, onCompleted);
    } else {
        onCompleted(TakeIdle(parent, worldPos));
    }
}

Handle<GameObject> CacheUnit::TakeIdle(Handle<Transform> parent, bool worldPos) {
    // Last in, first out: the object parked most recently goes first.
    const Handle<GameObject> go = m_unusedObjects.back();
    m_unusedObjects.pop_back();
    if (!go) {
        return nullptr;
    }
    m_usedObjects.insert(go);
    go->GetTransform()->SetParent(parent.Get(), worldPos);
    if (!parent) {
        DontDestroyOnLoad(go);
    }
    return go;
}

void CacheUnit::RequestInstance(Handle<Transform> parent, bool worldPos, const Callback& onCompleted) {
    ++m_loadingCount;
    const auto onLoaded = [unit = shared_from_this(), releaseCount = m_releaseCount](
                              const std::string& name, Handle<Transform> parent, bool /*isWorldPos*/,
                              const Callback& onCompleted, Handle<GameObject> go) {
        // A request made at count 3 that arrives after a `ReleaseAll` finds 4, so its instance is
        // destroyed. `m_loadingCount` is left alone then, because the release has already set it
        // to zero.
        if (releaseCount == unit->m_releaseCount) {
            unit->OnPrefabLoaded(parent, onCompleted, go);
        } else {
            Debugger::LogError(Concat("OnPrefabLoaded Destroy:", name, " ", unit->m_resource));
            Destroy(go);
        }
    };
    GameObjectInstanceLoader::LoadGameObjectInstanceLazy(m_resource, parent, worldPos, onCompleted, onLoaded);
}

void CacheUnit::OnPrefabLoaded(Handle<Transform> parent, const Callback& onCompleted, Handle<GameObject> go) {
    // Counted down for a null instance too, or a failed load would keep the unit in use for good.
    --m_loadingCount;
    if (go) {
        m_usedObjects.insert(go);
        if (!parent) {
            DontDestroyOnLoad(go);
        }
        go->GetTransform()->SetPosition(DefaultPos);
    }
    onCompleted(go);
}

void CacheUnit::PutObject(Handle<GameObject> go) {
    if (!m_usedObjects.erase(go)) {
        Log::Warning("PutObject obj is not from cache");
    }
    // An object destroyed by its holder leaves the used set above but does not become idle.
    if (go) {
        m_unusedObjects.push_back(go);
    }
}

void CacheUnit::PreLoad(Handle<Transform> root, const Action<>& onCompleted, bool worldPos) {
    m_poolRoot = root;
    const auto putBack = [this, onCompleted](Handle<GameObject> go) {
        if (go) {
            PutObject(go);
        }
        // Also runs when the load gave null, so a failed preload still counts as finished.
        onCompleted();
    };
    GetObject(root, worldPos, Bind(this, putBack), true);
}

void CacheUnit::DestroyIdleAbove(size_t count) {
    while (m_unusedObjects.size() > count) {
        Destroy(m_unusedObjects.back());
        m_unusedObjects.pop_back();
    }
}

void CacheUnit::ReleaseAll() {
    m_resource.clear();
    m_isChangeScene = false;
    m_loadingCount = 0;
    ++m_releaseCount;
    DestroyIdleAbove(0);
    for (const Handle<GameObject> go : m_usedObjects) {
        Destroy(go);
    }
    m_usedObjects.clear();
}

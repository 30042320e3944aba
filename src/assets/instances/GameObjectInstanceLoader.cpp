/*
 * Maps each resource name to one shared `Prefab` and passes instance requests on to it. Both load
 * methods go through `PrefabOf`, so requests for the same name meet at the same template until
 * `ReleaseAll` empties the map.
 */
#include "assets/instances/GameObjectInstanceLoader.h"

#include "assets/instances/Prefab.h"
#include "engine/scene/Transform.h"

using namespace engine;

std::shared_ptr<Prefab> GameObjectInstanceLoader::PrefabOf(const std::string& resName) {
    // A reference to the map's own slot, so the assignment below registers the new prefab.
    std::shared_ptr<Prefab>& prefab = Prefabs[resName];
    if (!prefab) {
        prefab = std::make_shared<Prefab>(resName);
    }
    return prefab;
}

void GameObjectInstanceLoader::LoadGameObjectInstance(const std::string& resName, Handle<Transform> parent,
                                                      bool isWorldPos, const Callback& cb) {
    PrefabOf(resName)->Load(parent, isWorldPos, cb);
}

void GameObjectInstanceLoader::LoadGameObjectInstanceLazy(const std::string& resName, Handle<Transform> parent,
                                                          bool isWorldPos, const Callback& cb,
                                                          const LazyCallback& lazyCallBack) {
    PrefabOf(resName)->LoadLazy(parent, isWorldPos, cb, lazyCallBack);
}

void GameObjectInstanceLoader::ReleaseAll() {
    // The copy keeps the prefabs alive after the map is cleared. Clearing before `Release` means
    // that a request made meanwhile gets a new prefab and cannot disturb the loop.
    const std::vector<std::shared_ptr<Prefab>> prefabs = Prefabs.Values();
    Prefabs.clear();
    for (const std::shared_ptr<Prefab>& prefab : prefabs) {
        prefab->Release();
    }
}

void GameObjectInstanceLoader::Describe(ClassBuilder<GameObjectInstanceLoader>& type) {
    type.Method("LoadGameObjectInstance", &LoadGameObjectInstance, Scripted)
        .Method("LoadGameObjectInstanceLazy", &LoadGameObjectInstanceLazy, Scripted)
        .Method("ReleaseAll", &ReleaseAll, Scripted);
}

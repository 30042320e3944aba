#pragma once

#include <memory>
#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Prefab;

/// Makes instances of templates by resource name. A template stays loaded exactly as long as one of its instances
/// lives. One that cannot be loaded gives null.
class GameObjectInstanceLoader {
    BRASK_CLASS(GameObjectInstanceLoader)

public:
    using Callback = engine::Action<engine::Handle<engine::GameObject>>;
    /// Is given the request and its instance, and decides what becomes of both.
    using LazyCallback = engine::Delegate<void(const std::string& resName, engine::Handle<engine::Transform> parent,
                                               bool isWorldPos, Callback cb, engine::Handle<engine::GameObject> go)>;

    /// Both call back before they return when the template is already there.
    static void LoadGameObjectInstance(const std::string& resName, engine::Handle<engine::Transform> parent,
                                       bool isWorldPos, const Callback& cb);
    static void LoadGameObjectInstanceLazy(const std::string& resName, engine::Handle<engine::Transform> parent,
                                           bool isWorldPos, const Callback& cb, const LazyCallback& lazyCallBack);
    /// Lets go of all templates, and drops the waiting requests without calling them.
    static void ReleaseAll();

private:
    static std::shared_ptr<Prefab> PrefabOf(const std::string& resName);

    static inline engine::OrderedMap<std::string, std::shared_ptr<Prefab>> Prefabs;
};

#pragma once

#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"

/// The objects of a model by name, saved with its template. The first object of a name wins.
class GameObjectNodeCache : public engine::Behaviour {
    BRASK_CLASS(GameObjectNodeCache, engine::Behaviour)

public:
    void InitCache() { CacheNode(*GetTransform()); }
    /// Adds the node and all below it, parents first.
    void CacheNode(const engine::Transform& node);
    void AddNode(engine::GameObject& node) { _nodeDictionary.emplace(node.Name(), &node); }
    engine::Handle<engine::GameObject> GetNode(std::string_view nodeName) const {
        return _nodeDictionary.GetOr(nodeName);
    }

private:
    engine::OrderedMap<std::string, engine::Handle<engine::GameObject>> _nodeDictionary;
};

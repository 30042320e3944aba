#include "core/GameObjectNodeCache.h"

using namespace engine;

void GameObjectNodeCache::CacheNode(const Transform& node) {
    AddNode(*node.GetGameObject());
    for (const Transform* child : node.Children()) {
        CacheNode(*child);
    }
}

void GameObjectNodeCache::Describe(ClassBuilder<GameObjectNodeCache>& type) {
    type.Field("_nodeDictionary", &GameObjectNodeCache::_nodeDictionary, Saved)
        .Method("InitCache", &GameObjectNodeCache::InitCache, Scripted)
        .Method("CacheNode", &GameObjectNodeCache::CacheNode, Scripted)
        .Method("AddNode", &GameObjectNodeCache::AddNode, Scripted)
        .Method("GetNode", &GameObjectNodeCache::GetNode, Scripted);
}

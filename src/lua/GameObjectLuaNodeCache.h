#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"
#include "lua/LuaBehaviour.h"

namespace BraskClient {

class GameObjectLuaNodeCache;

/// One object of a UI template, as its authoring tool recorded it: where it lies and under which names Lua reaches it.
/// Records refer to each other by their place in the cache's `_listNode`.
struct GameObjectNodeData {
    BRASK_RECORD(GameObjectNodeData)

    static constexpr int kNone = -1;

    /// The first of `componentList` whose class is exactly `type`; none when nothing matches.
    engine::Handle<engine::Component> GetComponent(const engine::Class& type) const;
    template <class T>
    engine::Handle<T> GetComponent() const {
        return GetComponent(engine::ClassOf<T>()).template As<T>();
    }
    /// The record of that name below this one; null without a `manager`.
    const GameObjectNodeData* FindChild(std::string_view childName) const;

    engine::Handle<GameObjectLuaNodeCache> manager;  ///< Set by the cache, not saved.
    engine::Handle<engine::Transform> transform;
    engine::Handle<engine::GameObject> gameObject;
    std::string name;
    bool isRoot = false;
    std::string luaName;
    std::string luaNodeName;    ///< The node's key in its parent's table.
    std::string luaGlobalName;  ///< The node's key in the flat table of all nodes.
    std::string luaClassName;
    std::string url;  ///< "/" and the name of each level below the root.
    std::vector<engine::Handle<engine::Component>> componentList;
    int parent = kNone;
    std::vector<int> Childs;
};

/// Turns the node records of a UI template into nested Lua tables, so that a screen's script walks keys to any node and
/// its components instead of searching by path; `LuaBehaviour` hands the tree to its instances as "mLuaNodeCache".
/// The records are authored with the template. The tree is made in the current host's state on first read, and made
/// again once that state has been replaced.
class GameObjectLuaNodeCache : public engine::Behaviour, public ILuaNodeCache {
    BRASK_CLASS(GameObjectLuaNodeCache, engine::Behaviour)

public:
    /// Throws without a Lua host.
    engine::LuaTable LuaObject() override;

    /// The first record of that name; null when there is none. Pointers stay good until a record is added.
    const GameObjectNodeData* Find(std::string_view name);
    /// The first record of that name below the object's record.
    const GameObjectNodeData* Find(std::string_view name, engine::Handle<engine::GameObject> gameObject);
    /// The first record of that name below `nodeData`, at any depth.
    const GameObjectNodeData* Find(std::string_view name, const GameObjectNodeData& nodeData);

    bool _IsParent(const GameObjectNodeData& data, const GameObjectNodeData& parent) const;
    std::vector<const GameObjectNodeData*> _GetChilds(const GameObjectNodeData& parent) const;

    /// The authoring step: makes the record of one object and files it. Its Lua names and children are the authoring
    /// tool's. Throws when the object has a record already.
    const GameObjectNodeData& _SaveNodeDataClient(engine::Handle<engine::Transform> trans, std::string_view url,
                                                  const GameObjectNodeData* parent);

    /// Index of the root's record in `_listNode`.
    int _root = 0;
    std::vector<GameObjectNodeData> _listNode;
    std::vector<std::string> _notComponent = {"Outline",      "CanvasRenderer",         "ContentSizeFitter",
                                              "LuaBehaviour", "GameObjectLuaNodeCache", "OnlyCollide"};

protected:
    void OnDestroy() override;

private:
    /// The lookups by name, path and object, made from `_listNode` when first needed.
    void Index();
    void File(int index);
    const GameObjectNodeData* Record(int index) const;
    int IndexOf(const GameObjectNodeData& data) const;
    const GameObjectNodeData* FirstBelow(std::string_view name, int ancestor);

    /// `onPath` marks the records from the root down to this one.
    engine::LuaTable MakeNode(engine::LuaState& lua, const GameObjectNodeData& data, const engine::LuaTable& all,
                              const engine::LuaTable& parentNode, std::vector<bool>& onPath);
    engine::LuaTable MakeComponents(engine::LuaState& lua, const GameObjectNodeData& data) const;
    void AddChildren(engine::LuaState& lua, const GameObjectNodeData& data, const engine::LuaTable& node,
                     const engine::LuaTable& all, std::vector<bool>& onPath);

    bool m_isIndexed = false;
    std::unordered_map<std::string, std::vector<int>> _nameDic;
    std::unordered_map<std::string, std::vector<int>> _urlDic;
    std::unordered_map<engine::Handle<engine::GameObject>, int> _gameObjectDic;
    engine::LuaTable m_luaNode;
};

/// Two entry points around the node trees.
class GameObjectLuaNodeClassHelper {
    BRASK_CLASS(GameObjectLuaNodeClassHelper)

public:
    /// What Lua `createLuaClass(luaClassName, "Module.UINodeManager." .. luaClassName)` returns; empty, with an error
    /// logged, when the scripts lack that function.
    static engine::LuaTable CreateLuaClass(const std::string& luaClassName);
    /// The object's node tree; empty, with a warning, when it has no `GameObjectLuaNodeCache`.
    static engine::LuaTable GetGameObjectLuaNodeClass(engine::Handle<engine::GameObject> go);

private:
    static inline engine::LuaFunction m_createFun;
};

}  // namespace BraskClient

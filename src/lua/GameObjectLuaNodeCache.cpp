#include "lua/GameObjectLuaNodeCache.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua/LuaScriptMgr.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr std::string_view kCreateLuaClass = "createLuaClass";
constexpr std::string_view kNodeManagerModule = "Module.UINodeManager.";

void SetObjectKeys(const LuaTable& node, const GameObjectNodeData& data, const LuaTable& components) {
    node.Set("mGameObject", data.gameObject);
    node.Set("mTransform", data.transform);
    node.Set("mComponent", components);
    node.Set("mName", data.name);
}

}  // namespace

Handle<Component> GameObjectNodeData::GetComponent(const Class& type) const {
    for (const Handle<Component>& component : componentList) {
        if (component && &component->GetClass() == &type) {
            return component;
        }
    }
    return nullptr;
}

const GameObjectNodeData* GameObjectNodeData::FindChild(std::string_view childName) const {
    return manager ? manager->Find(childName, *this) : nullptr;
}

LuaTable GameObjectLuaNodeCache::LuaObject() {
    LuaScriptMgr* host = LuaScriptMgr::Instance();
    const std::shared_ptr<LuaState> lua = host ? host->lua() : nullptr;
    if (!lua) {
        throw Error("The node tree of {} cannot be made without a Lua host.", Name());
    }
    // A tree of a state that has been replaced is of no use to the scripts of the new one.
    if (m_luaNode && m_luaNode.State() == lua) {
        return m_luaNode;
    }
    Index();
    const GameObjectNodeData* root = Record(_root);
    if (!root) {
        throw Error("The node tree of {} has no root record.", Name());
    }
    const LuaTable tree = lua->NewTable();
    const LuaTable all = lua->NewTable();
    SetObjectKeys(tree, *root, MakeComponents(*lua, *root));
    tree.Set("mNodeAll", all);
    std::vector<bool> onPath(_listNode.size());
    onPath[_root] = true;
    AddChildren(*lua, *root, tree, all, onPath);
    m_luaNode = tree;
    return m_luaNode;
}

void GameObjectLuaNodeCache::AddChildren(LuaState& lua, const GameObjectNodeData& data, const LuaTable& node,
                                         const LuaTable& all, std::vector<bool>& onPath) {
    for (const int child : data.Childs) {
        const GameObjectNodeData* record = Record(child);
        if (!record) {
            continue;
        }
        // Authored data could name a record below itself, and the walk would never end.
        if (onPath[child]) {
            throw Error("The node record {} of {} is among its own ancestors.", record->name, Name());
        }
        onPath[child] = true;
        node.Set(record->luaNodeName, MakeNode(lua, *record, all, node, onPath));
        onPath[child] = false;
    }
}

LuaTable GameObjectLuaNodeCache::MakeNode(LuaState& lua, const GameObjectNodeData& data, const LuaTable& all,
                                          const LuaTable& parentNode, std::vector<bool>& onPath) {
    const LuaTable node = lua.NewTable();
    SetObjectKeys(node, data, MakeComponents(lua, data));
    node.Set("mParentNode", parentNode);
    all.Set(data.luaGlobalName, node);
    AddChildren(lua, data, node, all, onPath);
    return node;
}

LuaTable GameObjectLuaNodeCache::MakeComponents(LuaState& lua, const GameObjectNodeData& data) const {
    const LuaTable components = lua.NewTable();
    for (const Handle<Component>& component : data.componentList) {
        if (!component) {
            Debugger::LogWarning("component is null :" + Name());
            continue;
        }
        const std::string_view type = component->GetClass().Name();
        if (std::find(_notComponent.begin(), _notComponent.end(), type) != _notComponent.end()) {
            continue;
        }
        // Each clash appends the next number to the key tried last: T, T_1, T_1_2.
        std::string key(type);
        for (int clash = 1; components.Has(key); ++clash) {
            key += "_" + std::to_string(clash);
        }
        components.Set(key, component);
    }
    return components;
}

const GameObjectNodeData* GameObjectLuaNodeCache::Find(std::string_view name) {
    Index();
    const auto found = _nameDic.find(std::string(name));
    return found == _nameDic.end() || found->second.empty() ? nullptr : Record(found->second.front());
}

const GameObjectNodeData* GameObjectLuaNodeCache::Find(std::string_view name, Handle<GameObject> gameObject) {
    Index();
    const auto found = _gameObjectDic.find(gameObject);
    return found == _gameObjectDic.end() ? nullptr : FirstBelow(name, found->second);
}

const GameObjectNodeData* GameObjectLuaNodeCache::Find(std::string_view name, const GameObjectNodeData& nodeData) {
    Index();
    const int ancestor = IndexOf(nodeData);
    return ancestor == GameObjectNodeData::kNone ? nullptr : FirstBelow(name, ancestor);
}

const GameObjectNodeData* GameObjectLuaNodeCache::FirstBelow(std::string_view name, int ancestor) {
    const auto found = _nameDic.find(std::string(name));
    if (found == _nameDic.end()) {
        return nullptr;
    }
    for (const int index : found->second) {
        if (_IsParent(_listNode[index], _listNode[ancestor])) {
            return &_listNode[index];
        }
    }
    return nullptr;
}

bool GameObjectLuaNodeCache::_IsParent(const GameObjectNodeData& data, const GameObjectNodeData& parent) const {
    const int target = IndexOf(parent);
    // Bounded by the number of records, so that a cycle in authored data cannot hang the walk.
    const GameObjectNodeData* step = Record(data.parent);
    for (size_t depth = 0; step && depth < _listNode.size(); ++depth) {
        if (IndexOf(*step) == target) {
            return true;
        }
        step = Record(step->parent);
    }
    return false;
}

std::vector<const GameObjectNodeData*> GameObjectLuaNodeCache::_GetChilds(const GameObjectNodeData& parent) const {
    const int target = IndexOf(parent);
    std::vector<const GameObjectNodeData*> children;
    for (const GameObjectNodeData& data : _listNode) {
        if (data.parent != GameObjectNodeData::kNone && data.parent == target) {
            children.push_back(&data);
        }
    }
    return children;
}

const GameObjectNodeData& GameObjectLuaNodeCache::_SaveNodeDataClient(Handle<Transform> trans, std::string_view url,
                                                                      const GameObjectNodeData* parent) {
    if (!trans) {
        throw Error("The argument trans is missing.");
    }
    Index();
    const Handle<GameObject> object = trans->GetGameObject();
    if (_gameObjectDic.contains(object)) {
        throw Error("{} has a node record already.", object->Name());
    }
    // Taken before the list grows, which may move the parent and the text of its path.
    const int parentIndex = parent ? IndexOf(*parent) : GameObjectNodeData::kNone;
    std::string path = std::string(url) + "/" + object->Name();
    GameObjectNodeData& data = _listNode.emplace_back();
    data.manager = this;
    data.transform = trans;
    data.gameObject = object;
    data.parent = parentIndex;
    data.name = object->Name();
    data.url = std::move(path);
    for (const auto& component : object->GetComponents<Component>()) {
        data.componentList.emplace_back(component);
    }
    File(static_cast<int>(_listNode.size()) - 1);
    return data;
}

void GameObjectLuaNodeCache::Index() {
    if (std::exchange(m_isIndexed, true)) {
        return;
    }
    for (int index = 0; index < static_cast<int>(_listNode.size()); ++index) {
        File(index);
    }
}

void GameObjectLuaNodeCache::File(int index) {
    GameObjectNodeData& data = _listNode[index];
    data.manager = this;
    _nameDic[std::string(Text::Trim(data.name))].push_back(index);
    _urlDic[data.url].push_back(index);
    _gameObjectDic.emplace(data.gameObject, index);
}

const GameObjectNodeData* GameObjectLuaNodeCache::Record(int index) const {
    return index >= 0 && index < static_cast<int>(_listNode.size()) ? &_listNode[index] : nullptr;
}

int GameObjectLuaNodeCache::IndexOf(const GameObjectNodeData& data) const {
    const GameObjectNodeData* first = _listNode.data();
    return &data >= first && &data < first + _listNode.size() ? static_cast<int>(&data - first)
                                                              : GameObjectNodeData::kNone;
}

void GameObjectLuaNodeCache::OnDestroy() {
    m_luaNode = {};
}

LuaTable GameObjectLuaNodeClassHelper::CreateLuaClass(const std::string& luaClassName) {
    LuaScriptMgr* host = LuaScriptMgr::Instance();
    const std::shared_ptr<LuaState> lua = host ? host->lua() : nullptr;
    // Looked up again for each host: a function of a closed state does nothing.
    if (!m_createFun || m_createFun.State() != lua) {
        m_createFun = lua ? lua->Globals().GetFunction(kCreateLuaClass) : LuaFunction();
    }
    if (!m_createFun) {
        Log::Write(LogType::Error, "missing func 'createLuaClass'");
        return {};
    }
    return m_createFun.Call<LuaTable>(luaClassName, std::string(kNodeManagerModule) + luaClassName);
}

LuaTable GameObjectLuaNodeClassHelper::GetGameObjectLuaNodeClass(Handle<GameObject> go) {
    if (!go) {
        throw Error("The argument go is missing or empty.");
    }
    if (const Handle<GameObjectLuaNodeCache> cache = go->GetComponent<GameObjectLuaNodeCache>()) {
        return cache->LuaObject();
    }
    Debugger::LogWarning("没有挂GameObjectLuaNodeClass组件:" + go->Name());
    return {};
}

void GameObjectNodeData::Describe(ClassBuilder<GameObjectNodeData>& type) {
    type.Constructor<>()
        .Field("transform", &GameObjectNodeData::transform, Saved | Scripted)
        .Field("gameObject", &GameObjectNodeData::gameObject, Saved | Scripted)
        .Field("name", &GameObjectNodeData::name, Saved | Scripted)
        .Field("isRoot", &GameObjectNodeData::isRoot, Saved | Scripted)
        .Field("luaName", &GameObjectNodeData::luaName, Saved | Scripted)
        .Field("luaNodeName", &GameObjectNodeData::luaNodeName, Saved | Scripted)
        .Field("luaGlobalName", &GameObjectNodeData::luaGlobalName, Saved | Scripted)
        .Field("luaClassName", &GameObjectNodeData::luaClassName, Saved | Scripted)
        .Field("url", &GameObjectNodeData::url, Saved | Scripted)
        .Field("componentList", &GameObjectNodeData::componentList, Saved | Scripted)
        .Field("parent", &GameObjectNodeData::parent, Saved)
        .Field("Childs", &GameObjectNodeData::Childs, Saved);
}

void GameObjectLuaNodeCache::Describe(ClassBuilder<GameObjectLuaNodeCache>& type) {
    type.Field("_root", &GameObjectLuaNodeCache::_root, Saved)
        .Field("_listNode", &GameObjectLuaNodeCache::_listNode, Saved)
        .Field("_notComponent", &GameObjectLuaNodeCache::_notComponent, Saved)
        .Property("LuaObject", &GameObjectLuaNodeCache::LuaObject, Scripted);
}

void GameObjectLuaNodeClassHelper::Describe(ClassBuilder<GameObjectLuaNodeClassHelper>& type) {
    type.Method("CreateLuaClass", &GameObjectLuaNodeClassHelper::CreateLuaClass, Scripted)
        .Method("GetGameObjectLuaNodeClass", &GameObjectLuaNodeClassHelper::GetGameObjectLuaNodeClass, Scripted);
}

}  // namespace BraskClient

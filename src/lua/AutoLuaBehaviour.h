#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

namespace BraskClient {

/// Lua instances that are told "show" and "hide" together. One that lacks a method is skipped.
class LuaShowHideList {
public:
    /// An empty table is ignored.
    void Add(const engine::LuaTable& instance);
    void Show() { Tell("show", _luaShowFuncList); }
    void Hide() { Tell("hide", _luaHideFuncList); }

    /// Whether the instances belong to a state that has closed.
    bool IsStale() const { return !m_instances.empty() && !m_instances.front(); }

private:
    using Methods = std::unordered_map<engine::LuaTable, engine::LuaFunction>;  ///< Misses too.

    void Tell(const char* name, Methods& methods);

    std::vector<engine::LuaTable> m_instances;
    Methods _luaShowFuncList;
    Methods _luaHideFuncList;
};

/// Tells the Lua instance on its own object when that is enabled and disabled.
class LuaBehaviourAutoAwake : public engine::Behaviour {
    BRASK_CLASS(LuaBehaviourAutoAwake, engine::Behaviour)

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override { _luaBehaviourList.Hide(); }
    void OnDestroy() override { _luaBehaviourList = {}; }

private:
    void Collect();

    bool _hasAwake = false;
    LuaShowHideList _luaBehaviourList;
};

/// The same for the Lua instances on its direct children, which are not told of the first enabling.
class AutoLuaBehaviour : public engine::Behaviour {
    BRASK_CLASS(AutoLuaBehaviour, engine::Behaviour)

protected:
    void Awake() override { Collect(); }
    void OnEnable() override;
    void OnDisable() override { _luaBehaivourList.Hide(); }
    void OnDestroy() override { _luaBehaivourList = {}; }

private:
    void Collect();

    bool _isFirst = true;
    LuaShowHideList _luaBehaivourList;
};

}  // namespace BraskClient

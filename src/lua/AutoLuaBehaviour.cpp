#include "lua/AutoLuaBehaviour.h"

#include "lua/LuaBehaviourHelper.h"

namespace BraskClient {

using namespace engine;

void LuaShowHideList::Add(const LuaTable& instance) {
    if (instance) {
        m_instances.push_back(instance);
    }
}

void LuaShowHideList::Tell(const char* name, Methods& methods) {
    // By index and by copy, since a method may destroy the component and so empty the list.
    for (size_t index = 0; index < m_instances.size(); ++index) {
        const LuaTable instance = m_instances[index];
        if (!methods.contains(instance)) {
            methods.emplace(instance, instance.GetFunction(name));
        }
        methods.at(instance).Call(instance);
    }
}

void LuaBehaviourAutoAwake::Awake() {
    Collect();
}

void LuaBehaviourAutoAwake::LateUpdate() {
    if (!_hasAwake) {
        Collect();
    }
}

void LuaBehaviourAutoAwake::OnEnable() {
    if (_luaBehaviourList.IsStale()) {
        Collect();
    }
    _luaBehaviourList.Show();
}

void LuaBehaviourAutoAwake::Collect() {
    _luaBehaviourList = {};
    _luaBehaviourList.Add(LuaBehaviourHelper::GetOneLuaBehaivour(GetGameObject()));
    _hasAwake = true;
}

void LuaBehaviourAutoAwake::Describe(ClassBuilder<LuaBehaviourAutoAwake>&) {}

void AutoLuaBehaviour::OnEnable() {
    if (std::exchange(_isFirst, false)) {
        return;
    }
    if (_luaBehaivourList.IsStale()) {
        Collect();
    }
    _luaBehaivourList.Show();
}

void AutoLuaBehaviour::Collect() {
    _luaBehaivourList = {};
    for (int index = 0; index < GetTransform()->ChildCount(); ++index) {
        _luaBehaivourList.Add(LuaBehaviourHelper::GetOneLuaBehaivour(*GetTransform()->GetChild(index)));
    }
}

void AutoLuaBehaviour::Describe(ClassBuilder<AutoLuaBehaviour>&) {}

}  // namespace BraskClient

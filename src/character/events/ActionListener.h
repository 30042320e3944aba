#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/lifetime/IPoolReset.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"

class GameObjectNodeCache;

/// Turns what happens in a model's animation into calls to its script, each with `LuaTable` as first argument.
/// The script sets that table before any callback.
class ActionListener : public engine::Behaviour, public IPoolReset {
    BRASK_CLASS(ActionListener, engine::Behaviour)

public:
    void SetEndCallBack(const engine::LuaFunction& function) { Store(_endCallBack, function); }
    void SetTimeEndCallBack(const engine::LuaFunction& function) { Store(_timeEndCallBack, function); }
    void SetEnterRootMotionCallBack(const engine::LuaFunction& function) { Store(_enterRootMotionCallBack, function); }
    void SetRootMotionCallBack(const engine::LuaFunction& function) { Store(_rootMotionCallBack, function); }
    void SetExitRootMotionCallBack(const engine::LuaFunction& function) { Store(_exitMotionCallBack, function); }
    void SetPluckCallBack(const engine::LuaFunction& function) { Store(_pluckCallBack, function); }
    void SetRetractCallBack(const engine::LuaFunction& function) { Store(_retractCallBack, function); }
    void SetSetWeaponCallBack(const engine::LuaFunction& function) { Store(_setWeaponCallBack, function); }

    // From the states.
    void OnAnimationEnd(int nameHash, int layerIndex);
    void OnAnimtionTimeEnd(int nameHash, int layerIndex);
    void EnterRootMotion();
    void OnRootMotion(engine::Handle<engine::Transform> root, const engine::Vector3& position, bool IsChechHeight,
                      bool IsCheckPoxXZ);
    void ExitRootMotion();

    // From the events of clips. Several names of children are separated by commas.
    void Pluck();
    void Retract();
    void SetWeapon(int type);
    void ShowChild(std::string_view childNameAll) { SetChildrenActive(childNameAll, true); }
    void HideChild(std::string_view childNameAll) { SetChildrenActive(childNameAll, false); }
    void WalkSound() {}

    void PoolReset() override;
    void PoolReuse() override {}
    void LuaReuse() override {}

    engine::LuaTable LuaTable;
    /// Follows the script's end callback, and runs without one too.
    engine::Action<int, int> EndAction;

protected:
    void Start() override;

private:
    bool CheckLuaTabel() const;
    void Store(engine::LuaFunction& slot, const engine::LuaFunction& function);
    /// False when there is nothing to call.
    template <class... Args>
    bool Notify(const engine::LuaFunction& callback, const Args&... arguments) const;
    void SetChildrenActive(std::string_view names, bool active);
    void SetChildActive(const std::string& name, bool active);

    engine::LuaFunction _endCallBack;
    engine::LuaFunction _timeEndCallBack;
    engine::LuaFunction _enterRootMotionCallBack;
    engine::LuaFunction _rootMotionCallBack;
    engine::LuaFunction _exitMotionCallBack;
    engine::LuaFunction _pluckCallBack;
    engine::LuaFunction _retractCallBack;
    engine::LuaFunction _setWeaponCallBack;
    std::unordered_map<std::string, bool> _childrenActiveDic;
    engine::Handle<GameObjectNodeCache> _nodeCache;
};

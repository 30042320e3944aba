/*
 * Passes the events of a model's animation to script functions kept in one slot per event. The
 * setters fill the slots through Store, and the event methods call them through Notify. Pluck and
 * Retract fall back to the model's weapon when no script function answers, while showing and
 * hiding children is done here without the script. PoolReset empties the slots and the table,
 * after which the script has to register again.
 */
#include "character/events/ActionListener.h"

#include "character/events/AnimationTimeEndEvent.h"
#include "character/mounts/Weapon.h"
#include "core/Debugger.h"
#include "core/GameObjectNodeCache.h"
#include "engine/base/Text.h"
#include "lua/LuaRefUpdater.h"

using namespace engine;

void ActionListener::Start() {
    // This component watches the animator and calls OnAnimtionTimeEnd on the listener beside it.
    // One that is already there is used again.
    GetGameObject()->GetOrAddComponent<AnimationTimeEndEvent>();
}

bool ActionListener::CheckLuaTabel() const {
    if (!LuaTable) {
        Log::Error("LuaTable is null!");
        return false;
    }
    return true;
}

// A call that comes before `LuaTable` is set logs an error and leaves the slot as it was.
void ActionListener::Store(LuaFunction& slot, const LuaFunction& function) {
    if (CheckLuaTabel()) {
        slot = function;
        BraskClient::LuaRefUpdater::AddToObj(slot, this);
        BraskClient::LuaRefUpdater::AddToObj(LuaTable, this);
    }
}

// The template's body is in this source file, so code elsewhere cannot instantiate it. True means
// that the function was called, whatever it did; Pluck and Retract use false as the sign to act
// themselves.
template <class... Args>
bool ActionListener::Notify(const LuaFunction& callback, const Args&... arguments) const {
    if (!callback || !LuaTable) {
        return false;
    }
    callback.Call(LuaTable, arguments...);
    return true;
}

void ActionListener::OnAnimationEnd(int nameHash, int layerIndex) {
    Notify(_endCallBack, nameHash, layerIndex);
    // Read after the script's callback has returned, so a callback that sets or clears `EndAction`
    // changes what runs here.
    EndAction(nameHash, layerIndex);
}

void ActionListener::OnAnimtionTimeEnd(int nameHash, int layerIndex) {
    Notify(_timeEndCallBack, nameHash, layerIndex);
}

void ActionListener::EnterRootMotion() {
    Notify(_enterRootMotionCallBack);
}

void ActionListener::OnRootMotion(Handle<Transform> root, const Vector3& position, bool IsChechHeight,
                                  bool IsCheckPoxXZ) {
    Notify(_rootMotionCallBack, root, position, IsChechHeight, IsCheckPoxXZ);
}

void ActionListener::ExitRootMotion() {
    Notify(_exitMotionCallBack);
}

void ActionListener::Pluck() {
    // A script that registers a callback takes over entirely: the weapon is then not touched from
    // here.
    if (!Notify(_pluckCallBack)) {
        if (const Handle<Weapon> weapon = GetComponentInChildren<Weapon>()) {
            weapon->Pluck();
        }
    }
}

void ActionListener::Retract() {
    if (!Notify(_retractCallBack)) {
        if (const Handle<Weapon> weapon = GetComponentInChildren<Weapon>()) {
            weapon->Retract();
        }
    }
}

void ActionListener::SetWeapon(int type) {
    Notify(_setWeaponCallBack, type);
}

void ActionListener::SetChildrenActive(std::string_view names, bool active) {
    for (const std::string& name : Text::Split(names, ',')) {
        const auto recorded = _childrenActiveDic.find(name);
        // Children already set to the wanted state are skipped. After ShowChild("a,b"),
        // ShowChild("b,c") looks up only "c". The record holds the last state set through here,
        // not the child's actual one.
        if (recorded == _childrenActiveDic.end() || recorded->second != active) {
            SetChildActive(name, active);
        }
    }
}

void ActionListener::SetChildActive(const std::string& name, bool active) {
    if (!_nodeCache) {
        _nodeCache = GetComponent<GameObjectNodeCache>();
    }
    if (!_nodeCache) {
        Debugger::LogWarning("需要GameObjectLuaNodeCache脚本");
        return;
    }
    const Handle<GameObject> child = _nodeCache->GetNode(name);
    if (!child) {
        Debugger::LogWarning(Name() + "找不到名字为" + name + "的子节点！");
        return;
    }
    child->SetActive(active);
    // Recorded only after the child was found and switched, so a name that failed is tried again
    // at the next event.
    _childrenActiveDic[name] = active;
}

void ActionListener::PoolReset() {
    LuaTable = {};
    EndAction = nullptr;
    // A new callback slot must be added to this list, or it would keep its function when the model
    // goes back to the pool. The children are not touched here, and so their record stays as well.
    for (LuaFunction* callback : {&_endCallBack, &_timeEndCallBack, &_enterRootMotionCallBack, &_rootMotionCallBack,
                                  &_exitMotionCallBack, &_pluckCallBack, &_retractCallBack, &_setWeaponCallBack}) {
        *callback = {};
    }
}

void ActionListener::Describe(ClassBuilder<ActionListener>& type) {
    // The names registered with ByName are the ones that events in clips refer to, so renaming one
    // here cuts off the clips that use it. WalkSound does nothing but still receives its event.
    type.Field("LuaTable", &ActionListener::LuaTable, Scripted)
        .Field("EndAction", &ActionListener::EndAction, Scripted)
        .Method("OnAnimationEnd", &ActionListener::OnAnimationEnd, Scripted)
        .Method("EnterRootMotion", &ActionListener::EnterRootMotion, Scripted)
        .Method("SetEndCallBack", &ActionListener::SetEndCallBack, Scripted)
        .Method("SetTimeEndCallBack", &ActionListener::SetTimeEndCallBack, Scripted)
        .Method("SetEnterRootMotionCallBack", &ActionListener::SetEnterRootMotionCallBack, Scripted)
        .Method("SetRootMotionCallBack", &ActionListener::SetRootMotionCallBack, Scripted)
        .Method("SetExitRootMotionCallBack", &ActionListener::SetExitRootMotionCallBack, Scripted)
        .Method("SetPluckCallBack", &ActionListener::SetPluckCallBack, Scripted)
        .Method("SetRetractCallBack", &ActionListener::SetRetractCallBack, Scripted)
        .Method("SetSetWeaponCallBack", &ActionListener::SetSetWeaponCallBack, Scripted)
        .Method("PoolReset", &ActionListener::PoolReset, Scripted)
        .Method("PoolReuse", &ActionListener::PoolReuse, Scripted)
        .Method("LuaReuse", &ActionListener::LuaReuse, Scripted)
        .Method("Pluck", &ActionListener::Pluck, ByName)
        .Method("Retract", &ActionListener::Retract, ByName)
        .Method("SetWeapon", &ActionListener::SetWeapon, ByName)
        .Method("ShowChild", &ActionListener::ShowChild, ByName)
        .Method("HideChild", &ActionListener::HideChild, ByName)
        .Method("WalkSound", &ActionListener::WalkSound, ByName);
}

/*
 * Gives the gear unit's object a trigger sphere and passes trigger events to the Lua callback with
 * the unit's id; without both a callback and its table nothing is sent.
 */
#include "world/features/gears/GearTrigger.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void GearTrigger::Start() {
    callMask = -1;
    GetGameObject()->GetOrAddComponent<SphereCollider>()->SetTrigger(true);
    selfTrigger = true;
}

void GearTrigger::ExeCallBack(Collider& other, int type) {
    if (m_luaCallBack && m_luaTable) {
        m_luaCallBack.Call(m_luaTable, type, RootOf(other), m_unitID);
    }
}

void GearTrigger::Describe(ClassBuilder<GearTrigger>& type) {
    type.Field("m_unitID", &GearTrigger::m_unitID, Saved | Scripted);
}

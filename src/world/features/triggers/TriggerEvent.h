#pragma once

#include <cstdint>

#include "engine/base/OrderedMap.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"

namespace engine {
class OffMeshLink;
}

/// A trigger volume that tells its script when colliders enter, stay in and leave it: the types of `callMask`, with
/// the root object of the other collider's hierarchy. With `selfTrigger` only the local player counts. On an emulator,
/// whose physics may miss contacts, it also looks for them itself in each physics step, with a sphere or a box the size
/// of its scale, and reports those too. Main thread only.
class TriggerEvent : public engine::Behaviour, public engine::ITriggerListener {
    BRASK_CLASS(TriggerEvent, engine::Behaviour)

public:
    static constexpr int TypeEnter = 1;
    static constexpr int TypeStay = 2;
    static constexpr int TypeExit = 4;
    /// Every layer but 0, 13, 14, 18, 19, 21 and 23.
    static constexpr int kPolledLayers = static_cast<int>(0xff539ffeu);

    /// Whether the device is an emulator: -1 until quality grading has answered, then 0 or 1 for the rest of the run.
    static inline int isSimulator = -1;

    void SetLuaCallBack(const engine::LuaFunction& luaFunction, const engine::LuaTable& luaTable);
    /// Both are let go when the trigger is destroyed, after the call.
    void SetDestroyCallBack(const engine::LuaTable& table, const engine::LuaFunction& fucn);
    /// Moves the link's movable end, and has the link read its ends again.
    void SetNavLinkPlace(float x, float y, float z);

    /// `trigByFixUpdate` tells events that the trigger found itself.
    virtual void DispatchTriggerEvent(engine::Collider& other, int type, bool trigByFixUpdate);
    virtual void ExeCallBack(engine::Collider& other, int type);

    int mIndex = 0;
    int callMask = 7;
    bool selfTrigger = false;
    engine::Handle<engine::OffMeshLink> meshLink;
    engine::Handle<engine::Transform> NavLinkEnd;
    bool bOverlapSphere = false;

    void OnTriggerEnter(engine::Collider& other) override { DispatchTriggerEvent(other, TypeEnter, false); }
    void OnTriggerStay(engine::Collider& other) override { DispatchTriggerEvent(other, TypeStay, false); }
    void OnTriggerExit(engine::Collider& other) override { DispatchTriggerEvent(other, TypeExit, false); }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

    /// The root object of the collider's hierarchy.
    static engine::Handle<engine::GameObject> RootOf(const engine::Collider& collider);
    static bool IsSimulator();

    engine::LuaFunction m_luaCallBack;
    engine::LuaTable m_luaTable;

private:
    using Contacts = engine::OrderedMap<uint64_t, engine::Handle<engine::Collider>>;

    void PollContacts();

    engine::LuaTable m_luaTableForDestroy;
    engine::LuaFunction m_destroyCallBack;
    Contacts m_lastInAreaColliders;
    Contacts m_InAreaColliders;
};

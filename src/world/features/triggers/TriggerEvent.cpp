/*
 * Contacts come from two sources, the physics callbacks and a poll in FixedUpdate, and both go
 * through DispatchTriggerEvent, which filters them before ExeCallBack calls Lua. Both steps are
 * virtual, so a subclass can change the filter or the delivery alone. The poll works out enter,
 * stay and exit by comparing the colliders found now with those of the previous step, kept in two
 * maps that swap roles. The destroy callback is a separate pair of table and function, called once
 * from OnDestroy.
 */
#include "world/features/triggers/TriggerEvent.h"

#include <utility>

#include "core/GameState.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "lua/LuaRefUpdater.h"

using namespace engine;

void TriggerEvent::SetLuaCallBack(const LuaFunction& luaFunction, const LuaTable& luaTable) {
    m_luaCallBack = luaFunction;
    m_luaTable = luaTable;
}

void TriggerEvent::SetDestroyCallBack(const LuaTable& table, const LuaFunction& fucn) {
    m_luaTableForDestroy = table;
    m_destroyCallBack = fucn;
    BraskClient::LuaRefUpdater::AddToObj(m_luaTableForDestroy, this);
    BraskClient::LuaRefUpdater::AddToObj(m_destroyCallBack, this);
}

void TriggerEvent::SetNavLinkPlace(float x, float y, float z) {
    if (NavLinkEnd) {
        NavLinkEnd->SetPosition({x, y, z});
    }
    // Has to follow the move above, or the link would read the old position.
    if (meshLink) {
        meshLink->UpdatePositions();
    }
}

Handle<GameObject> TriggerEvent::RootOf(const Collider& collider) {
    return collider.GetTransform()->Root()->GetGameObject();
}

void TriggerEvent::DispatchTriggerEvent(Collider& other, int type, bool /*trigByFixUpdate*/) {
    // The types are single bits, so a mask of 5 (1 + 4) lets enter and exit through and drops
    // stay, as 5 & 2 is 0.
    if ((callMask & type) == 0) {
        return;
    }
    if (selfTrigger) {
        const GameObject& object = *other.GetGameObject();
        // Layer and tag must both match; either one alone is not enough.
        if (Layers::LayerToName(object.Layer()) != "LocalPlayer" || !object.CompareTag("LocalPlayer")) {
            return;
        }
    }
    ExeCallBack(other, type);
}

void TriggerEvent::ExeCallBack(Collider& other, int type) {
    // The table goes in as the first argument, so the call waits until both have been set.
    if (m_luaCallBack && m_luaTable) {
        m_luaCallBack.Call(m_luaTable, type, RootOf(other));
    }
}

bool TriggerEvent::IsSimulator() {
    // Asks only while the answer is unknown and the query has been installed. Until then the value
    // stays -1, which counts as false, so no polling takes place.
    if (isSimulator == -1 && BraskClient::GameState::GradeIsSimulator) {
        isSimulator = BraskClient::GameState::GradeIsSimulator() ? 1 : 0;
    }
    return isSimulator == 1;
}

void TriggerEvent::FixedUpdate() {
    if (IsSimulator()) {
        PollContacts();
    }
}

void TriggerEvent::PollContacts() {
    const Transform& transform = *GetTransform();
    const Vector3 scale = transform.LocalScale();
    // Narrows the query itself to the player's layer; the dispatch still checks the tag
    // afterwards.
    const int mask = selfTrigger ? Layers::GetMask({"LocalPlayer"}) : kPolledLayers;
    const std::vector<Handle<Collider>> found =
        bOverlapSphere ? Physics::OverlapSphere(transform.Position(), scale.x * 0.5f, mask)
                       : Physics::OverlapBox(transform.Position(), scale * 0.5f, transform.Rotation(), mask);

    m_InAreaColliders.clear();
    for (const Handle<Collider> collider : found) {
        if (!collider) {
            continue;
        }
        const uint64_t id = collider.Id().Bits();
        m_InAreaColliders.insert_or_assign(id, collider);
        const bool wasInside = m_lastInAreaColliders.contains(id);
        DispatchTriggerEvent(*collider, wasInside ? TypeStay : TypeEnter, true);
        // Taking out each collider found again leaves only those that have gone. If the last step
        // held 7 and 9 and this one finds 9 and 12, then 9 stays, 12 enters, and 7 remains to be
        // reported as an exit below.
        m_lastInAreaColliders.erase(id);
    }
    for (const auto& [id, collider] : m_lastInAreaColliders) {
        // One destroyed since the last step has no root to report.
        if (collider) {
            DispatchTriggerEvent(*collider, TypeExit, true);
        }
    }
    // This step's contacts become the previous ones for the next poll; the leftovers move to the
    // other map, which is cleared before it is filled.
    std::swap(m_lastInAreaColliders, m_InAreaColliders);
}

void TriggerEvent::OnDestroy() {
    if (m_destroyCallBack && m_luaTableForDestroy) {
        m_destroyCallBack.Call(m_luaTableForDestroy, Handle<TriggerEvent>(this));
    }
    BraskClient::LuaRefUpdater::OnObjDestroy(this);
}

void TriggerEvent::Describe(ClassBuilder<TriggerEvent>& type) {
    using Self = TriggerEvent;
    type.Field("TypeEnter", &TypeEnter, Scripted)
        .Field("TypeStay", &TypeStay, Scripted)
        .Field("TypeExit", &TypeExit, Scripted)
        .Field("isSimulator", &isSimulator, ByName)
        .Field("mIndex", &Self::mIndex, Saved | Scripted)
        .Field("callMask", &Self::callMask, Saved | Scripted)
        .Field("selfTrigger", &Self::selfTrigger, Saved | Scripted)
        .Field("meshLink", &Self::meshLink, Saved | Scripted)
        .Field("m_luaCallBack", &Self::m_luaCallBack, ByName)
        .Field("m_luaTable", &Self::m_luaTable, ByName)
        .Field("NavLinkEnd", &Self::NavLinkEnd, Saved | Scripted)
        .Field("m_luaTableForDestroy", &Self::m_luaTableForDestroy, ByName)
        .Field("m_destroyCallBack", &Self::m_destroyCallBack, ByName)
        .Field("bOverlapSphere", &Self::bOverlapSphere, Saved | Scripted)
        .Method("SetLuaCallBack", &Self::SetLuaCallBack, Scripted)
        .Method("SetDestroyCallBack", &Self::SetDestroyCallBack, Scripted)
        .Method("SetNavLinkPlace", &Self::SetNavLinkPlace, Scripted);
}

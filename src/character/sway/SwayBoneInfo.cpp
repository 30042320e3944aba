/*
 * Puts recorded collider shapes on the wearer's bones and then has the swaying chains below the
 * piece bind to them. A binding attempt finds the skeleton root among the piece's ancestors, looks
 * up a bone for each recorded path and adds a collider there, and it succeeds only if every bone
 * is found. The colliders are held by path in mColliderDic, from which GetCollider answers, until
 * the next attempt, a pool reset or destruction removes them.
 */
#include "character/sway/SwayBoneInfo.h"

#include <algorithm>

#include "character/sway/MWSwayBone.h"
#include "character/sway/SkeletonPaths.h"

namespace Morwen::Animation {

using namespace engine;

using ColliderInfo = SwayBoneInfo::SwayBoneColliderBaseInfo;

// A plane has no radius or height, so both stay zero and m_JustCollider stays false, by which
// AddTo later picks the class.
ColliderInfo ColliderInfo::Of(const SwayColliderBase& collider) {
    ColliderInfo info = {collider.m_Direction, collider.m_Bound, collider.m_Center};
    if (const auto* round = collider.As<SwayCollider>()) {
        info.m_Radius = round->m_Radius;
        info.m_Height = round->m_Height;
        info.m_JustCollider = true;
    }
    return info;
}

SwayColliderBase& ColliderInfo::AddTo(GameObject& bone) const {
    Handle<SwayColliderBase> collider;
    if (m_JustCollider) {
        const Handle<SwayCollider> round = bone.AddComponent<SwayCollider>();
        round->m_Radius = m_Radius;
        round->m_Height = m_Height;
        collider = round;
    } else {
        collider = bone.AddComponent<SwayPlaneCollider>();
    }
    collider->m_Direction = m_Direction;
    collider->m_Bound = m_Bound;
    collider->m_Center = m_Center;
    return *collider;
}

// The chains are told only once every collider stands, since Reuse looks for them. With
// m_DisableSwayBoneCollider the colliders are still made, but no chain is asked to bind again.
void SwayBoneInfo::TryBindBones() {
    if (!IsWaiting()) {
        return;
    }
    m_isInit = IsSuccessSetSwayBoneColliderBase();
    if (m_isInit && !m_DisableSwayBoneCollider) {
        for (const Handle<MWSwayBone> chain : GetComponentsInChildren<MWSwayBone>(true)) {
            chain->Reuse();
        }
    }
}

bool SwayBoneInfo::IsSuccessSetSwayBoneColliderBase() {
    // Nothing recorded counts as bound, even without a skeleton above.
    if (m_PahtsList.empty()) {
        return true;
    }
    m_transBip001 = FindSkeletonRoot(*GetTransform(), m_bip001, m_transBip001);
    if (!m_transBip001) {
        return false;
    }
    // An earlier attempt may have stopped halfway, and its colliders would otherwise be doubled.
    ClearColliderBase();
    // Paths and shapes pair up by index, and a surplus in either list is ignored: three paths with
    // two shapes give two colliders.
    for (size_t index = 0; index < std::min(m_PahtsList.size(), m_ColliderBasesList.size()); ++index) {
        const std::string& path = m_PahtsList[index];
        const Handle<Transform> bone = FindBone(*m_transBip001, path);
        if (!bone) {
            return false;
        }
        // Of several records for one path, the first wins.
        if (!mColliderDic.contains(path)) {
            SwayColliderBase& collider = m_ColliderBasesList[index].AddTo(*bone->GetGameObject());
            collider.m_Target = GetTransform();
            mColliderDic.emplace(path, &collider);
        }
    }
    return true;
}

// The colliders sit on the wearer's bones, not on the piece, so they would stay behind if the
// piece left without this.
void SwayBoneInfo::ClearColliderBase() {
    for (const auto& [path, collider] : mColliderDic) {
        Destroy(collider);
    }
    mColliderDic.clear();
}

void SwayBoneInfo::EnableSwayBones(bool bEnable) {
    for (const Handle<MWSwayBone> chain : GetComponentsInChildren<MWSwayBone>(true)) {
        chain->SetEnabled(bEnable);
    }
}

void SwayBoneInfo::LuaReuse() {
    // Cleared first, so that IsBound no longer reports the former binding when HandOver runs.
    m_isInit = false;
    HandOver();
}

void SwayBoneInfo::PoolReset() {
    Park();
    // The next wearer has another skeleton, so the root must be looked up afresh.
    m_transBip001 = nullptr;
    m_DisableSwayBoneCollider = false;
    ClearColliderBase();
}

void ColliderInfo::Describe(ClassBuilder<ColliderInfo>& type) {
    type.Field("m_Direction", &ColliderInfo::m_Direction, Saved)
        .Field("m_Bound", &ColliderInfo::m_Bound, Saved)
        .Field("m_Center", &ColliderInfo::m_Center, Saved)
        .Field("m_Radius", &ColliderInfo::m_Radius, Saved)
        .Field("m_Height", &ColliderInfo::m_Height, Saved)
        .Field("m_JustCollider", &ColliderInfo::m_JustCollider, Saved);
}

void SwayBoneInfo::Describe(ClassBuilder<SwayBoneInfo>& type) {
    type.Field("m_bip001", &SwayBoneInfo::m_bip001, Saved)
        .Field("m_PahtsList", &SwayBoneInfo::m_PahtsList, Saved)
        .Field("m_ColliderBasesList", &SwayBoneInfo::m_ColliderBasesList, Saved)
        .Field("m_DisableSwayBoneCollider", &SwayBoneInfo::m_DisableSwayBoneCollider, Saved);
}

}  // namespace Morwen::Animation

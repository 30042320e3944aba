/*
 * Hangs a piece with its own skeleton on a bone of the model it was placed under, using the parent
 * path and local placement that Excute recorded. TryBindBones runs the move and then hands over to
 * the sway bones. The outcome is kept in `m_isInit`, which EquipInfo checks for its listed
 * skeletons before it binds a mesh.
 */
#include "character/equipment/EquipSkeletonInfo.h"

#include "character/sway/SwayBoneInfo.h"
#include "core/Debugger.h"
#include "core/EngineExtends.h"
#include "platform/Global.h"

using namespace engine;

void EquipSkeletonInfo::Awake() {
    if (!m_SwayBoneInfo) {
        m_SwayBoneInfo = GetComponent<Morwen::Animation::SwayBoneInfo>();
    }
}

void EquipSkeletonInfo::TryBindBones() {
    if (!IsWaiting()) {
        return;
    }
    m_isInit = BindBones();
    if (m_isInit && m_SwayBoneInfo) {
        // The setting is passed on in both cases, but the sway bones are started again only when
        // it is off.
        m_SwayBoneInfo->m_DisableSwayBoneCollider = m_DisableSwayBoneCollider;
        if (!m_DisableSwayBoneCollider) {
            m_SwayBoneInfo->LuaReuse();
        }
    }
}

// The number in a failure message names the step: 1 for no recorded path, 2 for no parent, 3 for
// no skeleton root under that parent, 4 for no bone at the path. The piece is not moved until all
// four have passed.
bool EquipSkeletonInfo::BindBones() {
    DebugLogError("BindBonesStart");
    if (m_ParentPath.empty()) {
        return Fail("BindBonesFail1");
    }
    ForgetFormerWearer();
    if (!m_bipTrans) {
        const Handle<Transform> model = m_cachedTrans().Parent();
        if (!model) {
            return Fail("BindBonesFail2");
        }
        m_bipTrans = model->Find(Bip001);
    }
    if (!m_bipTrans) {
        return Fail("BindBonesFail3");
    }
    if (!m_bindParent) {
        // The path itself begins with "Bip001", so the search starts one level above that node.
        // From `m_bipTrans`, a path such as "Bip001/Spine" would need a second "Bip001" below the
        // first.
        m_bindParent = m_bipTrans->Parent()->Find(m_ParentPath);
    }
    if (!m_bindParent) {
        return Fail("BindBonesFail4");
    }
    m_cachedTrans().SetParent(m_bindParent);
    // The recorded values are relative to the bone, so they can be applied only after SetParent.
    ResetEx();
    BraskEngine::Global::SetLayer(GetGameObject(), m_bindParent->GetGameObject()->Layer());
    DebugLogError("BindBonesSuccess");
    return true;
}

// Decides whether the cached transforms still hold. A piece already on its bone keeps them,
// because its parent is a bone without a skeleton root directly below. A piece just placed under a
// model has a parent with such a root, so both are dropped and searched for afresh.
void EquipSkeletonInfo::ForgetFormerWearer() {
    const Handle<Transform> wearer = m_bipTrans ? m_bipTrans->Parent() : nullptr;
    // The test for a parent also protects the next condition, which calls Find on it.
    const bool isStillWorn = wearer && m_cachedTrans().IsChildOf(wearer) && m_cachedTrans().Parent();
    // A rider lies below its mount, so being somewhere under the former wearer is not enough.
    if (!isStillWorn || m_cachedTrans().Parent()->Find(Bip001)) {
        m_bipTrans = nullptr;
        m_bindParent = nullptr;
    }
}

void EquipSkeletonInfo::ResetEx() {
    m_cachedTrans().SetLocalScale(m_localScale);
    m_cachedTrans().SetLocalPosition(m_localPos);
    m_cachedTrans().SetLocalEulerAngles(m_localEulerAngle);
}

void EquipSkeletonInfo::Excute() {
    const Handle<Transform> parent = m_cachedTrans().Parent();
    // Run this while the piece sits in its final place on the bone. Without a parent the path is
    // empty, and BindBones then refuses to start.
    m_ParentPath = parent ? EngineExtends::GetPath(*parent, Bip001) : std::string();
    m_localPos = m_cachedTrans().LocalPosition();
    m_localEulerAngle = m_cachedTrans().LocalEulerAngles();
    m_localScale = m_cachedTrans().LocalScale();
}

void EquipSkeletonInfo::EnableSwayBones(bool bEnable) {
    if (m_SwayBoneInfo) {
        m_SwayBoneInfo->EnableSwayBones(bEnable);
    }
}

void EquipSkeletonInfo::PoolReset() {
    Park();
    m_DisableSwayBoneCollider = false;
    if (m_SwayBoneInfo) {
        m_SwayBoneInfo->PoolReset();
    }
}

void EquipSkeletonInfo::LuaReuse() {
    // An EquipInfo that lists this skeleton takes it for attached as long as this is true.
    m_isInit = false;
    HandOver();
}

bool EquipSkeletonInfo::Fail(const std::string& reason) const {
    DebugLogError(reason);
    return false;
}

void EquipSkeletonInfo::DebugLogError(const std::string& str) const {
    Debugger::Log(Name() + ": " + str);
}

void EquipSkeletonInfo::Describe(ClassBuilder<EquipSkeletonInfo>& type) {
    type.Field("m_SwayBoneInfo", &EquipSkeletonInfo::m_SwayBoneInfo, Saved)
        .Field("m_DisableSwayBoneCollider", &EquipSkeletonInfo::m_DisableSwayBoneCollider, Saved | Scripted)
        .Field("m_ParentPath", &EquipSkeletonInfo::m_ParentPath, Saved)
        .Field("m_localPos", &EquipSkeletonInfo::m_localPos, Saved)
        .Field("m_localEulerAngle", &EquipSkeletonInfo::m_localEulerAngle, Saved)
        .Field("m_localScale", &EquipSkeletonInfo::m_localScale, Saved)
        .Field("m_isInit", &EquipSkeletonInfo::m_isInit, Scripted)
        .Method("ResetEx", &EquipSkeletonInfo::ResetEx, Scripted)
        .Method("PoolReset", &EquipSkeletonInfo::PoolReset, Scripted)
        .Method("PoolReuse", &EquipSkeletonInfo::PoolReuse, Scripted)
        .Method("LuaReuse", &EquipSkeletonInfo::LuaReuse, Scripted)
        .Method("EnableSwayBones", &EquipSkeletonInfo::EnableSwayBones, Scripted)
        .Method("DebugLogError", &EquipSkeletonInfo::DebugLogError, Scripted)
        .Method("Excute", &EquipSkeletonInfo::Excute, ByName);
}

/*
 * Binds a skinned mesh to the bones of the model above it: first the skeleton's root is found,
 * then the root bone, then each listed bone by its path. Attempts wait until the piece is loaded
 * and its extra skeletons are attached. What a step finds stays in a member, so a later attempt
 * resumes from there, and PoolReuse clears these finds for the next wearer.
 */
#include "character/equipment/EquipInfo.h"

#include "character/equipment/EquipSkeletonInfo.h"
#include "core/Debugger.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

using namespace engine;

void EquipInfo::TryBindBones() {
    if (m_bLoaded && (m_bBuildSuccess || AreSkeletonsAttached())) {
        m_bBuildSuccess = m_bBuildSuccess || BindBones();
        ReportOutcome();
    }
}

// Unlike TryBindBones, this also reports "BindFail" when a skeleton is not attached yet. Once the
// mesh is bound, neither of them searches again.
void EquipInfo::Retry() {
    if (m_bLoaded) {
        m_bBuildSuccess = m_bBuildSuccess || (AreSkeletonsAttached() && BindBones());
        ReportOutcome();
    }
}

bool EquipInfo::AreSkeletonsAttached() const {
    for (const Handle<EquipSkeletonInfo> skeleton : m_skeletonList) {
        // Null entries do not hold up the binding, and an empty list counts as attached.
        if (skeleton && !skeleton->m_isInit) {
            return Fail("EquipSkeletonInfo init fail, name = " + skeleton->Name());
        }
    }
    return true;
}

void EquipInfo::ReportOutcome() {
    DebugError(m_bBuildSuccess ? "BindSuccess" : "BindFail");
    // Success ends the logging after its one message; after a failure `m_Debug` stays on for the
    // next attempt.
    m_Debug = m_Debug && !m_bBuildSuccess;
}

bool EquipInfo::BindBones() {
    if (!m_smr) {
        m_smr = GetComponent<SkinnedMeshRenderer>();
    }
    if (!m_smr) {
        return Fail("SkinnedMeshRenderer is null");
    }
    return FindSkeleton() && BindRootBone() && BindBoneList();
}

// One call looks at up to two levels. With the piece under A, A under B and the skeleton under B,
// the look in A fails, `m_parent` climbs to B and the second look finds it. If B fails too, the
// next call starts at B and climbs to its parent. Above the topmost object `m_parent` becomes
// null, and the call after that begins again at the direct parent.
bool EquipInfo::FindSkeleton() {
    if (!m_parent) {
        m_parent = GetTransform()->Parent();
    }
    if (m_parent && !m_bipTrans) {
        m_bipTrans = m_parent->Find(Bip001);
        m_parent = m_bipTrans ? m_parent : m_parent->Parent();
    }
    if (!m_parent) {
        return Fail("m_parent is null");
    }
    if (!m_bipTrans) {
        m_bipTrans = m_parent->Find(Bip001);
    }
    if (!m_bipTrans && !Bip001Path.empty()) {
        m_bipTrans = m_parent->Find(Bip001Path);
    }
    return m_bipTrans || Fail(std::string("Can not Find ") + Bip001);
}

bool EquipInfo::BindRootBone() {
    if (!m_bindRootBone) {
        m_bindRootBone = m_bipTrans->Find(m_rootBonePath);
    }
    if (!m_bindRootBone) {
        return Fail("Can not Find RootBone; path = " + m_rootBonePath);
    }
    m_smr->SetRootBone(m_bindRootBone);
    return true;
}

bool EquipInfo::BindBoneList() {
    m_bindBondes.clear();
    for (const std::string& path : m_bones) {
        // The result is stored before it is tested, so a missing bone leaves a partial list ending
        // in null. SetBones is then not reached, though the root bone has already been set.
        if (!m_bindBondes.emplace_back(m_bipTrans->Find(path))) {
            return Fail("Can not Find Bone; path = " + path);
        }
    }
    m_smr->SetBones(m_bindBondes);
    return true;
}

void EquipInfo::AddSkeletonList(Handle<GameObject> obj) {
    if (const Handle<EquipSkeletonInfo> skeleton = obj ? obj->GetComponent<EquipSkeletonInfo>() : nullptr) {
        m_skeletonList.push_back(skeleton);
    }
}

void EquipInfo::PoolReset() {
    Park();
    if (m_smr) {
        m_smr->SetRootBone(nullptr);
        m_smr->SetBones({});
    }
}

void EquipInfo::PoolReuse() {
    // These belong to the former wearer, and the searches would keep them if they were not null.
    // `m_smr` stays, as it sits on the piece itself.
    m_parent = nullptr;
    m_bipTrans = nullptr;
    m_bindRootBone = nullptr;
    m_bindBondes.clear();
    StartTryBindBones();
}

void EquipInfo::LuaReuse() {
    // While this is true, attempts skip BindBones, and the mesh would stay without the bones that
    // PoolReset took away.
    m_bBuildSuccess = false;
    HandOver();
}

bool EquipInfo::Fail(const std::string& reason) const {
    DebugError(reason);
    return false;
}

void EquipInfo::DebugError(const std::string& strError) const {
    if (m_Debug) {
        Debugger::LogError(Name() + ": " + strError);
    }
}

void EquipInfo::Describe(ClassBuilder<EquipInfo>& type) {
    type.Field("m_rootBonePath", &EquipInfo::m_rootBonePath, Saved | Scripted)
        .Field("m_bones", &EquipInfo::m_bones, Saved | Scripted)
        .Field("m_Debug", &EquipInfo::m_Debug, Saved | Scripted)
        .Field("Bip001Path", &EquipInfo::Bip001Path, Saved | Scripted)
        .Field("m_bBuildSuccess", &EquipInfo::m_bBuildSuccess, Scripted)
        .Method("PoolReset", &EquipInfo::PoolReset, Scripted)
        .Method("PoolReuse", &EquipInfo::PoolReuse, Scripted)
        .Method("LuaReuse", &EquipInfo::LuaReuse, Scripted)
        .Method("ClearSkeletonList", &EquipInfo::ClearSkeletonList, Scripted)
        .Method("AddSkeletonList", &EquipInfo::AddSkeletonList, Scripted);
}

#pragma once

#include <string>
#include <vector>

#include "character/BoneBinder.h"
#include "core/lifetime/IPoolReset.h"

class EquipSkeletonInfo;

namespace engine {
class SkinnedMeshRenderer;
}

/// Skins the equipment mesh beside it to the skeleton of the model that it has been placed under.
class EquipInfo : public BoneBinder, public IPoolReset {
    BRASK_CLASS(EquipInfo, BoneBinder)

public:
    void TryBindBones() override;
    bool BindBones();

    /// The piece's extra skeletons, which must be attached before its mesh is bound.
    void AddSkeletonList(engine::Handle<engine::GameObject> obj);
    void ClearSkeletonList() { m_skeletonList.clear(); }

    void PoolReset() override;
    void PoolReuse() override;
    void LuaReuse() override;

    /// Silent unless `m_Debug` is set.
    void DebugError(const std::string& strError) const;

    // Paths below the skeleton's root, in the order of the mesh's bones.
    std::string m_rootBonePath;
    std::vector<std::string> m_bones;
    bool m_Debug = false;
    std::string Bip001Path;  ///< Where to look when the skeleton's root is no direct child of an ancestor.
    bool m_bBuildSuccess = false;

protected:
    bool IsBound() const override { return m_bBuildSuccess; }
    void Retry() override;

private:
    bool AreSkeletonsAttached() const;
    void ReportOutcome();
    bool Fail(const std::string& reason) const;
    bool FindSkeleton();
    bool BindRootBone();
    bool BindBoneList();

    engine::Handle<engine::Transform> m_parent;  ///< Climbs one level with each search that fails.
    engine::Handle<engine::SkinnedMeshRenderer> m_smr;
    engine::Handle<engine::Transform> m_bipTrans;
    engine::Handle<engine::Transform> m_bindRootBone;
    std::vector<engine::Handle<engine::Transform>> m_bindBondes;
    std::vector<engine::Handle<EquipSkeletonInfo>> m_skeletonList;
};

#pragma once

#include <string>

#include "character/BoneBinder.h"
#include "core/lifetime/IPoolReset.h"

namespace Morwen::Animation {
class SwayBoneInfo;
}

/// Moves a piece with a skeleton of its own, such as a cape, from under a model to its recorded place on one of the
/// model's bones, and then arms its swaying bones.
class EquipSkeletonInfo : public BoneBinder, public IPoolReset {
    BRASK_CLASS(EquipSkeletonInfo, BoneBinder)

public:
    engine::Transform& m_cachedTrans() const { return *GetTransform(); }

    void TryBindBones() override;
    bool BindBones();
    /// Goes back to the recorded local placement.
    void ResetEx();
    /// Records the present parent and placement.
    void Excute();
    void EnableSwayBones(bool bEnable);

    void PoolReset() override;
    void PoolReuse() override {}
    void LuaReuse() override;

    void DebugLogError(const std::string& str) const;

    bool m_DisableSwayBoneCollider = false;
    bool m_isInit = false;

protected:
    void Awake() override;
    bool IsBound() const override { return m_isInit; }

private:
    void ForgetFormerWearer();
    bool Fail(const std::string& reason) const;

    engine::Handle<Morwen::Animation::SwayBoneInfo> m_SwayBoneInfo;
    std::string m_ParentPath;  ///< Below the model, so it begins with "Bip001".
    engine::Vector3 m_localPos;
    engine::Vector3 m_localEulerAngle;
    engine::Vector3 m_localScale = engine::Vector3::One();
    engine::Handle<engine::Transform> m_bipTrans;
    engine::Handle<engine::Transform> m_bindParent;
};

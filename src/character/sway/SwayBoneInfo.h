#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "character/BoneBinder.h"
#include "character/sway/SwayColliders.h"
#include "engine/base/OrderedMap.h"

namespace Morwen::Animation {

/// Gives the wearer of a piece of equipment the colliders that were recorded for it, and has the swaying bones below
/// bind to them. The piece's `EquipSkeletonInfo` drives it.
class SwayBoneInfo : public BoneBinder {
    BRASK_CLASS(SwayBoneInfo, BoneBinder)

public:
    /// The recorded shape of one collider.
    struct SwayBoneColliderBaseInfo {
        BRASK_RECORD(SwayBoneColliderBaseInfo)

        static SwayBoneColliderBaseInfo Of(const SwayColliderBase& collider);
        SwayColliderBase& AddTo(engine::GameObject& bone) const;

        SwayColliderBase::Direction m_Direction = SwayColliderBase::Direction::Y;
        SwayColliderBase::Bound m_Bound = SwayColliderBase::Bound::Outside;
        engine::Vector3 m_Center;
        float m_Radius = 0;
        float m_Height = 0;
        bool m_JustCollider = false;  ///< A sphere or capsule, not a plane.
    };

    void TryBindBones() override;
    engine::Handle<SwayColliderBase> GetCollider(std::string_view path) const { return mColliderDic.GetOr(path); }
    void ClearColliderBase();
    /// Inactive ones too.
    void EnableSwayBones(bool bEnable);

    void LuaReuse();
    void PoolReset();
    void PoolReuse() {}

    /// The wearer's bones, and the collider for each.
    std::vector<std::string> m_PahtsList;
    std::vector<SwayBoneColliderBaseInfo> m_ColliderBasesList;
    bool m_DisableSwayBoneCollider = false;

protected:
    void OnDestroy() override { ClearColliderBase(); }
    bool IsBound() const override { return m_isInit; }

private:
    bool IsSuccessSetSwayBoneColliderBase();

    std::string m_bip001 = Bip001;
    engine::Handle<engine::Transform> m_transBip001;
    bool m_isInit = false;
    engine::OrderedMap<std::string, engine::Handle<SwayColliderBase>> mColliderDic;
};

}  // namespace Morwen::Animation

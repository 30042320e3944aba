#pragma once

#include <memory>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/culling/CullingGroup.h"
#include "engine/scene/Behaviour.h"
#include "world/streaming/lod/CachedPosition.h"
#include "world/streaming/lod/MWLODGroup.h"

namespace engine {
class ParticleSystem;
}

namespace Halvar::LOD {

enum class eFXLODLevel { LOD0 = 0, LOD1 = 1, LOD2 = 2, None = 3 };

/// The level of detail of a visual effect: three cumulative renderer sets (`LOD2` is the base of every visible level,
/// `LOD1` adds to levels 0 and 1, `LOD0` to level 0 alone). The `FXLODGroupManager` sets its level by distance; the
/// effect quality and the level of the character that owns the effect worsen it. It also caps its particle systems by
/// the effect quality, may wait to register until its culling sphere is first seen, and holds the grab pass while it
/// needs one.
class FXLODGroup : public engine::Behaviour {
    BRASK_CLASS(FXLODGroup, engine::Behaviour)

public:
    FXLODGroup();
    ~FXLODGroup() override;

    // What the manager reads of every group at each update lies together, on as few cache lines as hold it: first
    // what its re-bucketing reads, then what applying the levels does.
    bool OverrideMaxDistance = false;
    float MaxDistance = 0;  ///< Metres, used with `OverrideMaxDistance`.

private:
    friend class FXLODGroupManager;
    int m_bucket = -1;  ///< Of the manager: 0 to 2 by level, 3 for the rest, -1 for none.
    mutable CachedPosition m_position;
    eFXLODLevel _curLODLevel = eFXLODLevel::None;
    eFXLODLevel _maxLODLevel = eFXLODLevel::None;

public:
    std::vector<engine::Handle<engine::Renderer>> _LOD0Renderers;
    std::vector<engine::Handle<engine::Renderer>> _LOD1Renderers;
    std::vector<engine::Handle<engine::Renderer>> _LOD2Renderers;
    bool m_NeedGrabPass = false;
    bool m_AddCullingGroup = false;
    float m_CullingRadius = 0;
    engine::Vector3 m_OffsetCenter;

    void SetEnable();
    void SetDisable();
    void SetOwnerMaxLODLevel(Morwen::LOD::MWLODGroup::eLODLevel level);
    void SetLODLevel(eFXLODLevel level);
    eFXLODLevel GetTargetLODLevel(eFXLODLevel level) const;
    static int GetMaxParticleLimit();
    static bool CheckIfGrabPassNeeded(const std::vector<engine::Handle<engine::Renderer>>& renderers);
    float distance() const;
    /// From a point, for the manager, which reads the camera once a pass.
    float DistanceFrom(const engine::Vector3& point) const;

    bool NeedGrabPass() const { return m_NeedGrabPass; }
    eFXLODLevel CurrentLevel() const { return _curLODLevel; }
    eFXLODLevel OwnerMaxLevel() const { return _maxLODLevel; }
    bool IsInitialed() const { return m_Initialed; }
    bool HoldsGrabPass() const { return _hasEnableGrabPass; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class FXLODGroupManager;

    void SetParticleSystems();
    void SetUpCulling();
    void OnCullingChanged(const engine::CullingGroupEvent& event);
    void InitStatus();
    void Register();
    void PlayParticles(bool play);

    engine::OrderedMap<engine::Handle<engine::ParticleSystem>, int> mParticles;
    engine::Handle<engine::Transform> _cachedTransform;
    bool _hasEnableGrabPass = false;
    std::unique_ptr<engine::CullingGroup> m_CullingGroup;
    bool m_Initialed = false;
    /// Its sphere has not been seen since it was enabled, so its particles wait.
    bool m_isWaitingForSight = false;
};

}  // namespace Halvar::LOD

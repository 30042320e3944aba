#pragma once

#include <algorithm>
#include <cstdint>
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

    /// Written directly only while the group is not registered with the manager, which watches them from then on;
    /// `SetLODRenderers` afterwards.
    std::vector<engine::Handle<engine::Renderer>> _LOD0Renderers;
    std::vector<engine::Handle<engine::Renderer>> _LOD1Renderers;
    std::vector<engine::Handle<engine::Renderer>> _LOD2Renderers;
    bool m_NeedGrabPass = false;
    bool m_AddCullingGroup = false;
    float m_CullingRadius = 0;
    engine::Vector3 m_OffsetCenter;

    /// With it, the group's own `MaxDistance` replaces the manager's view distance.
    bool OverrideMaxDistance() const { return m_overrideMaxDistance; }
    void SetOverrideMaxDistance(bool isOverride);
    /// Metres, used with `OverrideMaxDistance`.
    float MaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float distance);
    /// Replaces the renderers of one level's set (`LOD0` to `LOD2`); they take the group's level at the next update.
    void SetLODRenderers(eFXLODLevel level, std::vector<engine::Handle<engine::Renderer>> renderers);

    void SetEnable();
    void SetDisable();
    void SetOwnerMaxLODLevel(Morwen::LOD::MWLODGroup::eLODLevel level);
    void SetLODLevel(eFXLODLevel level);
    eFXLODLevel GetTargetLODLevel(eFXLODLevel level) const;
    /// The level shown for a requested one under an effect quality and an owner cap (`None` for none).
    static eFXLODLevel TargetLevel(eFXLODLevel level, eFXLODLevel cap, int fxQuality) {
        int target = std::max(2 - fxQuality, static_cast<int>(level));
        if (cap != eFXLODLevel::None) {
            target = std::max(target, static_cast<int>(cap));
        }
        return static_cast<eFXLODLevel>(target);
    }
    static int GetMaxParticleLimit();
    static bool CheckIfGrabPassNeeded(const std::vector<engine::Handle<engine::Renderer>>& renderers);
    float distance() const;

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

    /// Tells the manager when a renderer of the group is switched, by whomever, so that the next update sets it back.
    class RendererWatch final : public engine::EnabledListener {
    public:
        RendererWatch() = default;
        RendererWatch(const RendererWatch&) = delete;
        RendererWatch& operator=(const RendererWatch&) = delete;
        ~RendererWatch() { Stop(); }

        void Watch(engine::Handle<engine::Renderer> renderer, engine::ObjectId group, uint32_t record);
        void Stop();

    private:
        void OnEnabledChanged() override;

        engine::Handle<engine::Renderer> m_renderer;
        engine::ObjectId m_group;
        uint32_t m_record = 0;
    };

    void SetParticleSystems();
    void SetUpCulling();
    void OnCullingChanged(const engine::CullingGroupEvent& event);
    void InitStatus();
    void Register();
    void PlayParticles(bool play);
    /// From registration to removal: the manager's record of the group, and the watch over its renderers.
    void WatchRenderers(uint32_t record);
    void StopWatchingRenderers();

    bool m_overrideMaxDistance = false;
    float m_maxDistance = 0;
    int m_record = -1;  ///< Its record with the manager while registered, else -1.
    mutable CachedPosition m_position;
    eFXLODLevel _curLODLevel = eFXLODLevel::None;
    eFXLODLevel _maxLODLevel = eFXLODLevel::None;
    std::unique_ptr<RendererWatch[]> m_watches;
    engine::OrderedMap<engine::Handle<engine::ParticleSystem>, int> mParticles;
    engine::Handle<engine::Transform> _cachedTransform;
    bool _hasEnableGrabPass = false;
    std::unique_ptr<engine::CullingGroup> m_CullingGroup;
    bool m_Initialed = false;
    /// Its sphere has not been seen since it was enabled, so its particles wait.
    bool m_isWaitingForSight = false;
};

}  // namespace Halvar::LOD

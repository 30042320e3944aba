#pragma once

#include <memory>

#include "engine/graphics/culling/CullingGroup.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
}

/// Plays a particle system while a sphere around where its object stood at start is in the main camera's view, and
/// pauses it otherwise.
class ParticleSystemCullingGroup : public engine::Behaviour {
    BRASK_CLASS(ParticleSystemCullingGroup, engine::Behaviour)

public:
    engine::Handle<engine::ParticleSystem> m_particleSystem;
    engine::Vector3 m_offset;
    float m_radius = 2;

    ParticleSystemCullingGroup();
    ~ParticleSystemCullingGroup() override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStateChanged(const engine::CullingGroupEvent& event);

    std::unique_ptr<engine::CullingGroup> m_cullingGroup;
};

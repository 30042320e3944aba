#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

/// Spawns a copy of a template where each particle of its system enters one of the system's trigger colliders.
class MWParticleCollider : public engine::Behaviour, public engine::IParticleTrigger {
    BRASK_CLASS(MWParticleCollider, engine::Behaviour)

public:
    void OnParticleTrigger() override;

    engine::Handle<engine::GameObject> particle;
};

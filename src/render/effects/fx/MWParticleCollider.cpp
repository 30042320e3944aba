/*
 * Answers the particle system's trigger callback by instantiating the template once for each
 * reported particle.
 */
#include "render/effects/fx/MWParticleCollider.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

using namespace engine;

void MWParticleCollider::OnParticleTrigger() {
    const Handle<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system || !particle) {
        return;
    }
    const Vector3 origin = GetTransform()->Position();
    for (const Particle& entered : system->GetTriggerParticles()) {
        // The particle's position is taken as an offset from this object: (1, 0, 0) with the
        // object at (10, 0, 5) spawns at (11, 0, 5), unrotated.
        Instantiate(particle, entered.position + origin, Quaternion::Identity());
    }
}

void MWParticleCollider::Describe(ClassBuilder<MWParticleCollider>& type) {
    type.Field("particle", &MWParticleCollider::particle, Saved);
}

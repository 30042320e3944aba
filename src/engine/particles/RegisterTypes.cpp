/*
 * Registers the particle settings types, the system and its renderer, and adds
 * ParticleSystem::UpdateAll to the frame loop as the step of the particle phase.
 */
#include "engine/particles/RegisterTypes.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/FrameLoop.h"

void brask::particles::RegisterTypes() {
    using namespace engine;
    Register<ParticleShape, ParticleBurst, ParticleSheet, ParticleTrigger, ParticleCustomData, ParticleSettings,
             ParticleSystem, ParticleSystemRenderer>();
    FrameLoop::AddStep(Phase::Particles, &ParticleSystem::UpdateAll);
}

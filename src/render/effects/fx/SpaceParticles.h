#pragma once

#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class RectTransform;
}

/// Keeps a field of particles around its object that stream past it toward -z, as stars do past a flying ship: a
/// particle that falls out of range is born again on the edge, and those near the edge fade. The particle system on
/// the object must simulate in the world.
class SpaceParticles : public engine::Behaviour {
    BRASK_CLASS(SpaceParticles, engine::Behaviour)

public:
    /// Units a second that every particle moves toward -z besides its own drift.
    static constexpr float kStreamSpeed = 100;

    int maxParticles = 1000;
    float range = 200;
    float distanceSpawn = 0.95f;
    float minParticleSize = 0.5f;
    float maxParticleSize = 1;
    float sizeMultiplier = 1;
    float minParticleDriftSpeed = 0;
    float maxParticleDriftSpeed = 1;
    float driftSpeedMultiplier = 1;
    bool fadeParticles = true;
    float distanceFade = 0.5f;
    float FollowDist = 0;
    engine::Vector3 FollowVec;

protected:
    void Start() override;
    void Update() override;

private:
    void Fill();
    engine::Vector3 DriftVelocity() const;
    float DriftSize() const;

    float _distanceToSpawn = 0;
    float _distanceToFade = 0;
    engine::Handle<engine::ParticleSystem> _cacheParticleSystem;
    engine::Handle<engine::Transform> _cacheTransform;
    std::vector<engine::Particle> _particles;
    int _numParticles = 0;
};

/// Pulls the particles of its particle system toward a UI target, a fixed fraction of the way each frame.
class ParticalMove : public engine::Behaviour {
    BRASK_CLASS(ParticalMove, engine::Behaviour)

public:
    void Play();

    engine::Handle<engine::ParticleSystem> par;
    engine::Handle<engine::RectTransform> target;
    float speed = 0.01f;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Particle> arrPar;
    int arrCount = 0;
};

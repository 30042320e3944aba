/*
 * Moves particles by copying them out of a particle system, changing the copies and handing them
 * back. The first behaviour fills a sphere around its object, then streams, respawns and fades the
 * particles every frame, and fills it again if the system runs empty. The second draws live
 * particles toward a target and restarts a stopped system while that target is active.
 */
#include "render/effects/fx/SpaceParticles.h"

#include "engine/base/Log.h"
#include "engine/canvas/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine;

Vector3 SpaceParticles::DriftVelocity() const {
    // The draws are made one by one because C++ leaves the evaluation order of constructor
    // arguments open; this way x, y and z take the random values in a fixed order.
    const auto drift = [this] { return Random::Range(minParticleDriftSpeed, maxParticleDriftSpeed); };
    const float x = drift();
    const float y = drift();
    const float z = drift();
    return Vector3(x, y, z) * driftSpeedMultiplier;
}

float SpaceParticles::DriftSize() const {
    return Random::Range(minParticleSize, maxParticleSize) * sizeMultiplier;
}

void SpaceParticles::Start() {
    _cacheTransform = GetTransform();
    _cacheParticleSystem = GetComponent<ParticleSystem>();
    // FollowDist replaces whatever z was saved in FollowVec; x and y stay as saved.
    FollowVec.z = FollowDist;
    // Both distances are fractions of the range: the defaults give 200 * 0.95 = 190 for spawning
    // and 200 * 0.5 = 100 for the start of the fade. They are worked out once, so later changes to
    // the fields do not reach them.
    _distanceToSpawn = range * distanceSpawn;
    _distanceToFade = range * distanceFade;
    Fill();
}

void SpaceParticles::Fill() {
    if (!_cacheParticleSystem) {
        Log::Error("not find ParticleSystem");
        return;
    }
    if (maxParticles < 1) {
        return;
    }
    const Vector3 centre = _cacheTransform->Position();
    for (int i = 0; i < maxParticles; ++i) {
        Particle particle;
        // The first fill spreads particles through the sphere's volume, whereas Update puts
        // replacements on its surface.
        particle.position = centre + FollowVec + Random::InsideUnitSphere() * _distanceToSpawn;
        // With no end to its life, a particle is replaced because of its distance and not its age.
        particle.lifetime = std::numeric_limits<float>::infinity();
        particle.velocity = DriftVelocity();
        particle.size = DriftSize();
        particle.color = _cacheParticleSystem->settings.startColor;
        _cacheParticleSystem->Emit(particle);
    }
    _numParticles = _cacheParticleSystem->ParticleCount();
    _particles.assign(static_cast<size_t>(_numParticles), Particle{});
}

void SpaceParticles::Update() {
    if (!_cacheParticleSystem) {
        return;
    }
    _particles.assign(_cacheParticleSystem->Particles().begin(), _cacheParticleSystem->Particles().end());
    if (_particles.empty()) {
        Fill();
        _particles.assign(_cacheParticleSystem->Particles().begin(), _cacheParticleSystem->Particles().end());
    }
    const Vector3 centre = _cacheTransform->Position();
    const float stream = Time::DeltaTime() * kStreamSpeed;
    for (Particle& particle : _particles) {
        float distance = Vector3::Distance(centre, particle.position);
        if (distance > range) {
            // The gap between spawn distance and range, 10 by default, keeps a newborn in range. A
            // FollowVec that pushes it beyond the range makes it respawn on the next frame.
            particle.position = centre + Random::OnUnitSphere() * _distanceToSpawn + FollowVec;
            // Measured again so that the fade below uses the new place, not the one left behind.
            distance = Vector3::Distance(centre, particle.position);
            particle.velocity = DriftVelocity();
            particle.size = DriftSize();
        }
        particle.position.z -= stream;
        if (fadeParticles) {
            // Divides by zero where the fade starts at the spawn distance: what lies beyond it is clear.
            const float alpha =
                distance <= _distanceToFade
                    ? 1
                    : Mathf::Clamp01(1 - (distance - _distanceToFade) / (_distanceToSpawn - _distanceToFade));
            // Alpha is rounded to steps of 1/255. With the defaults, distance 145 gives 1 - 45 /
            // 90 = 0.5, stored as 128 / 255.
            particle.color.a = std::round(alpha * 255) / 255;
        }
    }
    _numParticles = static_cast<int>(_particles.size());
    _cacheParticleSystem->SetParticles(_particles);
}

void ParticalMove::Awake() {
    par = GetComponent<ParticleSystem>();
    // Sized once for the system's limit, so Update can reuse the buffer; it is empty without a
    // particle system.
    arrPar.resize(par ? static_cast<size_t>(std::max(par->settings.maxParticles, 0)) : 0);
}

void ParticalMove::Update() {
    if (target && target->GetGameObject()->ActiveInHierarchy() && par && par->IsPlaying()) {
        const std::span<const Particle> live = par->Particles();
        // Taking the smaller count keeps the copy inside the buffer if the system holds more than
        // it did room for at waking.
        arrCount = static_cast<int>(std::min(live.size(), arrPar.size()));
        std::copy_n(live.begin(), arrCount, arrPar.begin());
        const Vector3 goal = target->Position();
        for (int i = 0; i < arrCount; ++i) {
            // Speed is a fraction per frame, not per second: at 0.01 a particle 100 units away is
            // at 99, then 98.01, so the pull weakens as it nears the goal.
            arrPar[i].position = Vector3::Lerp(arrPar[i].position, goal, speed);
        }
        par->SetParticles(std::span<const Particle>(arrPar.data(), static_cast<size_t>(arrCount)));
    }
    // Tested apart from the block above, which needs a playing system; here a stopped one is
    // started.
    if (target && target->GetGameObject()->ActiveInHierarchy()) {
        Play();
    }
}

void ParticalMove::Play() {
    if (par && par->IsStopped()) {
        par->Play(true);
    }
}

void SpaceParticles::Describe(ClassBuilder<SpaceParticles>& type) {
    using S = SpaceParticles;
    type.Field("maxParticles", &S::maxParticles, Saved)
        .Field("range", &S::range, Saved)
        .Field("distanceSpawn", &S::distanceSpawn, Saved)
        .Field("minParticleSize", &S::minParticleSize, Saved)
        .Field("maxParticleSize", &S::maxParticleSize, Saved)
        .Field("sizeMultiplier", &S::sizeMultiplier, Saved)
        .Field("minParticleDriftSpeed", &S::minParticleDriftSpeed, Saved)
        .Field("maxParticleDriftSpeed", &S::maxParticleDriftSpeed, Saved)
        .Field("driftSpeedMultiplier", &S::driftSpeedMultiplier, Saved)
        .Field("fadeParticles", &S::fadeParticles, Saved)
        .Field("distanceFade", &S::distanceFade, Saved)
        .Field("FollowDist", &S::FollowDist, Saved)
        .Field("FollowVec", &S::FollowVec, Saved);
}

void ParticalMove::Describe(ClassBuilder<ParticalMove>& type) {
    type.Field("par", &ParticalMove::par, Saved)
        .Field("target", &ParticalMove::target, Saved)
        .Field("speed", &ParticalMove::speed, Saved);
}

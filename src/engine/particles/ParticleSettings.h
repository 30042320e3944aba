#pragma once

#include <optional>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Random.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

/// Where particles begin and which way they fly, in the system's own space.
struct ParticleShape {
    BRASK_RECORD(ParticleShape)

    enum class Kind {
        Cone,  ///< From a disc round the z axis, spreading by `angle`.
        Sphere,
        Hemisphere,  ///< The half towards z.
        Circle,      ///< In the x-y plane, outwards.
        Box,         ///< Along z.
    };

    struct Sample {
        Vector3 position;
        Vector3 direction;
    };

    Kind kind = Kind::Cone;
    float radius = 1;
    float angle = 25;
    Vector3 boxSize = Vector3::One();
    Vector3 scale = Vector3::One();  ///< Stretches the places drawn, not their directions.

    Sample Draw(RandomGenerator& random) const;

private:
    Sample DrawUnscaled(RandomGenerator& random) const;
};

struct ParticleBurst {
    BRASK_RECORD(ParticleBurst)

    float time = 0;  ///< Into each cycle.
    int count = 30;
};

class Component;

/// Two streams of values that every particle carries from its birth, for shaders that read them through the
/// renderer's vertex streams. Each stream is a vector of up to 4 components; a particle takes the constants as they
/// are when it is emitted.
struct ParticleCustomData {
    BRASK_RECORD(ParticleCustomData)

    bool enabled = false;
    int vectorComponentCount1 = 4;
    int vectorComponentCount2 = 4;
    Vector4 constant1;
    Vector4 constant2;
};

/// Notices particles that enter its colliders. The components beside the system that implement
/// `IParticleTrigger` hear of them after the system's step.
struct ParticleTrigger {
    BRASK_RECORD(ParticleTrigger)

    bool enabled = false;
    /// Trigger volumes: colliders, tested through the hook that the physics sets.
    std::vector<Handle<Component>> colliders;
};

/// Plays the tiles of a texture over a particle's life, row by row from the top left.
struct ParticleSheet {
    BRASK_RECORD(ParticleSheet)

    int columns = 1;
    int rows = 1;
    float cycles = 1;

    /// The tile's lower left and upper right corner.
    Vector4 UvAt(float lifeFraction) const;
};

/// What a particle system emits. Each particle draws a value from between the two numbers of each `start` range.
struct ParticleSettings {
    BRASK_RECORD(ParticleSettings)

    float duration = 5;  ///< Of one cycle of emission.
    bool loop = true;
    float startDelay = 0;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    /// Particles stay behind when the system moves.
    bool worldSpace = false;
    float simulationSpeed = 1;
    int maxParticles = 1000;
    /// With 0, each play differs.
    uint32_t seed = 0;

    /// The emission switch: off, neither the rate nor the bursts make particles, while the cycle's time goes on.
    bool emissionEnabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    Vector2 startLifetime = {5, 5};
    Vector2 startSpeed = {5, 5};
    Vector2 startSize = {1, 1};
    Vector2 startRotation;  ///< Degrees.
    Color startColor = Color::White();
    /// In multiples of the earth's.
    float gravityModifier = 0;

    /// Factors over a particle's life from 0 to 1. An empty curve is 1.
    AnimationCurve speedOverLifetime;
    AnimationCurve sizeOverLifetime;
    std::optional<Gradient> colorOverLifetime;
    ParticleSheet sheet;
    ParticleTrigger trigger;
    ParticleCustomData customData;
};

}  // namespace engine

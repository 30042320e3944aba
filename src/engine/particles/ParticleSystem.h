#pragma once

#include <span>
#include <vector>

#include "engine/particles/ParticleSettings.h"
#include "engine/scene/Component.h"

namespace engine {

struct Particle {
    Vector3 position;  ///< In the world or in the system's space, as its settings say.
    Vector3 velocity;
    float age = 0;
    float lifetime = 0;
    float size = 0;
    float rotation = 0;
    /// What the colour over its lifetime multiplies; the settings' start colour unless it was emitted with another.
    Color color = Color::White();
    /// It lay inside a trigger collider at the last step.
    bool insideTrigger = false;
    /// The custom-data constants when it was emitted; zero while that module is off.
    Vector4 customData1;
    Vector4 customData2;

    /// 0 for all of an infinite lifetime.
    float LifeFraction() const { return age / lifetime; }
};

/// For a component beside a particle system whose trigger module is on: particles have entered its colliders, and
/// the system's `GetTriggerParticles` holds them until its next step.
class IParticleTrigger {
public:
    virtual void OnParticleTrigger() = 0;

protected:
    ~IParticleTrigger() = default;
};

/// Emits and moves particles, which the `ParticleSystemRenderer` beside it draws. Deactivating it clears them.
/// `withChildren` extends a call to the systems on active descendants.
class ParticleSystem : public Component {
    BRASK_CLASS(ParticleSystem, Component)

public:
    ParticleSettings settings;

    /// Goes on after a pause; otherwise emission begins anew.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Ends the emission. The particles live out their lives unless `clear` is given.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    /// Runs it for this long at once, and leaves it paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    void Emit(int count);
    /// One particle with these values, in the system's simulation space, when there is room. An infinite lifetime
    /// keeps it until it is written away.
    void Emit(const Particle& particle);
    /// Replaces the particles by these, as many as the system may hold; those whose age has reached their lifetime go.
    void SetParticles(std::span<const Particle> particles);

    bool IsPlaying() const { return !m_isPaused && !IsStopped(); }
    bool IsPaused() const { return m_isPaused; }
    bool IsEmitting() const { return m_isEmitting; }
    /// It neither emits nor has particles.
    bool IsStopped() const { return !m_isEmitting && m_particles.empty(); }
    bool HasLife(bool withChildren = true) const;
    /// Into the present cycle.
    float CycleTime() const { return Mathf::Max(m_time, 0); }
    /// Moves the emission to that time of its cycle, without making or moving particles.
    void SetTime(float seconds);

    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    /// The oldest first.
    std::span<const Particle> Particles() const { return m_particles; }
    /// Those that entered a trigger collider in the last step, as they were then.
    std::span<const Particle> GetTriggerParticles() const { return m_entered; }
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    /// For the frame loop.
    static void UpdateAll();

    /// Whether a world point lies inside a trigger collider; the physics sets it.
    static inline bool (*s_colliderContains)(const Component& collider, const Vector3& point) = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Function>
    void ForEach(bool withChildren, Function function);

    void Restart();
    void Advance(float seconds);
    void Step(float seconds);
    void Move(Particle& particle, float seconds, const Vector3& gravity) const;
    /// Emits for a span that stays inside one cycle. `later` is how much of the step follows it.
    void EmitFor(float seconds, float later);
    void Spawn(float age);
    bool HasRoom() const;
    Vector3 Gravity() const;
    void NotifyRenderer() const;
    void FindTriggerEntries();
    void NotifyTrigger();

    std::vector<Particle> m_particles;
    std::vector<Particle> m_entered;
    RandomGenerator m_random;
    float m_time = 0;  ///< Negative during the start delay.
    float m_owed = 0;  ///< The part of a particle that the rate has built up.
    bool m_isEmitting = false;
    bool m_isPaused = false;
};

}  // namespace engine

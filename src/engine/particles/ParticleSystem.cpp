/*
 * Runs particle systems: UpdateAll visits the enabled ones from the frame loop, and Advance cuts
 * the elapsed time into short steps that first move, age and remove the existing particles and
 * then emit new ones. What a system is doing follows from m_isEmitting, m_isPaused and whether
 * m_particles is empty. The emission clock m_time climbs from the negative start delay to the end
 * of a cycle, while m_owed carries fractions of a particle between steps. After a change to the
 * particles the renderer beside the system is told, so that its bounds are measured again.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/OrderedSet.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr Vector3 kEarthGravity(0, -9.81f, 0);
constexpr float kLongestStep = 1.0f / 30;
// At the longest step this covers 20 seconds. Beyond that the steps grow instead of multiplying:
// 3600 seconds run as 600 steps of 6.
constexpr int kMostSteps = 600;
// Keeps the emission loop in Step moving: with a cycle of zero length its spans would be empty and
// the time left would never shrink.
constexpr float kShortestCycle = 0.05f;
constexpr float kLongestAdvance = 3600;
constexpr int kMostParticles = 100'000;

OrderedSet<Handle<ParticleSystem>> s_enabled;

float FactorAt(const AnimationCurve& curve, const Particle& particle) {
    return curve.IsEmpty() ? 1 : curve.Evaluate(particle.LifeFraction());
}

}  // namespace

// Applies the function to this system alone or to those found by GetComponentsInChildren, and
// tells each renderer afterwards, when the particles may have changed.
template <class Function>
void ParticleSystem::ForEach(bool withChildren, Function function) {
    for (ParticleSystem* system :
         withChildren ? GetComponentsInChildren<ParticleSystem>() : std::vector{Handle(this)}) {
        function(*system);
        system->NotifyRenderer();
    }
}

void ParticleSystem::OnEnable() {
    s_enabled.insert(this);
    // Without children, because each system decides by its own setting when it is enabled itself.
    if (settings.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    s_enabled.erase(this);
    Stop(false, true);
}

// Sets the emission back to its start but leaves living particles alone; Simulate clears them
// first. A seed other than 0 repeats the same random sequence after each restart.
void ParticleSystem::Restart() {
    m_random = RandomGenerator(settings.seed != 0 ? settings.seed : Random::Shared().NextBits());
    m_time = -Mathf::Max(settings.startDelay, 0);
    m_owed = 0;
    m_isEmitting = true;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        // The pause flag is cleared in every case. A paused system that still has particles goes
        // on even if its emission had ended; one with neither emission nor particles restarts. A
        // system that is already emitting is not set back.
        const bool resumes = std::exchange(system.m_isPaused, false) && !system.IsStopped();
        if (!resumes && !system.m_isEmitting) {
            system.Restart();
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.m_isPaused = true; });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [](ParticleSystem& system) { system.m_isEmitting = system.m_isPaused = false; });
    if (clear) {
        Clear(withChildren);
    }
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.m_particles.clear(); });
}

// The seconds are still scaled by simulationSpeed in Advance. Without a restart, a system that is
// not emitting only ages and moves what it has. The pause at the end keeps UpdateAll from carrying
// on.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [=](ParticleSystem& system) {
        if (restart) {
            system.m_particles.clear();
            system.Restart();
        }
        system.Advance(seconds);
        system.m_isPaused = true;
    });
}

void ParticleSystem::Emit(int count) {
    // The count is capped as well as the room, since Spawn may add nothing when the lifetime drawn
    // is not above zero, and then the room never runs out.
    for (int made = 0; made < std::min(count, kMostParticles) && HasRoom(); ++made) {
        Spawn(0);
    }
    NotifyRenderer();
}

void ParticleSystem::Emit(const Particle& particle) {
    // Written as a negated comparison so that a NaN age or lifetime is refused too.
    if (!HasRoom() || !(particle.age < particle.lifetime)) {
        return;
    }
    m_particles.push_back(particle);
    NotifyRenderer();
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    // A negative maximum becomes 0 before the cast, which would otherwise turn it into a huge
    // size.
    const size_t room = static_cast<size_t>(std::clamp(settings.maxParticles, 0, kMostParticles));
    m_particles.assign(particles.begin(),
                       particles.begin() + static_cast<std::ptrdiff_t>(std::min(room, particles.size())));
    // Expired particles go after the cut: with a maximum of 2 and three given, the first of them
    // expired, one remains.
    std::erase_if(m_particles, [](const Particle& particle) { return !(particle.age < particle.lifetime); });
    NotifyRenderer();
}

// A paused system with particles or emission still counts as alive.
bool ParticleSystem::HasLife(bool withChildren) const {
    const auto lives = [](const ParticleSystem* system) { return !system->IsStopped(); };
    return withChildren ? std::ranges::any_of(GetComponentsInChildren<ParticleSystem>(), lives) : lives(this);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * FactorAt(settings.sizeOverLifetime, particle);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const std::optional<Gradient>& overLife = settings.colorOverLifetime;
    return overLife ? particle.color * overLife->Evaluate(particle.LifeFraction()) : particle.color;
}

void ParticleSystem::UpdateAll() {
    for (ParticleSystem* system : s_enabled) {
        if (system->IsPlaying()) {
            // Emptied once before all the steps of this frame, so that the entries of each step
            // add up and the listeners hear of them once, after Advance.
            system->m_entered.clear();
            system->Advance(system->settings.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
            system->NotifyRenderer();
            system->NotifyTrigger();
        }
    }
}

void ParticleSystem::Advance(float seconds) {
    const float total = std::min(seconds * settings.simulationSpeed, kLongestAdvance);
    // A total of 0.05 s is 1.5 longest steps, so it runs as two of 0.025 s. A zero, negative or
    // NaN total gives no steps.
    const int steps = total > 0 ? std::clamp(Mathf::CeilToInt(total / kLongestStep), 1, kMostSteps) : 0;
    for (int step = 0; step < steps; ++step) {
        Step(total / static_cast<float>(steps));
    }
}

// The order matters: Spawn moves a new particle by its own age, so emitting before the loop over
// m_particles would move it twice. Newborns are therefore first tested against the trigger
// colliders in the next step.
void ParticleSystem::Step(float seconds) {
    const Vector3 gravity = Gravity();
    for (Particle& particle : m_particles) {
        Move(particle, seconds, gravity);
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    FindTriggerEntries();

    const float cycle = settings.duration > kShortestCycle ? settings.duration : kShortestCycle;
    while (m_isEmitting && seconds > 0) {
        // Stops at the cycle's end. With a cycle of 1, m_time at 0.98 and 0.05 s to go, the first
        // span is 0.02 and the next cycle gets 0.03. If SetTime went past the end, the span is 0
        // and the cycle turns over at once.
        const float span = std::clamp(cycle - m_time, 0.0f, seconds);
        seconds -= span;
        EmitFor(span, seconds);
        // Time left over means the end was reached, even if rounding left m_time just short of it.
        if (seconds > 0 || m_time >= cycle) {
            m_time = 0;
            m_isEmitting = settings.loop;
        }
    }
}

// Reports the change from outside to inside, over all colliders together: passing between two that
// overlap is no new entry. The copy is taken before the flag is updated.
void ParticleSystem::FindTriggerEntries() {
    if (!settings.trigger.enabled || !s_colliderContains) {
        return;
    }
    const Transform& transform = *GetTransform();
    for (Particle& particle : m_particles) {
        const Vector3 point = settings.worldSpace ? particle.position : transform.TransformPoint(particle.position);
        bool inside = false;
        for (const Handle<Component>& collider : settings.trigger.colliders) {
            if (collider && s_colliderContains(*collider, point)) {
                inside = true;
                break;
            }
        }
        if (inside && !particle.insideTrigger) {
            m_entered.push_back(particle);
        }
        particle.insideTrigger = inside;
    }
}

void ParticleSystem::NotifyTrigger() {
    if (m_entered.empty()) {
        return;
    }
    for (IParticleTrigger* listener : GetGameObject()->GetComponents<IParticleTrigger>()) {
        Guarded("OnParticleTrigger", [listener] { listener->OnParticleTrigger(); });
    }
}

// Uses the mean of the old and new velocity, which is exact under constant gravity: from rest at
// -9.81, one second moves it by -4.905. The speed curve scales the distance only, not the stored
// velocity.
void ParticleSystem::Move(Particle& particle, float seconds, const Vector3& gravity) const {
    const Vector3 meanVelocity = particle.velocity + gravity * (seconds / 2);
    particle.position += meanVelocity * (seconds * FactorAt(settings.speedOverLifetime, particle));
    particle.velocity += gravity * seconds;
    particle.age += seconds;
}

void ParticleSystem::EmitFor(float seconds, float later) {
    // The clock advances even while emission is switched off.
    const float from = std::exchange(m_time, m_time + seconds);
    if (!settings.emissionEnabled) {
        return;
    }
    for (const ParticleBurst& burst : settings.bursts) {
        // The start is included and the end is not, so a burst on the border of two spans fires
        // once, in the later one.
        const int count = burst.time >= from && burst.time < m_time ? std::min(burst.count, kMostParticles) : 0;
        for (int made = 0; made < count && HasRoom(); ++made) {
            Spawn(m_time - burst.time + later);
        }
    }
    if (m_time > 0 && settings.rateOverTime > 0) {
        // Only time past the start delay counts: going from -0.01 to 0.02 earns 0.02 s of
        // emission. The cap bounds the loop below.
        m_owed = std::min<float>(m_owed + settings.rateOverTime * std::min(seconds, m_time), kMostParticles);
        while (m_owed >= 1) {
            // What remains owed, divided by the rate, tells how long ago this one was due. At 100
            // a second, 2.5 owed gives ages 0.015 and 0.005 and leaves 0.5. A full system uses up
            // the debt without making particles.
            m_owed -= 1;
            // Born between frames, so that a stream stays even at any frame rate.
            Spawn(m_owed / settings.rateOverTime + later);
        }
    }
}

// A negative or non-finite time becomes 0, which also ends a start delay.
void ParticleSystem::SetTime(float seconds) {
    m_time = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
    m_owed = 0;
}

bool ParticleSystem::HasRoom() const {
    return ParticleCount() < std::min(settings.maxParticles, kMostParticles);
}

void ParticleSystem::Spawn(float age) {
    const auto draw = [this](Vector2 range) { return m_random.Range(range.x, range.y); };
    const float lifetime = draw(settings.startLifetime);
    // A particle that would already have died within the step is not made.
    if (!HasRoom() || !(age < lifetime)) {
        return;
    }
    const auto [position, direction] = settings.shape.Draw(m_random);
    // The braces evaluate from left to right, so the draws keep a fixed order. Changing it would
    // alter the effect that a given seed produces.
    Particle particle = {position,
                         direction * draw(settings.startSpeed),
                         0,
                         lifetime,
                         draw(settings.startSize),
                         draw(settings.startRotation),
                         settings.startColor};
    if (settings.customData.enabled) {
        particle.customData1 = settings.customData.constant1;
        particle.customData2 = settings.customData.constant2;
    }
    // Converted once, at birth; afterwards a moving object no longer carries the particle along.
    if (settings.worldSpace) {
        particle.position = GetTransform()->TransformPoint(particle.position);
        particle.velocity = GetTransform()->TransformVector(particle.velocity);
    }
    Move(particle, age, Gravity());
    m_particles.push_back(particle);
}

// Particles kept in the system's own space need the world's downward pull turned into that space.
Vector3 ParticleSystem::Gravity() const {
    const Vector3 gravity = kEarthGravity * settings.gravityModifier;
    return settings.worldSpace || settings.gravityModifier == 0 ? gravity
                                                                : GetTransform()->InverseTransformDirection(gravity);
}

void ParticleSystem::NotifyRenderer() const {
    if (ParticleSystemRenderer* renderer = GetComponent<ParticleSystemRenderer>()) {
        renderer->OnParticlesChanged();
    }
}

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& type) {
    using P = ParticleSystem;
    // These defaults repeat the ones in the class declaration and must change with them.
    type.Method("Play", &P::Play, Scripted).Defaults({true});
    type.Method("Pause", &P::Pause, Scripted).Defaults({true});
    type.Method("Stop", &P::Stop, Scripted).Defaults({true, false});
    type.Method("Clear", &P::Clear, Scripted).Defaults({true});
    type.Method("Simulate", &P::Simulate, Scripted).Defaults({true, true});
    type.Method("HasLife", &P::HasLife, Scripted).Defaults({true});
    type.Requires<ParticleSystemRenderer>()
        .Field("settings", &P::settings, Saved | Scripted)
        .Method("Emit", static_cast<void (P::*)(int)>(&P::Emit), Scripted)
        .Property("isPlaying", &P::IsPlaying, Scripted)
        .Property("isPaused", &P::IsPaused, Scripted)
        .Property("isEmitting", &P::IsEmitting, Scripted)
        .Property("isStopped", &P::IsStopped, Scripted)
        .Property("time", &P::CycleTime, &P::SetTime, Scripted)
        .Property("particleCount", &P::ParticleCount, Scripted);
}

}  // namespace engine

/*
 * Pauses the particle system at start and hands control to a culling group, whose events then play
 * or pause it. The update only keeps that group supplied with a camera.
 */
#include "world/streaming/culling/ParticleSystemCullingGroup.h"

#include "core/Debugger.h"
#include "engine/graphics/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

using namespace engine;

ParticleSystemCullingGroup::ParticleSystemCullingGroup() = default;
ParticleSystemCullingGroup::~ParticleSystemCullingGroup() = default;

void ParticleSystemCullingGroup::Start() {
    if (!m_particleSystem) {
        Debugger::LogWarning("m_particleSystem == null");
        return;
    }
    // Paused before the group exists, so that it plays only once an event reports the sphere
    // visible.
    m_particleSystem->Pause();
    m_cullingGroup = std::make_unique<CullingGroup>();
    m_cullingGroup->SetBoundingSpheres({{GetTransform()->Position() + m_offset, m_radius}});
    m_cullingGroup->SetTargetCamera(Camera::Main());
    m_cullingGroup->onStateChanged = Bind(this, &ParticleSystemCullingGroup::OnStateChanged);
}

void ParticleSystemCullingGroup::Update() {
    // When the target camera is missing or gone, the current main camera takes its place; a living
    // target is kept even if the main camera changes.
    if (m_cullingGroup && !m_cullingGroup->TargetCamera()) {
        m_cullingGroup->SetTargetCamera(Camera::Main());
    }
}

void ParticleSystemCullingGroup::OnStateChanged(const CullingGroupEvent& event) {
    // The particle system may be destroyed before this object, while events still arrive.
    if (!m_particleSystem) {
        return;
    }
    if (event.isVisible) {
        m_particleSystem->Play(true);
    } else {
        m_particleSystem->Pause();
    }
}

void ParticleSystemCullingGroup::OnDestroy() {
    m_cullingGroup.reset();
}

void ParticleSystemCullingGroup::Describe(ClassBuilder<ParticleSystemCullingGroup>& type) {
    type.Field("m_particleSystem", &ParticleSystemCullingGroup::m_particleSystem, Saved)
        .Field("m_offset", &ParticleSystemCullingGroup::m_offset, Saved)
        .Field("m_radius", &ParticleSystemCullingGroup::m_radius, Saved);
}

/*
 * Switches a character between animation and physics through the enabled state of this behaviour.
 * Start gathers the parts, OnEnable leads to Throw and OnDisable to Restore. Throw records what it
 * changes and sets m_isCache, which tells Restore that there is something to put back.
 */
#include "skill/plugins/present/RagdollEffect.h"

#include "engine/animation/Animator.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

void RagdollEffect::Start() {
    m_colliders = GetComponentsInParent<Collider>();
    // Sized to match m_colliders, since Throw and Restore address both lists with one index.
    m_cacheCollidersValue.assign(m_colliders.size(), false);
    m_animator = GetComponentInChildren<Animator>();
    m_rigidbodies = GetComponentsInChildren<Rigidbody>();
    m_characterJoints = GetComponentsInChildren<CharacterJoint>();
    m_skin = GetComponentInChildren<SkinnedMeshRenderer>();
    // Disabling runs Restore with nothing recorded, which still makes the bodies kinematic and so
    // sets up the resting state.
    SetEnabled(false);
}

void RagdollEffect::OnEnable() {
    Throw();
}

void RagdollEffect::OnDisable() {
    Restore();
}

void RagdollEffect::Throw() {
    // Also covers being enabled before Start has run, when no parts are known yet.
    if (!m_animator) {
        return;
    }
    // Every throw remembers where the root bone stood, whether or not the template names the body to kick.
    const Handle<Transform> rootBone = m_skin ? m_skin->RootBone() : Handle<Transform>();
    if (rootBone) {
        m_cacheBonePosValue = rootBone->LocalPosition();
        // A body found this way is kept in the field and used by later throws too.
        if (!rigidBody) {
            rigidBody = rootBone->GetComponent<Rigidbody>();
        }
    }
    if (!rigidBody) {
        return;
    }
    m_isCache = true;
    for (size_t index = 0; index < m_colliders.size(); ++index) {
        if (const Handle<Collider> collider = m_colliders[index]) {
            // The former state is recorded, so a collider that was already off stays off after
            // Restore.
            m_cacheCollidersValue[index] = collider->IsEnabled();
            collider->SetEnabled(false);
        }
    }
    // The animator has to stop, or it would go on posing the bones that physics is to move.
    m_animator->SetEnabled(false);
    for (const Handle<Rigidbody> body : m_rigidbodies) {
        if (body) {
            body->SetKinematic(false);
        }
    }
    const Vector3 position = GetTransform()->Position();
    Vector3 direction = GetTransform()->Forward();
    // A zero startV3 means "not set", so the world origin can't serve as a start; next comes
    // startPoint, then the forward direction. From (1, 0, 0) to a character at (3, 0, 0) the push
    // goes along (1, 0, 0).
    if (startV3 != Vector3::Zero()) {
        direction = (position - startV3).Normalized();
    } else if (startPoint) {
        direction = (position - startPoint->Position()).Normalized();
    }
    rigidBody->AddForce(direction * power, ForceMode::VelocityChange);
    if (upPower > 0) {
        // rate scales just the upward push: upPower 4 with rate 0.5 adds a speed of 2.
        rigidBody->AddForce(GetTransform()->Up() * upPower * rate, ForceMode::VelocityChange);
    }
}

void RagdollEffect::Restore() {
    // Clearing the flag while reading it means that one throw is undone once; the steps after this
    // block run on each call.
    if (std::exchange(m_isCache, false)) {
        for (size_t index = 0; index < m_colliders.size(); ++index) {
            if (const Handle<Collider> collider = m_colliders[index]) {
                collider->SetEnabled(m_cacheCollidersValue[index]);
            }
        }
        if (m_animator) {
            m_animator->SetEnabled(true);
        }
        if (m_skin && m_skin->RootBone()) {
            m_skin->RootBone()->SetLocalPosition(m_cacheBonePosValue);
        }
    }
    for (const Handle<Rigidbody> body : m_rigidbodies) {
        if (body) {
            body->SetKinematic(true);
        }
    }
    for (const Handle<CharacterJoint> joint : m_characterJoints) {
        if (joint) {
            joint->SetEnableProjection(true);
        }
    }
}

// Logs the velocity of the bodies each frame when m_needCheck is set; it has no effect on the
// throw.
void RagdollEffect::Update() {
    if (!m_needCheck) {
        return;
    }
    for (const Handle<Rigidbody> body : m_rigidbodies) {
        if (body) {
            const Vector3 velocity = body->Velocity();
            Log::Info(Format("{0} velocity ({1}, {2}, {3})", body->Name(), velocity.x, velocity.y, velocity.z));
        }
    }
}

void RagdollEffect::Describe(ClassBuilder<RagdollEffect>& type) {
    type.Field("rigidBody", &RagdollEffect::rigidBody, Saved | Scripted)
        .Field("startPoint", &RagdollEffect::startPoint, Saved | Scripted)
        .Field("power", &RagdollEffect::power, Saved | Scripted)
        .Field("upPower", &RagdollEffect::upPower, Saved | Scripted)
        .Field("rate", &RagdollEffect::rate, Saved | Scripted)
        .Field("startV3", &RagdollEffect::startV3, Saved | Scripted)
        .Field("m_needCheck", &RagdollEffect::m_needCheck, Saved | Scripted);
}

#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class CharacterJoint;
class Collider;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine

/// Throws a character as a ragdoll while it is enabled, and stands it up again when disabled. Thrown, the state
/// machine stops, the bodies of the skeleton turn dynamic, the colliders of the character and of its parents go off,
/// and the body of `rigidBody` (else the skin's root bone) is kicked away from `startV3` or `startPoint`. Put back,
/// the colliders and the state machine come back, the root bone returns to where it stood, and the bodies turn
/// kinematic. It disables itself once it has found its parts, on its first frame.
class RagdollEffect : public engine::Behaviour {
    BRASK_CLASS(RagdollEffect, engine::Behaviour)

public:
    engine::Handle<engine::Rigidbody> rigidBody;
    engine::Handle<engine::Transform> startPoint;
    float power = 1;
    float upPower = 0;
    float rate = 0.5f;
    engine::Vector3 startV3;
    bool m_needCheck = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Throw();
    void Restore();

    std::vector<engine::Handle<engine::Collider>> m_colliders;
    engine::Handle<engine::Animator> m_animator;
    bool m_isCache = false;
    engine::Handle<engine::SkinnedMeshRenderer> m_skin;
    std::vector<bool> m_cacheCollidersValue;
    engine::Vector3 m_cacheBonePosValue;
    std::vector<engine::Handle<engine::Rigidbody>> m_rigidbodies;
    std::vector<engine::Handle<engine::CharacterJoint>> m_characterJoints;
};

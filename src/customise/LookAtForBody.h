#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

/// Turns the neck of the face editor's outfit model towards a target through an aiming object, after animation, and
/// eases it back to rest while the character faces away from world +z. Works only while the editor's line-of-sight
/// lock is on, and only after `Init` has found everything. Main thread only.
class LookAtForBody : public engine::Behaviour {
    BRASK_CLASS(LookAtForBody, engine::Behaviour)

public:
    void Init();
    engine::Quaternion GetCurrentRotation() const;
    /// Takes over the neck of the outfit shown before, so that it does not jump.
    void SetRotationWhenChangeCloth(const engine::Quaternion& rotation);
    void Finish();

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Transform> target;
    float speed = 1;
    engine::Handle<engine::Transform> headBoneForBody;
    engine::Handle<engine::Transform> neckBoneForBody;
    engine::Handle<engine::Transform> lookAtCtrl;
    engine::Handle<engine::Transform> lookAtForward;

protected:
    void LateUpdate() override;

private:
    engine::Vector3 _forward = engine::Vector3::Forward();
    engine::Quaternion _originHeadQuaternion;
    engine::Quaternion _originNeckQuaternion;
    engine::Quaternion _lastNeckQuaternion;
    engine::Vector3 _neckWorldRotation;
    bool _success = false;
};

}  // namespace CharacterCustomize

#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

/// Turns neck, head and both eyes of the face editor's head model towards a target through two aiming objects, after
/// animation, and eases them back to rest while the character faces away from world +z. Works only while the editor's
/// line-of-sight lock is on, and only after `Init` has found everything. Main thread only.
class LookAtForHead : public engine::Behaviour {
    BRASK_CLASS(LookAtForHead, engine::Behaviour)

public:
    void Init();
    void setTarget(engine::Handle<engine::Transform> aim) { target = aim; }
    void Finish();

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Transform> target;
    float speed = 1;
    engine::Handle<engine::Transform> headBoneForHead;
    engine::Handle<engine::Transform> neckBoneForHead;
    engine::Handle<engine::Transform> rightEye;
    engine::Handle<engine::Transform> leftEye;
    engine::Handle<engine::Transform> lookAtCtrl;
    engine::Handle<engine::Transform> eyeLookAtCtrl;
    engine::Handle<engine::Transform> lookAtForward;

protected:
    void LateUpdate() override;

private:
    void EaseBack(float dt);
    void Aim(float dt);
    void Record();

    engine::Vector3 _forward = engine::Vector3::Forward();
    engine::Quaternion _originHeadQuaternion;
    engine::Quaternion _originNeckQuaternion;
    engine::Quaternion _originLeftEyeQuaternion;
    engine::Quaternion _originRightEyeQuaternion;
    engine::Quaternion _lastNeckQuaternion;
    engine::Quaternion _lastHeadQuaternion;
    engine::Quaternion _lastRightEyeRotation;
    engine::Quaternion _lastLeftEyeRotation;
    engine::Vector3 _headWorldRotation;
    engine::Vector3 _neckWorldRotation;
    bool _success = false;
};

}  // namespace CharacterCustomize

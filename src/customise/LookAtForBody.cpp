/*
 * Turns the neck bone part of the way that the `lookAtCtrl` object turns to face the target.
 * `Init` has to run first, with the neck in its rest pose, because it stores that pose as the base
 * for aiming and for easing back. Each `LateUpdate` puts back the neck rotation of the frame
 * before, moves it on from there and stores the result in `_lastNeckQuaternion`.
 */
#include "customise/LookAtForBody.h"

#include "character/LateOrder.h"
#include "customise/editor/ViewDirection.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// The share of the aiming object's turn that the neck takes.
constexpr float kNeckShare = 0.3f;
constexpr float kNeckEase = 0.7f;

// Euler degrees about y read as the shorter way round: 350 is -10.
float Signed(float degrees) {
    // Without this, a share of 0.3 would make 105 degrees out of 350 instead of -3. Exactly 180
    // stays 180.
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

void LookAtForBody::Init() {
    if (!target || !headBoneForBody || !neckBoneForBody || !lookAtForward) {
        _success = false;
        return;
    }
    _lastNeckQuaternion = neckBoneForBody->Rotation();
    _success = true;
    _forward = Vector3::Forward();
    _neckWorldRotation = neckBoneForBody->EulerAngles();
    _originHeadQuaternion = headBoneForBody->LocalRotation();
    _originNeckQuaternion = neckBoneForBody->LocalRotation();
}

Quaternion LookAtForBody::GetCurrentRotation() const {
    return neckBoneForBody ? neckBoneForBody->Rotation() : Quaternion::Identity();
}

// Sets the stored rotation too, since `LateUpdate` begins by writing that one to the bone. Belongs
// after `Init`, which would otherwise take the carried turn for the rest pose.
void LookAtForBody::SetRotationWhenChangeCloth(const Quaternion& rotation) {
    if (neckBoneForBody) {
        neckBoneForBody->SetRotation(rotation);
    }
    _lastNeckQuaternion = rotation;
}

void LookAtForBody::Finish() {
    if (animator) {
        animator->SetLayerWeight(1, 1);
    }
}

void LookAtForBody::LateUpdate() {
    if (!_success || !ViewDirection::enableViewDir || !lookAtCtrl || !neckBoneForBody || !headBoneForBody) {
        return;
    }
    const float dt = Time::DeltaTime();
    // Undoes what animation wrote to the neck this frame; otherwise each blend would start again
    // from the animated pose.
    neckBoneForBody->SetRotation(_lastNeckQuaternion);
    const Handle<Transform> root = lookAtCtrl->Root();
    // Negative once the root is turned more than 90 degrees from world +z.
    if (Vector3::Dot(root->Forward(), _forward) < 0) {
        if (lookAtForward) {
            lookAtCtrl->LookAt(lookAtForward->Position());
        }
        headBoneForBody->SetLocalRotation(
            Quaternion::Lerp(headBoneForBody->LocalRotation(), _originHeadQuaternion, speed * dt));
        neckBoneForBody->SetLocalRotation(
            Quaternion::Lerp(neckBoneForBody->LocalRotation(), _originNeckQuaternion, speed * dt));
    } else {
        if (target) {
            lookAtCtrl->LookAt(target->Position());
        }
        const float yaw = root->EulerAngles().y;
        const Vector3 e = lookAtCtrl->LocalEulerAngles();
        // The aiming object's pitch goes, negated, to the bone's z angle and its roll to x. With a
        // yaw of 10 and `e` at (5, 350, 0), the sum before the rest angles is (0, 7, -5).
        const Vector3 aim = Vector3(e.z, yaw + kNeckShare * Signed(e.y), -e.x) + _neckWorldRotation;
        neckBoneForBody->SetRotation(Quaternion::Lerp(neckBoneForBody->Rotation(), Quaternion::Euler(aim), kNeckEase));
    }
    _lastNeckQuaternion = neckBoneForBody->Rotation();
}

void LookAtForBody::Describe(ClassBuilder<LookAtForBody>& type) {
    type.ExecutionOrder(LateOrder::kLookAt)
        .Field("animator", &LookAtForBody::animator, Saved)
        .Field("target", &LookAtForBody::target, Saved)
        .Field("speed", &LookAtForBody::speed, Saved)
        .Field("headBoneForBody", &LookAtForBody::headBoneForBody, Saved)
        .Field("neckBoneForBody", &LookAtForBody::neckBoneForBody, Saved)
        .Field("lookAtCtrl", &LookAtForBody::lookAtCtrl, Saved)
        .Field("lookAtForward", &LookAtForBody::lookAtForward, Saved);
}

}  // namespace CharacterCustomize

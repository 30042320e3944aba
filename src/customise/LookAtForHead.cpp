/*
 * Spreads the turn of the `lookAtCtrl` object over head and neck, and lets the eyes follow a
 * second object, `eyeLookAtCtrl`. `Init` stores the rest poses and must succeed before
 * `LateUpdate` does anything. Each frame then restores the pose that `Record` kept, points both
 * objects, runs either `Aim` or `EaseBack`, and records the outcome for the next frame.
 */
#include "customise/LookAtForHead.h"

#include "character/LateOrder.h"
#include "customise/editor/ViewDirection.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// The shares of the aiming object's turn that head and neck take.
constexpr float kHeadShare = 0.7f;
// Together with the head's share this makes 1: a turn of 40 degrees gives the head 28 and the neck
// 12.
constexpr float kNeckShare = 0.3f;
constexpr float kNeckEase = 0.7f;
// Blend factors for one frame, not scaled by time: at 0.8 about 4% of the way is left after two
// frames, while at 0.05 about 36% is left after twenty.
constexpr float kEyeEase = 0.8f;
constexpr float kEyeRest = 0.05f;

float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

void LookAtForHead::Init() {
    if (!target || !headBoneForHead || !neckBoneForHead || !lookAtForward || !rightEye || !leftEye || !eyeLookAtCtrl) {
        _success = false;
        return;
    }
    _lastNeckQuaternion = neckBoneForHead->Rotation();
    _lastHeadQuaternion = headBoneForHead->Rotation();
    _success = true;
    _forward = Vector3::Forward();
    _neckWorldRotation = neckBoneForHead->EulerAngles();
    _headWorldRotation = headBoneForHead->EulerAngles();
    _originHeadQuaternion = headBoneForHead->LocalRotation();
    _originNeckQuaternion = neckBoneForHead->LocalRotation();
    // The last rotations start equal to the rest pose, so the first `LateUpdate` has a valid one
    // to restore.
    _originLeftEyeQuaternion = _lastLeftEyeRotation = leftEye->LocalRotation();
    _originRightEyeQuaternion = _lastRightEyeRotation = rightEye->LocalRotation();
}

void LookAtForHead::Finish() {
    if (animator) {
        animator->SetLayerWeight(1, 1);
    }
}

void LookAtForHead::LateUpdate() {
    if (!_success || !ViewDirection::enableViewDir || !lookAtCtrl || !eyeLookAtCtrl || !neckBoneForHead ||
        !headBoneForHead || !leftEye || !rightEye) {
        return;
    }
    // Animation has already posed the bones this frame, so the blends below need the earlier
    // result back to build on. The neck comes before the head, since a head hanging below it would
    // turn with it.
    neckBoneForHead->SetRotation(_lastNeckQuaternion);
    headBoneForHead->SetRotation(_lastHeadQuaternion);
    rightEye->SetLocalRotation(_lastRightEyeRotation);
    leftEye->SetLocalRotation(_lastLeftEyeRotation);
    const float dt = Time::DeltaTime();
    if (Vector3::Dot(lookAtCtrl->Root()->Forward(), _forward) < 0) {
        if (lookAtForward) {
            lookAtCtrl->LookAt(lookAtForward->Position());
            eyeLookAtCtrl->LookAt(lookAtForward->Position());
        }
        EaseBack(dt);
    } else {
        // With no target the aiming objects keep their local rotation, and `Aim` goes on easing
        // towards it.
        if (target) {
            lookAtCtrl->LookAt(target->Position());
            eyeLookAtCtrl->LookAt(target->Position());
        }
        Aim(dt);
    }
    Record();
}

void LookAtForHead::EaseBack(float dt) {
    headBoneForHead->SetLocalRotation(
        Quaternion::Lerp(headBoneForHead->LocalRotation(), _originHeadQuaternion, speed * dt));
    neckBoneForHead->SetLocalRotation(
        Quaternion::Lerp(neckBoneForHead->LocalRotation(), _originNeckQuaternion, speed * dt));
    leftEye->SetLocalRotation(Quaternion::Lerp(leftEye->LocalRotation(), _originLeftEyeQuaternion, kEyeRest));
    rightEye->SetLocalRotation(Quaternion::Lerp(rightEye->LocalRotation(), _originRightEyeQuaternion, kEyeRest));
}

// Head and neck are aimed in world angles, hence the root's yaw in both sums; the angles stored by
// `Init` are added as the base pose. The head's pace follows `speed * dt`, while the neck uses its
// fixed factor.
void LookAtForHead::Aim(float dt) {
    const float yaw = lookAtCtrl->Root()->EulerAngles().y;
    const Vector3 e = lookAtCtrl->LocalEulerAngles();
    const float turn = Signed(e.y);
    const Vector3 headAim = Vector3(e.z, yaw + kHeadShare * turn, -e.x) + _headWorldRotation;
    headBoneForHead->SetRotation(Quaternion::Lerp(headBoneForHead->Rotation(), Quaternion::Euler(headAim), speed * dt));
    const Vector3 neckAim = Vector3(e.z, yaw + kNeckShare * turn, -e.x) + _neckWorldRotation;
    neckBoneForHead->SetRotation(Quaternion::Lerp(neckBoneForHead->Rotation(), Quaternion::Euler(neckAim), kNeckEase));
    const Quaternion eyeAim = eyeLookAtCtrl->LocalRotation();
    const Vector3 g = eyeLookAtCtrl->LocalEulerAngles();
    leftEye->SetLocalRotation(Quaternion::Lerp(leftEye->LocalRotation(), eyeAim, kEyeEase));
    // The right eye takes the same angles with y negated: (5, 20, 0) becomes (5, -20, 0).
    rightEye->SetLocalRotation(
        Quaternion::Lerp(rightEye->LocalRotation(), Quaternion::Euler(g.x, -g.y, g.z), kEyeEase));
}

// Head and neck are kept as world rotations and the eyes as local ones, matching how `LateUpdate`
// restores them. Runs last, so a head moved along by the neck is stored where it ended up.
void LookAtForHead::Record() {
    _lastNeckQuaternion = neckBoneForHead->Rotation();
    _lastHeadQuaternion = headBoneForHead->Rotation();
    _lastLeftEyeRotation = leftEye->LocalRotation();
    _lastRightEyeRotation = rightEye->LocalRotation();
}

void LookAtForHead::Describe(ClassBuilder<LookAtForHead>& type) {
    type.ExecutionOrder(LateOrder::kLookAt)
        .Field("animator", &LookAtForHead::animator, Saved)
        .Field("target", &LookAtForHead::target, Saved)
        .Field("speed", &LookAtForHead::speed, Saved)
        .Field("headBoneForHead", &LookAtForHead::headBoneForHead, Saved)
        .Field("neckBoneForHead", &LookAtForHead::neckBoneForHead, Saved)
        .Field("rightEye", &LookAtForHead::rightEye, Saved)
        .Field("leftEye", &LookAtForHead::leftEye, Saved)
        .Field("lookAtCtrl", &LookAtForHead::lookAtCtrl, Saved)
        .Field("eyeLookAtCtrl", &LookAtForHead::eyeLookAtCtrl, Saved)
        .Field("lookAtForward", &LookAtForHead::lookAtForward, Saved);
}

}  // namespace CharacterCustomize

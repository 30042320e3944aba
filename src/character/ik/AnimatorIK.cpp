/*
 * Adds pitch and yaw to spine, chest and head on top of the animated pose. Start() finds the
 * bones, and Update() keeps the link to the character above current. LateUpdate() first turns the
 * head towards FaceToTarget, then turns body and head towards the aim point, so the head can
 * receive both turns. The eased angles live in members from frame to frame, because the bones
 * themselves are not read back.
 */
#include "character/ik/AnimatorIK.h"

#include "character/Character.h"
#include "character/LateOrder.h"
#include "character/ik/AnimatorHumanBoneLock.h"
#include "core/EngineExtends.h"
#include "engine/animation/Animator.h"

using namespace engine;

namespace {

constexpr float kFaceToLimit = 45;

// Borrows the vector helper for a single angle.
float Normalise(float angle) {
    return VectorExtensions::NormalizeAngle({angle, 0, 0}).x;
}

}  // namespace

void AnimatorIK::Awake() {
    // The lock is added here at run time, so a model needs only this component set up, and one
    // that already has the lock gets no second.
    EngineExtends::AddUniqueCompoment<AnimatorHumanBoneLock>(*GetGameObject());
}

void AnimatorIK::Start() {
    if (const Handle<Animator> animator = GetComponent<Animator>()) {
        _head = animator->GetBoneTransform(HumanBodyBones::Head);
        _trackBones = {animator->GetBoneTransform(HumanBodyBones::Spine),
                       animator->GetBoneTransform(HumanBodyBones::Chest)};
    }
    _character = GetComponentInParent<Character>();
}

void AnimatorIK::Update() {
    // A pooled model may have moved to another character.
    if (!_character || !GetTransform()->IsChildOf(_character->GetTransform())) {
        _character = GetComponentInParent<Character>();
    }
}

void AnimatorIK::LateUpdate() {
    if (_character) {
        FaceTarget();
        TrackAimPoint();
    }
}

// The angles are differences from this transform's own Euler angles, so zero means straight ahead
// of the model. Normalising keeps a difference such as 350 - 10 from being taken as a long way
// round.
Vector3 AnimatorIK::AnglesAlong(const Vector3& direction) const {
    return VectorExtensions::NormalizeAngle(Quaternion::LookRotation(direction).EulerAngles() -
                                            GetTransform()->EulerAngles());
}

void AnimatorIK::FaceTarget() {
    if (!FaceToTarget) {
        _faceToValue = 0;
        return;
    }
    const float goal = AnglesAlong(FaceToTarget->Position() - GetTransform()->Position()).y;
    // At a smoothing of 30, a frame of 0.016 seconds covers 0.48 of the way. For a goal of 90 the
    // head goes from 0 to 43.2, and the next frame stops at the limit of 45.
    _faceToValue = Mathf::Clamp(Mathf::LerpAngle(_faceToValue, goal, HeadTrackSmooth * Time::DeltaTime()),
                                -kFaceToLimit, kFaceToLimit);
    Turn(_head, 0, _faceToValue);
}

void AnimatorIK::TrackAimPoint() {
    if (!HorizontalHeadTrack) {
        // An axis that is switched off drops to zero at once, without easing, and starts from zero
        // when switched on again.
        _bodyY = _headY = 0;
    }
    if (!VerticalHeadTrack) {
        _bodyX = _headX = 0;
    }
    if ((!HorizontalHeadTrack && !VerticalHeadTrack) || !_trackBones.back()) {
        return;
    }
    // Measured from the chest, which is why a missing chest ends the method above. Angles set by a
    // script replace the measured ones axis by axis.
    const Vector3 measured = AnglesAlong(_character->AimPoint() - _trackBones.back()->Position());
    if (HorizontalHeadTrack) {
        Follow(_headY, _bodyY, HeadAngleY.value_or(measured.y), HeadTrackMinAngleY, HeadTrackMaxAngleY);
    }
    if (VerticalHeadTrack) {
        Follow(_headX, _bodyX, HeadAngleX.value_or(measured.x), HeadTrackMinAngleX, HeadTrackMaxAngleX);
    }
    // Each bone gets an equal part, and the chest also inherits the spine's turn. For a body angle
    // of 50 and a weight of 0.8, each turns 20, which makes 40 at the chest.
    const float share = BodyTrackWeight / static_cast<float>(_trackBones.size());
    for (Transform* bone : _trackBones) {
        Turn(bone, _bodyX * share, _bodyY * share);
    }
    Turn(_head, _headX, _headY);
}

void AnimatorIK::Follow(float& head, float& body, float goal, float least, float greatest) const {
    const float share = HeadTrackSmooth * Time::DeltaTime();
    // The head aims for its share of what the body leaves: for a goal of 50 and weights of 0.8,
    // that is 0.8 * (50 - 40) = 8.
    head = Mathf::LerpAngle(head, HeadTrackWeight * (goal - goal * BodyTrackWeight), share);
    // Plain Lerp does not wrap, so a goal jumping from 170 to -170 brings the body round by the
    // front. Only the body is held to the limits.
    body = Normalise(Mathf::Clamp(Mathf::Lerp(body, goal, share), least, greatest));
}

void AnimatorIK::Turn(Transform* bone, float pitch, float yaw) const {
    if (bone) {
        // The axes are the model's, not the bone's, so pitch and yaw mean the same for all three
        // bones however their local axes lie.
        bone->Rotate(GetTransform()->Right(), pitch, Space::World);
        bone->Rotate(GetTransform()->Up(), yaw, Space::World);
    }
}

// Clears switches, targets and eased angles, so a reused model does not start with the previous
// owner's turn. Weights, smoothing and limits stay.
void AnimatorIK::PoolReset() {
    HorizontalHeadTrack = false;
    VerticalHeadTrack = false;
    FaceToTarget = nullptr;
    _faceToValue = 0;
    HeadAngleX.reset();
    HeadAngleY.reset();
    _bodyX = _bodyY = _headX = _headY = 0;
}

void AnimatorIK::Describe(ClassBuilder<AnimatorIK>& type) {
    // The head angles are not saved: they are overrides that scripts set during play.
    type.ExecutionOrder(LateOrder::kAim)
        .Field("HorizontalHeadTrack", &AnimatorIK::HorizontalHeadTrack, Saved | Scripted)
        .Field("VerticalHeadTrack", &AnimatorIK::VerticalHeadTrack, Saved | Scripted)
        .Field("HeadAngleX", &AnimatorIK::HeadAngleX, Scripted)
        .Field("HeadAngleY", &AnimatorIK::HeadAngleY, Scripted)
        .Field("HeadTrackWeight", &AnimatorIK::HeadTrackWeight, Saved | Scripted)
        .Field("BodyTrackWeight", &AnimatorIK::BodyTrackWeight, Saved | Scripted)
        .Field("FaceToTarget", &AnimatorIK::FaceToTarget, Saved | Scripted)
        .Field("HeadTrackSmooth", &AnimatorIK::HeadTrackSmooth, Saved | Scripted)
        .Field("AimIKSmooth", &AnimatorIK::AimIKSmooth, Saved | Scripted)
        .Field("ArmAimMaxAngle", &AnimatorIK::ArmAimMaxAngle, Saved | Scripted)
        .Field("HeadTrackMinAngleX", &AnimatorIK::HeadTrackMinAngleX, Saved | Scripted)
        .Field("HeadTrackMaxAngleX", &AnimatorIK::HeadTrackMaxAngleX, Saved | Scripted)
        .Field("HeadTrackMinAngleY", &AnimatorIK::HeadTrackMinAngleY, Saved | Scripted)
        .Field("HeadTrackMaxAngleY", &AnimatorIK::HeadTrackMaxAngleY, Saved | Scripted)
        .Method("PoolReset", &AnimatorIK::PoolReset, Scripted)
        .Method("PoolReuse", &AnimatorIK::PoolReuse, Scripted)
        .Method("LuaReuse", &AnimatorIK::LuaReuse, Scripted);
}

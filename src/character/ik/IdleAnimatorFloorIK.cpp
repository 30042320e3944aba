/*
 * In the animator's IK pass this casts a ray down at each foot and, where the two floor heights
 * differ enough, shifts the body and pins both feet to the floor. The probe results are replaced
 * on each active pass, so a miss leaves no floor from an earlier frame. Nothing happens until
 * IsOpen has switched it on and Start has found an animator.
 */
#include "character/ik/IdleAnimatorFloorIK.h"

#include <algorithm>

#include "engine/physics/Physics.h"

using namespace engine;

namespace {

constexpr float kProbeLift = 0.5f;
// Measured from the lifted start, so floor is found from 0.5 above the foot to 1.0 below it.
constexpr float kProbeLength = 1.5f;

}  // namespace

void IdleAnimatorFloorIK::Start() {
    _layerMask = Layers::GetMask({"Floor", "Terrain", "Obstacle"});
    _animator = GetComponent<Animator>();
}

void IdleAnimatorFloorIK::OnAnimatorIK(int layer) {
    if (!_isStart || !_animator) {
        return;
    }
    const Vector3 leftFoot = _animator->GetIKPosition(AvatarIKGoal::LeftFoot);
    const Vector3 rightFoot = _animator->GetIKPosition(AvatarIKGoal::RightFoot);
    GetLeftAndRight(leftFoot, rightFoot);
    // Both feet need a floor. With the default trigger of 0.02, floors at 0.10 and 0.11 leave the
    // animated pose alone, while 0.10 and 0.15 go on.
    if (!Left || !Right || std::abs(Left->point.y - Right->point.y) < TriggerCorrection) {
        return;
    }
    // During a transition its progress serves as the weight, so the correction fades in instead of
    // jumping.
    const float weight =
        _animator->IsInTransition(layer) ? _animator->GetAnimatorTransitionInfo(layer).normalizedTime : 1;
    // The smaller value belongs to the foot that has the farthest to go down. With both feet at
    // 0.1 and floors at 0 and 0.2, the offsets are -0.1 and 0.1, so the body sinks by 0.1 before
    // the corrections are added. If both floors lie above the feet, the body is raised.
    const float drop = std::min(Left->point.y - leftFoot.y, Right->point.y - rightFoot.y);
    _animator->SetBodyPosition(_animator->BodyPosition() +
                               (Vector3::Up() * drop + HeightCorrection + LowCorrection) * weight);
    // The angles are stored as positive outward turns, so the left one needs its sign reversed to
    // turn the other way.
    Plant(AvatarIKGoal::LeftFoot, *Left, -leftAngle, weight);
    Plant(AvatarIKGoal::RightFoot, *Right, rightAngle, weight);
}

void IdleAnimatorFloorIK::GetLeftAndRight(const Vector3& leftTemp, const Vector3& rightTemp) {
    Left = Probe(leftTemp);
    Right = Probe(rightTemp);
}

std::optional<IdleAnimatorFloorIK::Floor> IdleAnimatorFloorIK::Probe(const Vector3& foot) const {
    RaycastHit hit;
    // Only the masked layers count, so the mask that Start builds has to be in place before the
    // first probe.
    if (!Physics::Raycast(foot + Vector3::Up() * kProbeLift, Vector3::Down(), hit, kProbeLength, _layerMask)) {
        return std::nullopt;
    }
    return Floor{hit.point, hit.normal};
}

void IdleAnimatorFloorIK::Plant(AvatarIKGoal foot, const Floor& floor, float yaw, float weight) const {
    // Takes the slope's normal out of the character's forward, which leaves the heading that runs
    // along the floor. On level ground this is the forward direction without its vertical part.
    const Vector3 ahead = Vector3::Cross(floor.normal, Vector3::Cross(GetTransform()->Forward(), floor.normal));
    const Quaternion alongFloor = Quaternion::LookRotation(ahead, floor.normal);
    _animator->SetIKPositionWeight(foot, weight);
    // The goal is lifted by HeightCorrection, the same offset that the body receives, so the two
    // move together.
    _animator->SetIKPosition(foot, floor.point + HeightCorrection);
    _animator->SetIKRotationWeight(foot, weight);
    _animator->SetIKRotation(foot, Quaternion::AngleAxis(yaw, Vector3::Up()) * alongFloor);
}

void IdleAnimatorFloorIK::Describe(ClassBuilder<IdleAnimatorFloorIK>& type) {
    type.Field("LowCorrection", &IdleAnimatorFloorIK::LowCorrection, Saved)
        .Field("HeightCorrection", &IdleAnimatorFloorIK::HeightCorrection, Saved)
        .Field("TriggerCorrection", &IdleAnimatorFloorIK::TriggerCorrection, Saved)
        .Field("leftAngle", &IdleAnimatorFloorIK::leftAngle, Saved)
        .Field("rightAngle", &IdleAnimatorFloorIK::rightAngle, Saved)
        .Method("IsOpen", &IdleAnimatorFloorIK::IsOpen, Scripted);
}

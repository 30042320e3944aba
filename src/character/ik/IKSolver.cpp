/*
 * Solves a limb of two bones by treating root, joint and goal as a triangle. The joint's place
 * comes from the bone lengths and the distance to the goal, and the bend side from a one-time hint
 * or, without one, from the present pose. The two bones are then swung in turn, each by the
 * solver's weight. The weight starts at zero, so a caller must set it before a position or
 * rotation has an effect. Rotation of the end bone is a separate step that belongs after the
 * position.
 */
#include "character/ik/IKSolver.h"

#include <algorithm>
#include <array>

#include "engine/animation/Animator.h"

using namespace engine;

namespace {

using enum HumanBodyBones;

/// In the order of `AvatarIKGoal`.
constexpr std::array<std::array<HumanBodyBones, 3>, 4> kLimbs = {{{LeftUpperLeg, LeftLowerLeg, LeftFoot},
                                                                  {RightUpperLeg, RightLowerLeg, RightFoot},
                                                                  {LeftUpperArm, LeftLowerArm, LeftHand},
                                                                  {RightUpperArm, RightLowerArm, RightHand}}};

// A limb is never quite straight or folded, so that its joint keeps a direction.
constexpr float kLongestReach = 0.999f;
// Scales the difference of the bone lengths, so with two equal bones the lower limit is zero.
constexpr float kShortestReach = 1.001f;

}  // namespace

IKSolver::IKSolver(Handle<Transform> rootBone, Handle<Transform> middleBone, Handle<Transform> endBone)
    : rootBone(rootBone), middleBone(middleBone), endBone(endBone) {}

// The goal's number indexes the table directly. A number outside it, or a rig that is not
// humanoid, leaves the three bones null, and the solver then does nothing.
IKSolver::IKSolver(Animator& animator, AvatarIKGoal ikGoal) {
    if (const auto limb = static_cast<size_t>(ikGoal); limb < kLimbs.size() && animator.IsHuman()) {
        rootBone = animator.GetBoneTransform(kLimbs[limb][0]);
        middleBone = animator.GetBoneTransform(kLimbs[limb][1]);
        endBone = animator.GetBoneTransform(kLimbs[limb][2]);
    }
}

void IKSolver::SetIKPosition(const Vector3& position) {
    if (!CanSolve()) {
        return;
    }
    const Vector3 root = rootBone->Position();
    const Vector3 upper = middleBone->Position() - root;
    // A function and not a value, because the lower bone has to be measured again after the root
    // bone has swung.
    const auto lower = [this] { return endBone->Position() - middleBone->Position(); };
    const Vector3 joint = GetHintPosition(root, position, upper.Magnitude(), lower().Magnitude(), BendDirection());
    // Spent even if the solve is given up just below. A call that stops at CanSolve keeps the hint
    // for the next one.
    hintPosition = {};
    // A NaN or infinite joint must not get into the bones' rotations, so the pose stays as it was.
    if (!joint.IsFinite()) {
        return;
    }
    const auto swing = [this](Transform& bone, const Vector3& from, const Vector3& to) {
        const Quaternion rotation = bone.Rotation();
        // The swing is multiplied on the left because from and to are world directions. The weight
        // then blends from the present rotation, so 0.5 goes half of the way.
        bone.SetRotation(Quaternion::Slerp(rotation, Quaternion::FromToRotation(from, to) * rotation, _weight));
    };
    // The root bone goes first: its turn carries the rest of the limb along, and the second swing
    // starts from where that has left the middle and end bones.
    swing(*rootBone, upper, joint - root);
    swing(*middleBone, lower(), position - joint);
}

Vector3 IKSolver::BendDirection() const {
    if (hintPosition != Vector3::Zero()) {
        return hintPosition - rootBone->Position();
    }
    const Vector3 reach = endBone->Position() - rootBone->Position();
    // The double cross product is the part of the lower bone that is square to the line from root
    // to end, reversed, so it points to the side where the joint already is. With the root at
    // (0,0,0), joint at (1,1,0) and end at (2,0,0) it gives (0,4,0), which is up towards the
    // joint.
    return Vector3::Cross(reach, Vector3::Cross(reach, endBone->Position() - middleBone->Position()));
}

void IKSolver::SetIKRotation(const Quaternion& rotation) {
    if (CanSolve()) {
        // This blends the world rotation, so a later SetIKPosition, which swings the bones above,
        // would turn the end away from it again.
        endBone->SetRotation(Quaternion::Slerp(endBone->Rotation(), rotation, _weight));
    }
}

// Bones of 3 and 4 with the goal 5 away give along = (9 + 25 - 16) / 10 = 1.8 and aside = 2.4: the
// joint lies 1.8 down the line to the goal and 2.4 out from it. A goal 10 away is treated as
// 6.993.
Vector3 IKSolver::GetHintPosition(const Vector3& rootPos, const Vector3& endPos, float rootBoneLength,
                                  float middleBoneLength, const Vector3& middleBoneDirection) const {
    const float a = rootBoneLength;
    const float b = middleBoneLength;
    const float reach = std::max(std::min(Vector3::Distance(rootPos, endPos), (a + b) * kLongestReach),
                                 std::abs(a - b) * kShortestReach);
    // Reach is zero when equal bones have their goal right on the root; the 1 keeps the division
    // below defined.
    const float c = reach > 0 ? reach : 1;
    // The law of cosines.
    const float along = (a * a + c * c - b * b) * 0.5f / c;
    // Rounding, or the substitute length above, can make the difference negative, and its root
    // would be NaN.
    const float aside = std::sqrt(std::max(a * a - along * along, 0.0f));
    const Vector3 axis = (endPos - rootPos).Normalized();
    // Keeps only the part of the wanted direction that is square to the axis, so the hint chooses
    // the side and cannot alter the bone lengths.
    const Vector3 side = Vector3::Cross(axis, Vector3::Cross(middleBoneDirection, axis)).Normalized();
    return rootPos + axis * along + side * aside;
}

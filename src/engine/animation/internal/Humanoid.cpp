/*
 * Finds the bones of an avatar in an object's hierarchy and bends its arms and legs towards goals.
 * The constructor records how hands and feet are turned against the root, so the object must stand
 * in its rest pose then. ResetGoals has to run after a pose is written and before goals are set,
 * since it overwrites them; ReachGoals then moves the limbs whose goals have weight. A limb is
 * solved as a triangle of its two bone lengths and the distance to the target.
 */
#include "engine/animation/internal/Humanoid.h"

#include "engine/animation/internal/Rig.h"
#include "engine/base/Error.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

/// Breadth first, so that the model's own skeleton comes before the copy that a piece of clothing brings.
Handle<Transform> FindNearest(Transform& root, std::string_view name) {
    std::vector<Transform*> queue = {&root};
    // By index, since the insert below can move the queue's storage. An empty name finds nothing.
    for (size_t next = 0; next < queue.size() && !name.empty(); ++next) {
        Transform* candidate = queue[next];
        if (candidate->Name() == name) {
            return candidate;
        }
        queue.insert(queue.end(), candidate->Children().begin(), candidate->Children().end());
    }
    return nullptr;
}

/// Turns a bone so that a point which it carries comes to lie towards `target`.
void Aim(Transform& bone, const Vector3& carried, const Vector3& target) {
    const Vector3 pivot = bone.Position();
    // The turn is applied in world space and keeps the distance, so the point reaches the line to
    // the target, not always the target itself.
    bone.SetRotation(Quaternion::FromToRotation(carried - pivot, target - pivot) * bone.Rotation());
}

/// The unit direction, square to `axis`, in which a point lies from it. Zero for one that is nearly on it.
Vector3 SideOf(const Vector3& offset, const Vector3& axis) {
    constexpr float kLeastSine = 1e-3f;
    // The length of this is the sine of the angle to the axis, so the limit does not depend on
    // size: 0.0002 aside over a length of 0.4 gives 0.0005 and counts as on the axis.
    const Vector3 side = Vector3::ProjectOnPlane(offset.Normalized(), axis);
    return side.Magnitude() > kLeastSine ? side.Normalized() : Vector3::Zero();
}

}  // namespace

Humanoid::Humanoid(Handle<Avatar> avatar, Transform& root, Transform* strippedBones) : m_root(&root) {
    using enum HumanBodyBones;
    Handle<Transform> hips = avatar ? FindNearest(root, avatar->BoneName(Hips)) : nullptr;
    if (!hips && avatar && strippedBones) {
        hips = FindNearest(*strippedBones, avatar->BoneName(Hips));
    }
    if (hips) {
        for (size_t bone = 0; bone < m_bones.size(); ++bone) {
            // Looking only from the hips down keeps the bones in one skeleton. One that is not
            // found stays null.
            m_bones[bone] = FindNearest(*hips, avatar->BoneName(static_cast<HumanBodyBones>(bone)));
        }
    }
    // GoalOf uses the goal's number as an index, so this order has to match AvatarIKGoal. The
    // directions say where knees and elbows go when a limb is posed straight.
    m_limbs = {MakeLimb(LeftUpperLeg, LeftLowerLeg, LeftFoot, Vector3::Forward()),
               MakeLimb(RightUpperLeg, RightLowerLeg, RightFoot, Vector3::Forward()),
               MakeLimb(LeftUpperArm, LeftLowerArm, LeftHand, Vector3::Back()),
               MakeLimb(RightUpperArm, RightLowerArm, RightHand, Vector3::Back())};
}

Humanoid::Limb Humanoid::MakeLimb(HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones end,
                                  const Vector3& naturalBend) const {
    Limb limb = {Bone(upper), Bone(lower), Bone(end), naturalBend};
    if (limb.end) {
        limb.restRotation = m_root->Rotation().Inverse() * limb.end->Rotation();
    }
    return limb;
}

Handle<Transform> Humanoid::Bone(HumanBodyBones bone) const {
    const auto index = static_cast<size_t>(bone);
    return index < m_bones.size() ? m_bones[index] : nullptr;
}

Humanoid::Goal& Humanoid::GoalOf(AvatarIKGoal goal) {
    const auto index = static_cast<size_t>(goal);
    if (index >= m_limbs.size()) {
        throw Error("{} is no IK goal or hint.", static_cast<int>(goal));
    }
    return m_limbs[index].goal;
}

void Humanoid::JoinRig(Rig& rig) const {
    for (const Handle<Transform> bone : m_bones) {
        if (bone) {
            rig.Drive(*bone, BoneTrack::Target::Rotation);
        }
    }
    if (const Handle<Transform> hips = Bone(HumanBodyBones::Hips)) {
        rig.Drive(*hips, BoneTrack::Target::Position);
    }
}

void Humanoid::ResetGoals() {
    for (Limb& limb : m_limbs) {
        if (limb.IsWhole()) {
            // A goal left alone asks for the pose that the limb already has: the rest rotation
            // taken off here is put back on in ReachGoals.
            limb.goal = {limb.end->Position(), limb.end->Rotation() * limb.restRotation.Inverse(),
                         limb.lower->Position()};
        }
    }
}

void Humanoid::ReachGoals() {
    for (const Limb& limb : m_limbs) {
        const Goal& goal = limb.goal;
        if (!limb.IsWhole() || !(goal.positionWeight > 0 || goal.rotationWeight > 0 || goal.hintWeight > 0)) {
            continue;
        }
        if (goal.position.IsFinite() && goal.hint.IsFinite() && goal.rotation.IsFinite()) {
            // Taken before Reach, because turning the bones above turns the end too. At rotation
            // weight 0 the end gets back exactly this rotation.
            const Quaternion posed = limb.end->Rotation();
            Reach(limb);
            limb.end->SetRotation(Quaternion::Slerp(posed, goal.rotation * limb.restRotation, goal.rotationWeight));
        }
    }
}

void Humanoid::Reach(const Limb& limb) const {
    const Vector3 start = limb.upper->Position();
    const Vector3 joint = limb.lower->Position();
    const Vector3 end = limb.end->Position();
    const Vector3 target = Vector3::Lerp(end, limb.goal.position, limb.goal.positionWeight);
    const Vector3 axis = (target - start).Normalized();
    const float upper = Vector3::Distance(start, joint);
    const float lower = Vector3::Distance(joint, end);
    // Lengths of 0.5 and 0.4 can only span 0.1 to 0.9, so for a target 1.2 away the limb stretches
    // to 0.9.
    const float reach = Mathf::Clamp(Vector3::Distance(start, target), std::abs(upper - lower), upper + lower);
    if (axis == Vector3::Zero() || reach < Vector3::kEpsilon) {
        return;
    }

    // The limb keeps bending to the side that it was posed with, carried along as it swings to the target.
    const Vector3 posedAxis = (end - start).Normalized();
    Vector3 side = SideOf(joint - start, posedAxis);
    if (side == Vector3::Zero()) {
        side = SideOf(m_root->Rotation() * limb.naturalBend, posedAxis);
    }
    const Quaternion swing = Quaternion::FromToRotation(posedAxis, axis);
    side = swing * (side == Vector3::Zero() ? Vector3::AnyPerpendicular(posedAxis) : side);
    // A hint that lies 90 degrees round the axis, with weight 0.5, turns the limb by 45.
    const float hintAngle = Vector3::SignedAngle(side, SideOf(limb.goal.hint - start, axis), axis);
    const Quaternion twist = Quaternion::AngleAxis(hintAngle * limb.goal.hintWeight, axis);
    limb.upper->SetRotation(twist * swing * limb.upper->Rotation());

    // The law of cosines gives the joint's place along the axis and beside it: two lengths of 0.5
    // at reach 0.8 give 0.4 and 0.3. At full stretch rounding can push the difference below zero,
    // hence the limit.
    const float along = (upper * upper - lower * lower + reach * reach) / (2 * reach);
    const float aside = std::sqrt(std::max(upper * upper - along * along, 0.0f));
    // The upper bone comes first, as its turn carries the lower one and the end along.
    Aim(*limb.upper, limb.lower->Position(), start + axis * along + twist * side * aside);
    Aim(*limb.lower, limb.end->Position(), start + axis * reach);
}

}  // namespace engine

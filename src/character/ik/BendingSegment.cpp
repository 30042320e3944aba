/*
 * Holds the geometry of one chain of bones for the look-at controller. SetNeutral() comes first:
 * it counts the bones and records the reference directions and pose that the other methods rely
 * on. In each solve AnglesTo() measures a direction, ShareOf() decides how much of it the chain
 * takes over, EaseTo() moves the stored angles, and Turn() spreads the resulting rotation over the
 * bones. Directions are in the space of the first bone's parent.
 */
#include "character/ik/BendingSegment.h"

#include <algorithm>

#include "character/ik/AnimatorHeadLookAtCtrl.h"

namespace Halvar::Animator {

using namespace engine;

namespace {

constexpr float kUpResponsiveness = 5;

/// Visits up to `count` bones from `last` upwards, each with its index counted from the top.
template <class Visitor>
void Climb(Transform* last, int count, Visitor visit) {
    // With a count of 3 the last bone gets index 2, its parent 1 and the top bone 0. Running out
    // of parents ends the climb early.
    for (Transform* bone = last; bone && count > 0; bone = bone->Parent()) {
        visit(*bone, --count);
    }
}

}  // namespace

Quaternion BendingSegment::ParentRotation() const {
    const Handle<Transform> parent = firstTransform->Parent();
    return parent ? parent->Rotation() : Quaternion::Identity();
}

void BendingSegment::SetNeutral(const Vector3& lookDir, const Vector3& upDir) {
    referenceLookDir = lookDir;
    referenceUpDir = upDir;
    dirUp = upDir;
    angleH = 0;
    angleV = 0;
    needBack = false;
    chainLength = 1;
    // Counts both ends, so a bone and its direct child make 2. It has to precede CapturePose(),
    // which sizes the pose by it. The parent test ends the loop if firstTransform is not above
    // lastTransform.
    for (Handle<Transform> bone = lastTransform; bone != firstTransform && bone->Parent(); bone = bone->Parent()) {
        ++chainLength;
    }
    origRotations = CapturePose();
}

BendingSegment::Pose BendingSegment::CapturePose() const {
    Pose pose(chainLength);
    Climb(lastTransform, chainLength, [&](const Transform& bone, int index) { pose[index] = bone.LocalRotation(); });
    return pose;
}

// The size of the pose sets how far to climb, so an empty pose changes nothing.
void BendingSegment::ApplyPose(const Pose& pose) const {
    Climb(lastTransform, static_cast<int>(pose.size()),
          [&](Transform& bone, int index) { bone.SetLocalRotation(pose[index]); });
}

// X is the turn about the up axis, and Y the tilt out of the level plane. For look (0, 0, 1), up
// (0, 1, 0) and direction (1, 1, 0), the sizes are 90 and 45 degrees.
Vector2 BendingSegment::AnglesTo(const Vector3& direction) const {
    const Vector3 level = direction - Vector3::Project(direction, referenceUpDir);
    return {AnimatorHeadLookAtCtrl::AngleAroundAxis(referenceLookDir, direction, referenceUpDir),
            AnimatorHeadLookAtCtrl::AngleAroundAxis(level, direction, Vector3::Cross(referenceUpDir, direction))};
}

Vector2 BendingSegment::ShareOf(Vector2 angles) const {
    const auto share = [this](float angle) {
        const float beyondDeadZone = std::max(0.0f, std::abs(angle) - thresholdAngleDifference);
        // The larger of two turns wins: the scaled angle, or as much as leaves maxAngleDifference
        // unturned. With a multiplier of 0.7, a difference of 10 and no dead zone, 20 degrees give
        // 14 and 50 give 40. A negative multiplier turns the chain the other way.
        const float turn = std::max(beyondDeadZone * std::abs(bendingMultiplier), std::abs(angle) - maxAngleDifference);
        return turn * Mathf::Sign(angle) * Mathf::Sign(bendingMultiplier);
    };
    return {share(angles.x), share(angles.y)};
}

void BendingSegment::EaseTo(Vector2 angles, float share) {
    angleH = Mathf::Lerp(angleH, angles.x, share);
    angleV = Mathf::Lerp(angleV, angles.y, share);
}

void BendingSegment::Turn(float weight, float deltaTime) {
    const Vector3 right = Vector3::Cross(referenceUpDir, referenceLookDir);
    Vector3 lookDir =
        Quaternion::AngleAxis(angleH, referenceUpDir) * Quaternion::AngleAxis(angleV, right) * referenceLookDir;
    Vector3 upDir = referenceUpDir;
    Vector3::OrthoNormalize(lookDir, upDir);
    // The up direction lags behind to soften sudden rolls. Blending may tilt it towards lookDir,
    // so it is made perpendicular again below.
    dirUp = Vector3::Slerp(dirUp, upDir, deltaTime * kUpResponsiveness);
    Vector3::OrthoNormalize(lookDir, dirUp);

    const Quaternion parent = ParentRotation();
    // The world rotation that carries the neutral orientation to the wanted one.
    const Quaternion look = parent * Quaternion::LookRotation(lookDir, dirUp) *
                            (parent * Quaternion::LookRotation(referenceLookDir, referenceUpDir)).Inverse();
    // Each bone gets an equal step, and lower bones also inherit those above. With weight 1, a 60
    // degree turn over two bones is 30 each, which adds up to 60 at the last.
    const Quaternion step = Quaternion::Slerp({}, look, weight / static_cast<float>(std::max(chainLength, 1)));
    Climb(lastTransform, chainLength, [&](Transform& bone, int) { bone.SetRotation(step * bone.Rotation()); });
}

void BendingSegment::Describe(ClassBuilder<BendingSegment>& type) {
    // Angles, poses and chain length are left out, since SetNeutral() and the controller fill them
    // at run time.
    type.Constructor<>()
        .Field("firstTransform", &BendingSegment::firstTransform, Saved | Scripted)
        .Field("lastTransform", &BendingSegment::lastTransform, Saved | Scripted)
        .Field("thresholdAngleDifference", &BendingSegment::thresholdAngleDifference, Saved | Scripted)
        .Field("bendingMultiplier", &BendingSegment::bendingMultiplier, Saved | Scripted)
        .Field("maxAngleDifference", &BendingSegment::maxAngleDifference, Saved | Scripted)
        .Field("maxBendingAngle", &BendingSegment::maxBendingAngle, Saved | Scripted)
        .Field("responsiveness", &BendingSegment::responsiveness, Saved | Scripted)
        .Field("responsivenessExceed", &BendingSegment::responsivenessExceed, Saved | Scripted)
        .Field("followPrevBack", &BendingSegment::followPrevBack, Saved | Scripted)
        .Field("debug", &BendingSegment::debug, Saved | Scripted);
}

}  // namespace Halvar::Animator

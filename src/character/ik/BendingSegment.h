#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Transform.h"

namespace Halvar::Animator {

/// A chain of bones that shares one turn of a look-at. Angles are degrees and rates are per second. Directions are in
/// the space of the chain's parent; pairs of angles are (horizontal, vertical).
struct BendingSegment {
    BRASK_RECORD(BendingSegment)

    /// One local rotation for each bone, from `firstTransform` down.
    using Pose = std::vector<engine::Quaternion>;

    bool HasBones() const { return firstTransform && lastTransform; }
    engine::Quaternion ParentRotation() const;
    /// Measures the chain, and makes its present pose the neutral one.
    void SetNeutral(const engine::Vector3& lookDir, const engine::Vector3& upDir);
    Pose CapturePose() const;
    void ApplyPose(const Pose& pose) const;

    /// From the neutral direction.
    engine::Vector2 AnglesTo(const engine::Vector3& direction) const;
    /// The part of such angles that this chain is to turn.
    engine::Vector2 ShareOf(engine::Vector2 angles) const;
    void EaseTo(engine::Vector2 angles, float share);
    /// Turns the bones by `weight` of the present angles.
    void Turn(float weight, float deltaTime);

    engine::Handle<engine::Transform> firstTransform;  ///< Nearest the root.
    engine::Handle<engine::Transform> lastTransform;
    float thresholdAngleDifference = 0;  ///< A dead zone.
    float bendingMultiplier = 0.6f;
    float maxAngleDifference = 30;                         ///< The most that it may lag behind the target.
    engine::Vector4 maxBendingAngle = {-80, 80, -80, 80};  ///< Left, right, up, down.
    float responsiveness = 5;
    float responsivenessExceed = 5;  ///< Of the way back.
    bool followPrevBack = false;
    bool debug = false;

    float angleH = 0;
    float angleV = 0;
    engine::Vector3 dirUp;
    engine::Vector3 referenceLookDir;
    engine::Vector3 referenceUpDir;
    int chainLength = 0;
    Pose origRotations;
    Pose angleAnimOrigRotations;  ///< When the look-at was switched on.
    Pose angleAnimRotations;      ///< Of the fade.
    bool needBack = false;
};

}  // namespace Halvar::Animator

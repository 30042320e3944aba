#pragma once

#include "engine/animation/Avatar.h"
#include "engine/scene/Transform.h"

namespace engine {
class Animator;
}

/// Bends a limb of two bones so that its end reaches a point. It acts at once, and not at all while a bone is missing.
class IKSolver {
public:
    IKSolver(engine::Handle<engine::Transform> rootBone, engine::Handle<engine::Transform> middleBone,
             engine::Handle<engine::Transform> endBone);
    /// A limb of a humanoid.
    IKSolver(engine::Animator& animator, engine::AvatarIKGoal ikGoal);
    virtual ~IKSolver() = default;

    virtual float ikWeight() const { return _weight; }
    virtual void SetIKWeight(float weight) { _weight = weight; }
    virtual void SetIKPosition(const engine::Vector3& position);
    virtual void SetIKRotation(const engine::Quaternion& rotation);
    /// Where the joint is to point, for the next `SetIKPosition` only.
    virtual void SetIKHintPosition(const engine::Vector3& position) { hintPosition = position; }
    /// Where the joint between the two bones must be. A goal out of reach counts as the nearest within.
    virtual engine::Vector3 GetHintPosition(const engine::Vector3& rootPos, const engine::Vector3& endPos,
                                            float rootBoneLength, float middleBoneLength,
                                            const engine::Vector3& middleBoneDirection) const;

    engine::Handle<engine::Transform> rootBone;
    engine::Handle<engine::Transform> middleBone;
    engine::Handle<engine::Transform> endBone;

private:
    bool CanSolve() const { return rootBone && middleBone && endBone && _weight > 0; }
    engine::Vector3 BendDirection() const;

    float _weight = 0;
    engine::Vector3 hintPosition;  ///< Zero for none.
};

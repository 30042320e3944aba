#pragma once

#include <array>

#include "engine/animation/Avatar.h"
#include "engine/math/Quaternion.h"

namespace engine {

class Rig;
class Transform;

/// The bones that an avatar finds on one model, and the IK of its four limbs.
class Humanoid {
public:
    struct Goal {
        Vector3 position;
        Quaternion rotation;
        Vector3 hint;
        float positionWeight = 0;
        float rotationWeight = 0;
        float hintWeight = 0;
    };

    /// The model should be at rest. Without an avatar it has no bones. Of a stripped model, the bones are found below
    /// `strippedBones` when they are not below `root`.
    Humanoid(Handle<Avatar> avatar, Transform& root, Transform* strippedBones = nullptr);

    Handle<Transform> Bone(HumanBodyBones bone) const;
    /// These throw for a number that names no limb.
    Goal& GoalOf(AvatarIKGoal goal);
    Goal& GoalOf(AvatarIKHint hint) { return GoalOf(static_cast<AvatarIKGoal>(hint)); }

    /// Has the rig rewrite all that IK and the game turn, so that nothing adds up from frame to frame.
    void JoinRig(Rig& rig) const;
    /// Puts the goals where the limbs are, without weight.
    void ResetGoals();
    void ReachGoals();

private:
    struct Limb {
        Handle<Transform> upper;
        Handle<Transform> lower;
        Handle<Transform> end;
        Vector3 naturalBend;      ///< In the model's space.
        Quaternion restRotation;  ///< Of the end, in the model's space.
        Goal goal;

        bool IsWhole() const { return upper && lower && end; }
    };

    Limb MakeLimb(HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones end, const Vector3& naturalBend) const;
    void Reach(const Limb& limb) const;

    Handle<Transform> m_root;
    std::array<Handle<Transform>, static_cast<size_t>(HumanBodyBones::LastBone)> m_bones;
    std::array<Limb, 4> m_limbs;  ///< By `AvatarIKGoal`.
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/object/Object.h"

namespace engine {

enum class HumanBodyBones {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    LastBone,  ///< Their number.
};

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
/// In the order of the goals that they bend for.
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

/// An asset that says which object of a model is which bone of a human, by name.
class Avatar final : public Object {
    BRASK_CLASS(Avatar, Object)

public:
    static constexpr std::string_view kStandardName = "Humanoid";
    static constexpr std::string_view kStandardHips = "Bip001";

    /// The map of a "Bip001" skeleton, which content knows as "builtin:Humanoid".
    static Handle<Avatar> Standard();

    /// Empty when the skeleton has no such bone.
    std::string_view BoneName(HumanBodyBones bone) const;

private:
    OrderedMap<HumanBodyBones, std::string> m_bones;
};

}  // namespace engine

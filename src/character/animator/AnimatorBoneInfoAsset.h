#pragma once

#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/math/Vector3.h"

struct AnimatorBoneInfo {
    BRASK_RECORD(AnimatorBoneInfo)

    int StateNameHash = 0;
    std::vector<engine::Vector3> RotationData;  ///< Euler angles, one for each frame of the state's clip.
};

/// The recorded rotations of the hips, by state.
class AnimatorBoneInfoAsset : public engine::DataAsset {
    BRASK_CLASS(AnimatorBoneInfoAsset, engine::DataAsset)

public:
    /// Null for a state without a record.
    const std::vector<engine::Vector3>* GetRotationDataByHash(int namehash) const;

    std::vector<AnimatorBoneInfo> List;
};

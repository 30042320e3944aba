/*
 * Looks up recorded rotations by state hash and describes the saved fields.
 */
#include "character/animator/AnimatorBoneInfoAsset.h"

#include <algorithm>

using namespace engine;

const std::vector<Vector3>* AnimatorBoneInfoAsset::GetRotationDataByHash(int namehash) const {
    // A linear search, so with a repeated hash the first entry wins. The pointer leads into List
    // and must not be kept across changes to it.
    const auto entry = std::ranges::find(List, namehash, &AnimatorBoneInfo::StateNameHash);
    return entry != List.end() ? &entry->RotationData : nullptr;
}

void AnimatorBoneInfo::Describe(ClassBuilder<AnimatorBoneInfo>& type) {
    type.Field("StateNameHash", &AnimatorBoneInfo::StateNameHash, Saved)
        .Field("RotationData", &AnimatorBoneInfo::RotationData, Saved);
}

void AnimatorBoneInfoAsset::Describe(ClassBuilder<AnimatorBoneInfoAsset>& type) {
    type.Field("List", &AnimatorBoneInfoAsset::List, Saved);
}

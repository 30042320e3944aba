#pragma once

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

/// Where something that is attached to a baked model lies, in the model's space.
struct GPUSkinningJointData {
    BRASK_RECORD(GPUSkinningJointData)

    engine::Vector3 localPosition;
    engine::Quaternion localRotaion;
};

struct GPUSkinningJointFrame {
    BRASK_RECORD(GPUSkinningJointFrame)

    std::vector<GPUSkinningJointData> jointDatas;
};

/// One animation, which is a run of columns in the texture.
struct GPUSkinningBoneAnimation {
    BRASK_RECORD(GPUSkinningBoneAnimation)

    int frameArrayLength = 0;
    float animLength = 0;  ///< Seconds.
    int frameStartIndex = 0;
    int animatorStateNameHash = 0;
    std::vector<GPUSkinningJointFrame> jointFrameArray;
};

/// What goes with a texture of baked animations, which has a column for each frame and four rows for each bone.
class GPUSkinningAllBoneAnimation : public engine::DataAsset {
    BRASK_CLASS(GPUSkinningAllBoneAnimation, engine::DataAsset)

public:
    static constexpr int kRowsPerBone = 4;

    std::vector<GPUSkinningBoneAnimation> boneAnimationArray;
    int totalAnimationFrameCount = 0;
    int boneCount = 0;
};

/// What the baker samples of one frame: for each bone, the matrix that takes its vertices from the bind pose to their
/// place in the model at that frame. Each becomes four rows of a column of the texture.
struct GPUSkinningBoneAnimationFrame {
    BRASK_RECORD(GPUSkinningBoneAnimationFrame)

    std::vector<engine::Matrix4x4> animtedTransMatrices;
};

/// What the baker samples of one animation, before the frames of all are laid side by side.
struct GPUSkinningBoneAnimationData {
    BRASK_RECORD(GPUSkinningBoneAnimationData)

    std::vector<GPUSkinningBoneAnimationFrame> frameArray;
    std::string animName;
    int animFps = 0;
};

/// Gives a material that texture, and its size as (width, height, 0, 0). A missing material is skipped.
void SetAnimationTexture(engine::Material* material, engine::Handle<engine::Texture> texture,
                         const engine::Vector4& size);

/*
 * Hands a baked texture and its size to a material, and registers the fields of the baked records
 * under the names they are saved by. The records nest: the asset holds animations, an animation
 * holds joint frames, and a joint frame holds the place of each joint. What the baker samples
 * nests in the same way, from animation to frame to bone matrix.
 */
#include "character/baked/GPUSkinningAllBoneAnimation.h"

#include "engine/graphics/Material.h"

using namespace engine;

void SetAnimationTexture(Material* material, Handle<Texture> texture, const Vector4& size) {
    // Both names are built on the first call and kept, as this runs once for each material of each
    // model.
    static const ShaderName kTexture = "_AnimationTex";
    static const ShaderName kSize = "_AnimationTexSize";
    if (material) {
        material->SetTexture(kTexture, texture);
        material->SetVector(kSize, size);
    }
}

void GPUSkinningJointData::Describe(ClassBuilder<GPUSkinningJointData>& type) {
    type.Field("localPosition", &GPUSkinningJointData::localPosition, Saved)
        .Field("localRotaion", &GPUSkinningJointData::localRotaion, Saved);
}

void GPUSkinningJointFrame::Describe(ClassBuilder<GPUSkinningJointFrame>& type) {
    // The order counts: `TARunSkinnedMeshGPUInstance` gives entry n to the n-th of its
    // `jointTrans`.
    type.Field("jointDatas", &GPUSkinningJointFrame::jointDatas, Saved);
}

void GPUSkinningBoneAnimation::Describe(ClassBuilder<GPUSkinningBoneAnimation>& type) {
    // The start and the length mark the animation's columns: a start of 120 and a length of 30
    // cover columns 120 to 149. The state's hash is what `UpdateFrameIndexHandler` finds the
    // animation by.
    type.Field("frameArrayLength", &GPUSkinningBoneAnimation::frameArrayLength, Saved)
        .Field("animLength", &GPUSkinningBoneAnimation::animLength, Saved)
        .Field("frameStartIndex", &GPUSkinningBoneAnimation::frameStartIndex, Saved)
        .Field("animatorStateNameHash", &GPUSkinningBoneAnimation::animatorStateNameHash, Saved)
        .Field("jointFrameArray", &GPUSkinningBoneAnimation::jointFrameArray, Saved);
}

void GPUSkinningBoneAnimationFrame::Describe(ClassBuilder<GPUSkinningBoneAnimationFrame>& type) {
    type.Field("animtedTransMatrices", &GPUSkinningBoneAnimationFrame::animtedTransMatrices, Saved);
}

void GPUSkinningBoneAnimationData::Describe(ClassBuilder<GPUSkinningBoneAnimationData>& type) {
    type.Field("frameArray", &GPUSkinningBoneAnimationData::frameArray, Saved)
        .Field("animName", &GPUSkinningBoneAnimationData::animName, Saved)
        .Field("animFps", &GPUSkinningBoneAnimationData::animFps, Saved);
}

void GPUSkinningAllBoneAnimation::Describe(ClassBuilder<GPUSkinningAllBoneAnimation>& type) {
    // `ImportBakedAnimationTexture` reads the frame count and the bone count from the info file by
    // these same names, so a new name here is needed there too.
    type.Field("boneAnimationArray", &GPUSkinningAllBoneAnimation::boneAnimationArray, Saved)
        .Field("totalAnimationFrameCount", &GPUSkinningAllBoneAnimation::totalAnimationFrameCount, Saved)
        .Field("boneCount", &GPUSkinningAllBoneAnimation::boneCount, Saved);
}

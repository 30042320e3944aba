/*
 * Shows a baked animation on a plain mesh by telling the shader, every frame, where in the texture
 * to read. `Start` gives the materials the texture and its size and prepares the lookup of states.
 * `Update` then reads the state of the hidden animator, has `UpdateFrameIndexHandler` turn it into
 * a texture coordinate and a frame number, sends the first to the renderer and places the joints
 * by the second.
 */
#include "character/baked/TARunSkinnedMeshGPUInstance.h"

#include <algorithm>

#include "character/baked/GPUSkinningAllBoneAnimation.h"
#include "engine/animation/Animator.h"
#include "engine/base/Error.h"
#include "engine/graphics/MeshRenderer.h"

using namespace engine;

void TARunSkinnedMeshGPUInstance::Awake() {
    m_meshRenderer = GetComponent<MeshRenderer>();
}

void TARunSkinnedMeshGPUInstance::Start() {
    if (!m_meshRenderer || !AllBoneAnimation) {
        throw Error("The baked model '{}' needs a MeshRenderer and its AllBoneAnimation.", Name());
    }
    // Must be set before the materials are visited below, since `SetMaterialAnimTexParams` passes
    // it on. 300 frames and 50 bones give (300, 200, 0, 0).
    m_animTexSize = {
        static_cast<float>(AllBoneAnimation->totalAnimationFrameCount),
        static_cast<float>(GPUSkinningAllBoneAnimation::kRowsPerBone) * static_cast<float>(AllBoneAnimation->boneCount),
        0, 0};
    m_updateFrameIndexHandler.Init(*AllBoneAnimation);
    // The texture and its size go on the shared materials, while the frame, which differs between
    // members of the crowd, goes through the property block.
    for (Material* material : m_meshRenderer->SharedMaterials()) {
        SetMaterialAnimTexParams(material);
    }
}

void TARunSkinnedMeshGPUInstance::RefreshMaterialTex() {
    if (m_meshRenderer) {
        // Reaches only the material that `GetMaterial` gives, where `Start` goes through all of
        // the renderer's.
        SetMaterialAnimTexParams(m_meshRenderer->GetMaterial());
    }
}

void TARunSkinnedMeshGPUInstance::SetMaterialAnimTexParams(Handle<Material> mat) const {
    SetAnimationTexture(mat, BakedAnimationTex, m_animTexSize);
}

Animator* TARunSkinnedMeshGPUInstance::PlayingAnimator(MeshRenderer* renderer) {
    Animator* const animator = prefabAnimator.Get();
    if (!renderer || !renderer->IsEnabled() || !AllBoneAnimation || !animator || !animator->IsInitialized()) {
        return nullptr;
    }
    // The clips are fetched only to see whether there are any; which ones they are does not matter
    // here.
    animator->GetCurrentAnimatorClipInfo(0, m_animatorClipInfos);
    return m_animatorClipInfos.empty() ? nullptr : animator;
}

void TARunSkinnedMeshGPUInstance::Update() {
    static const ShaderName kFrameIndex = "_FrameIndex";
    // Each handle is looked up once: a crowd has many members.
    MeshRenderer* const renderer = m_meshRenderer.Get();
    Animator* const animator = PlayingAnimator(renderer);
    // The renderer keeps the block it was last given, so the model holds its pose, and values put
    // into `MatPB` meanwhile wait until an animator plays again.
    if (!animator) {
        return;
    }
    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // The range of columns is worked out only when the state changes, not on every frame.
    if (state.shortNameHash != m_updateFrameIndexHandler.playingAnimatorStateNameHash) {
        m_updateFrameIndexHandler.SetPlayingAnimation(state.shortNameHash, *AllBoneAnimation);
    }
    int frame = 0;
    // The handler gives two results: the returned coordinate runs across the whole texture, while
    // `frame` counts from 0 within the current animation.
    m_mtrPB.SetFloat(kFrameIndex, m_updateFrameIndexHandler.UpdateFrameIndex(state.loop, state.normalizedTime, frame));
    renderer->SetPropertyBlock(m_mtrPB);
    if (!jointTrans.empty()) {
        PlaceJoints(state.shortNameHash, frame);
    }
}

void TARunSkinnedMeshGPUInstance::PlaceJoints(int stateHash, int frame) const {
    const std::vector<GPUSkinningBoneAnimation>& animations = AllBoneAnimation->boneAnimationArray;
    const int index = m_updateFrameIndexHandler.GetAnimationIndex(stateHash);
    // The index is -1 for a state that was not baked; the joints then stay where they are.
    if (index < 0 || index >= std::ssize(animations)) {
        return;
    }
    const std::vector<GPUSkinningJointFrame>& frames = animations[index].jointFrameArray;
    // The joint frames are a list apart from the animation's length, and may be shorter or empty,
    // so the frame is checked against the list itself.
    if (frame < 0 || frame >= std::ssize(frames)) {
        return;
    }
    const std::vector<GPUSkinningJointData>& places = frames[frame].jointDatas;
    // Transforms beyond the baked places, or places beyond the transforms, are left out.
    for (size_t joint = 0; joint < std::min(jointTrans.size(), places.size()); ++joint) {
        // A missing transform is skipped but still uses up its index, so those after it keep their
        // own places.
        if (Transform* transform = jointTrans[joint]) {
            transform->SetLocalPosition(places[joint].localPosition);
            transform->SetLocalRotation(places[joint].localRotaion);
        }
    }
}

void TARunSkinnedMeshGPUInstance::Describe(ClassBuilder<TARunSkinnedMeshGPUInstance>& type) {
    using Self = TARunSkinnedMeshGPUInstance;
    type.Field("bakendObjName", &Self::bakendObjName, Saved)
        .Field("prefabAnimator", &Self::prefabAnimator, Saved)
        .Field("jointTrans", &Self::jointTrans, Saved)
        .Field("BakedAnimationTex", &Self::BakedAnimationTex, Saved)
        .Field("AllBoneAnimation", &Self::AllBoneAnimation, Saved)
        .Property("MatPB", &Self::MatPB, Scripted)
        .Method("RefreshMaterialTex", &Self::RefreshMaterialTex, Scripted)
        .Method("SetMaterialAnimTexParams", &Self::SetMaterialAnimTexParams, Scripted);
}

#pragma once

#include <string>
#include <vector>

#include "character/baked/UpdateFrameIndexHandler.h"
#include "engine/animation/AnimatorInfo.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
}  // namespace engine

/// One of a crowd: a plain mesh that the shader bends from a baked texture. An animator without bones runs the states,
/// and this tells the shader which frame they have come to (docs/animation.md).
class TARunSkinnedMeshGPUInstance : public engine::Behaviour {
    BRASK_CLASS(TARunSkinnedMeshGPUInstance, engine::Behaviour)

public:
    // What follows a model's name in the names of its baked assets.
    static constexpr char ANIMATION_TEXTURE_FILETAIL[] = "_bytes.bytes";
    static constexpr char ANIMATION_TEXTURE_FILETAIL_NOEXTEND[] = "_bytes";
    static constexpr char ANIMATION_INFO_FILETAIL[] = "_info.asset";
    static constexpr char ANIMATION_INFO_FILETAIL_NOEXTEND[] = "_info";

    /// It replaces the renderer's block every frame, so effects put their values here.
    engine::MaterialPropertyBlock& MatPB() { return m_mtrPB; }
    /// After the renderer has been given another material.
    void RefreshMaterialTex();
    void SetMaterialAnimTexParams(engine::Handle<engine::Material> mat) const;

    std::string bakendObjName;
    engine::Handle<engine::Animator> prefabAnimator;
    std::vector<engine::Handle<engine::Transform>> jointTrans;
    engine::Handle<engine::Texture> BakedAnimationTex;
    engine::Handle<GPUSkinningAllBoneAnimation> AllBoneAnimation;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// Null unless the hidden animator is playing a clip on its first layer.
    engine::Animator* PlayingAnimator(engine::MeshRenderer* renderer);
    void PlaceJoints(int stateHash, int frame) const;

    TASkinnedMeshGPUInstance::UpdateFrameIndexHandler m_updateFrameIndexHandler;
    std::vector<engine::AnimatorClipInfo> m_animatorClipInfos;
    engine::Handle<engine::MeshRenderer> m_meshRenderer;
    engine::Vector4 m_animTexSize;  ///< Width and height of the texture, from the start on.
    engine::MaterialPropertyBlock m_mtrPB;
};

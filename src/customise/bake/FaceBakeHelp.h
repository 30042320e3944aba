#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/graphics/mesh/MeshData.h"
#include "engine/math/Matrix4x4.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Event.h"
#include "engine/object/Handle.h"

namespace engine {
class Mesh;
class RenderTexture;
class SkinnedMeshRenderer;
class Texture;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

class FaceMakeup;
class FaceModelDataHigh;
class FaceModelDataLow;

/// A vertex skinned by one bone influence: position, normal and tangent (w kept).
struct SkinnedVertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    engine::Vector4 tangent;
};

/// A bone matrix with what turning a normal through it takes, worked out once per bake rather than once per vertex.
struct SkinningBone {
    engine::Matrix4x4 matrix;
    engine::Vector3 cofactors[3];  ///< Of the 3x3 part, by column: y × z, z × x, x × y.
    float determinant = 1;

    static SkinningBone Of(const engine::Matrix4x4& matrix);
};

/// The face bakes of play: the makeup of a high-detail face baked into the matching low-detail face's diffuse texture,
/// the morphed shape baked into its mesh, and a makeup record drawn layer by layer over a base texture. One instance,
/// main thread only.
class FaceBakeHelp {
    BRASK_CLASS(FaceBakeHelp)

public:
    static constexpr std::string_view kHeadBone = "Bip001 Head";

    static FaceBakeHelp& Instance();
    static std::shared_ptr<FaceBakeHelp> SharedInstance();

    static void ToggleTextureBaker(bool on);
    static void OnFaceDecalStatusChanged();

    void Bake(engine::Handle<FaceModelDataLow> low, engine::Handle<FaceModelDataHigh> high);
    void BakeTexture(engine::Handle<FaceModelDataLow> low, engine::Handle<FaceModelDataHigh> high);
    engine::Handle<engine::RenderTexture> BakeTexture(engine::Handle<engine::RenderTexture> target,
                                                      std::shared_ptr<FaceMakeup> makeup,
                                                      engine::Handle<engine::Texture> base);
    void BakeAndSetTeture(engine::Handle<FaceModelDataLow>, engine::Handle<FaceModelDataHigh>,
                          std::shared_ptr<FaceMakeup>) {}
    /// For looking at a bake: a quad "BakedFaceDebugQuad" that shows the texture.
    void CreateDebugGO(engine::Handle<engine::RenderTexture> texture);

    void BakeMesh(engine::Handle<FaceModelDataLow> low, engine::Handle<FaceModelDataHigh> high);
    /// Poses the low skeleton's morph bones as the high one's; false, posing nothing, when it cannot.
    bool TransformBone(engine::Handle<engine::SkinnedMeshRenderer> low,
                       engine::Handle<engine::SkinnedMeshRenderer> high);
    /// Skins the renderer's mesh as posed, blend shapes too, into `target`.
    void ApplyBones(engine::Mesh& target, engine::SkinnedMeshRenderer& renderer);
    static SkinnedVertex ApplyBoneMatrix(const engine::BoneWeight& influence, std::span<const engine::Matrix4x4> bones,
                                         const engine::Vector3& position, const engine::Vector3& normal,
                                         const engine::Vector4& tangent);
    /// As above, over bones made once with `SkinningBones`; the results are the same to the bit.
    static SkinnedVertex ApplyBoneMatrix(const engine::BoneWeight& influence, std::span<const SkinningBone> bones,
                                         const engine::Vector3& position, const engine::Vector3& normal,
                                         const engine::Vector4& tangent);
    static std::vector<SkinningBone> SkinningBones(std::span<const engine::Matrix4x4> matrices);
    std::vector<int> GetNoMorphBonesIndex(engine::Handle<engine::SkinnedMeshRenderer> renderer);
    void BindBones(engine::Handle<engine::SkinnedMeshRenderer> renderer,
                   const std::vector<engine::Handle<engine::Transform>>& bones,
                   const std::vector<engine::Handle<engine::Transform>>& previousBones,
                   const std::vector<engine::BoneWeight>& previousWeights);
    static engine::BoneWeight GetBone(const engine::BoneWeight& influence,
                                      const std::vector<engine::Handle<engine::Transform>>& previousBones,
                                      const std::vector<engine::Handle<engine::Transform>>& bones, int headIndex);
    static void RecvGetTrans(engine::Handle<engine::Transform> root,
                             std::vector<engine::Handle<engine::Transform>>& list);
    static bool IsMorphBone(std::string_view name);

    std::shared_ptr<FaceMakeup> makeUps;

    static inline bool isUseTextureBaker = true;
    static inline engine::Event<> OnFaceDecalChangedEvent;
    static inline engine::Event<> onTextureBakerFeatureToggleEvent;
};

}  // namespace CharacterCustomize

#pragma once

#include <string>
#include <vector>

#include "engine/graphics/mesh/MeshData.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

/// Moves the skinning of one skinned mesh onto another with the same vertices, bound to the bones of another skeleton.
/// Influences are matched by bone name; the weights on the face's morph bones (named "Morphs...") are folded into the
/// head bone "Head_M", so that the destination follows the head without them. It holds its renderers by handle and
/// rewrites the destination's shared mesh.
class BonesBinder {
    BRASK_CLASS(BonesBinder)

public:
    /// Where an influence goes whose bone the destination lacks.
    static constexpr int kMissingBoneIndex = 6;
    /// Where the morph weights go when no influence is on the head bone.
    static constexpr int kMorphFallbackBoneIndex = 9;

    BonesBinder(engine::Handle<engine::SkinnedMeshRenderer> originSKM,
                engine::Handle<engine::SkinnedMeshRenderer> destSKM,
                std::vector<engine::Handle<engine::Transform>> bones);

    /// Rebinds the destination; its bind poses are taken from the bones as they stand now.
    void BindBones();
    /// The weight with its bones renumbered to `_bones` and its morph weights folded in. The total is unchanged.
    engine::BoneWeight GetBone(const engine::BoneWeight& sourceWeight,
                               const std::vector<engine::Handle<engine::Transform>>& sourceBones) const;

    /// Logs the influences of each vertex of the renderer's mesh.
    static void DeBugTest(engine::Handle<engine::SkinnedMeshRenderer> destRenderer,
                          const std::vector<engine::Handle<engine::Transform>>& bones, const std::string& flag);
    static void TestLog(const engine::BoneWeight& weight, const std::vector<engine::Handle<engine::Transform>>& bones,
                        int i, const std::string& flag);
    /// As `TestLog`, only when one of the four bones bears `boneName`.
    static void TestLogForOne(const engine::BoneWeight& weight,
                              const std::vector<engine::Handle<engine::Transform>>& bones, int i,
                              const std::string& flag, const std::string& boneName);

    engine::Handle<engine::SkinnedMeshRenderer> _originSKM;
    engine::Handle<engine::SkinnedMeshRenderer> _destSKM;
    std::vector<engine::Handle<engine::Transform>> _bones;
};

}  // namespace CharacterCustomize

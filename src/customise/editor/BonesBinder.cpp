/*
 * Transfers per-vertex bone weights from an origin mesh to a destination mesh and binds the
 * destination to another list of bones. `BindBones` drives it: it checks both renderers, passes
 * each source weight through `GetBone` to be renumbered by bone name, then computes bind poses for
 * `_bones`. Indices in the new weights, the pose list and the renderer's bone list all refer to
 * positions in `_bones`, so the three must be kept in step. The logging functions stand apart and
 * print the influences of a vertex by bone name.
 */
#include "customise/editor/BonesBinder.h"

#include <stdexcept>
#include <string_view>

#include "core/Debugger.h"
#include "engine/base/Format.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

constexpr std::string_view kHeadBone = "Head_M";
constexpr std::string_view kMorphPrefix = "Morphs";

/// The name of the bone at `index`, or empty for a bone that is missing or gone.
std::string BoneName(const std::vector<Handle<Transform>>& bones, int index) {
    // The index is checked before the handle is read, so a weight that points past the list yields
    // an empty name instead of a bad access.
    if (index < 0 || index >= static_cast<int>(bones.size()) || !bones[index]) {
        return {};
    }
    return bones[index]->Name();
}

bool IsMorphBone(std::string_view name) {
    // The name must be longer than the prefix: "Morphs_A" counts as a morph bone, a bone named
    // just "Morphs" does not.
    return name.size() > kMorphPrefix.size() && name.starts_with(kMorphPrefix);
}

std::string LogLine(const BoneWeight& weight, const std::vector<Handle<Transform>>& bones, int i,
                    const std::string& flag) {
    std::string line = flag + "  测试    顶点 i :" + std::to_string(i) + "的受影响骨骼有：";
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            line += "  |";
        }
        // A slot whose bone is missing still prints its weight, after an empty name, so a line
        // holds four entries in slot order.
        line += engine::Format("{0}  {1}", BoneName(bones, weight.bones[k]), weight.weights[k]);
    }
    return line;
}

}  // namespace

BonesBinder::BonesBinder(Handle<SkinnedMeshRenderer> originSKM, Handle<SkinnedMeshRenderer> destSKM,
                         std::vector<Handle<Transform>> bones)
    : _originSKM(originSKM), _destSKM(destSKM), _bones(std::move(bones)) {}

void BonesBinder::BindBones() {
    if (!_originSKM || !_originSKM->SharedMesh() || !_destSKM || !_destSKM->SharedMesh()) {
        throw std::invalid_argument("BonesBinder.BindBones: both renderers need a mesh");
    }
    const Handle<Mesh> origin = _originSKM->SharedMesh();
    const Handle<Mesh> dest = _destSKM->SharedMesh();
    // Weight i of the origin is given to vertex i of the destination, so the counts must agree.
    // The check compares counts alone; the same vertex order in both meshes is a precondition.
    if (origin->BoneWeights().size() != static_cast<size_t>(dest->VertexCount())) {
        throw std::invalid_argument("BonesBinder.BindBones: " + dest->Name() + " has " +
                                    std::to_string(dest->VertexCount()) + " vertices, and " + origin->Name() +
                                    " weighs " + std::to_string(origin->BoneWeights().size()));
    }
    const std::vector<BoneWeight> sourceWeights = origin->BoneWeights();
    const std::vector<Handle<Transform>> sourceBones = _originSKM->Bones();
    // The old bones and poses are emptied before the weights change, so that the renumbered
    // indices are not paired with a list they were not made for.
    _destSKM->SetBones({});
    dest->SetBindPoses({});

    std::vector<BoneWeight> weights;
    weights.reserve(sourceWeights.size());
    for (const BoneWeight& weight : sourceWeights) {
        weights.push_back(GetBone(weight, sourceBones));
    }
    dest->SetBoneWeights(weights);

    const std::vector<Handle<Transform>> bones = _bones;
    const Matrix4x4 rendererToWorld = _destSKM->GetTransform()->LocalToWorldMatrix();
    std::vector<Matrix4x4> poses;
    poses.reserve(bones.size());
    for (const Handle<Transform>& bone : bones) {
        if (!bone) {
            throw std::invalid_argument("BonesBinder.BindBones: a destination bone is gone");
        }
        // Read from right to left, the pose takes a vertex from the renderer's space to the world
        // and then into the bone's own space. While the bones stay as they stand now, skinning
        // therefore leaves the vertices where they are.
        poses.push_back(bone->WorldToLocalMatrix() * rendererToWorld);
    }
    dest->SetBindPoses(poses);
    _destSKM->SetBones(bones);
}

// Works in two passes: the first renumbers the four slots and keeps the source names, the second
// moves weight between slots by those names. Example: Head_M 0.4, Morphs_A 0.3, Morphs_B 0.1 and
// Neck_M 0.2 become Head_M 0.8, two slots of 0 and Neck_M 0.2.
BoneWeight BonesBinder::GetBone(const BoneWeight& sourceWeight,
                                const std::vector<Handle<Transform>>& sourceBones) const {
    BoneWeight result = sourceWeight;
    std::array<std::string, 4> names;
    for (int k = 0; k < 4; ++k) {
        names[k] = BoneName(sourceBones, sourceWeight.bones[k]);
        // The fallback index is set first and stays when no live bone in `_bones` has the name.
        // With duplicate names the lowest index wins, because the search stops at its first match.
        result.bones[k] = kMissingBoneIndex;
        for (int b = 0; b < static_cast<int>(_bones.size()); ++b) {
            if (_bones[b] && _bones[b]->Name() == names[k]) {
                result.bones[k] = b;
                break;
            }
        }
    }
    int headSlot = -1;
    int firstMorphSlot = -1;
    float headSum = 0;
    float morphSum = 0;
    for (int k = 0; k < 4; ++k) {
        if (names[k] == kHeadBone) {
            headSum += result.weights[k];
            headSlot = k;
        } else if (IsMorphBone(names[k])) {
            morphSum += result.weights[k];
            // The weight is cleared here because its share is now in `morphSum`. The slot stays in
            // place with no influence.
            result.weights[k] = 0;
            if (firstMorphSlot < 0) {
                firstMorphSlot = k;
            }
        }
    }
    if (headSlot >= 0) {
        // The head's share is known only after all four slots have been seen, since morph slots
        // may come before or after it.
        result.weights[headSlot] = morphSum + headSum;
    } else if (firstMorphSlot >= 0) {
        // Without a head influence, the first morph slot carries the sum: Morphs_A 0.3 and
        // Morphs_B 0.1 become one influence of 0.4 on bone 9.
        result.bones[firstMorphSlot] = kMorphFallbackBoneIndex;
        result.weights[firstMorphSlot] = morphSum;
    }
    return result;
}

void BonesBinder::DeBugTest(Handle<SkinnedMeshRenderer> destRenderer, const std::vector<Handle<Transform>>& bones,
                            const std::string& flag) {
    if (!destRenderer || !destRenderer->SharedMesh()) {
        throw std::invalid_argument("BonesBinder.DeBugTest: the renderer has no mesh");
    }
    const std::vector<BoneWeight>& weights = destRenderer->SharedMesh()->BoneWeights();
    for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
        TestLog(weights[i], bones, i, flag);
    }
}

void BonesBinder::TestLog(const BoneWeight& weight, const std::vector<Handle<Transform>>& bones, int i,
                          const std::string& flag) {
    Debugger::Log(LogLine(weight, bones, i, flag));
}

void BonesBinder::TestLogForOne(const BoneWeight& weight, const std::vector<Handle<Transform>>& bones, int i,
                                const std::string& flag, const std::string& boneName) {
    for (int k = 0; k < 4; ++k) {
        // Returning at the first match logs a vertex once at most. An empty `boneName` matches a
        // slot whose bone is missing, as `BoneName` gives an empty name for it.
        if (BoneName(bones, weight.bones[k]) == boneName) {
            TestLog(weight, bones, i, flag);
            return;
        }
    }
}

void BonesBinder::Describe(ClassBuilder<BonesBinder>& type) {
    type.Constructor<Handle<SkinnedMeshRenderer>, Handle<SkinnedMeshRenderer>, std::vector<Handle<Transform>>>()
        .Field("_originSKM", &BonesBinder::_originSKM, Scripted)
        .Field("_destSKM", &BonesBinder::_destSKM, Scripted)
        .Field("_bones", &BonesBinder::_bones, Scripted)
        .Method("BindBones", &BonesBinder::BindBones, Scripted)
        .Method("GetBone", &BonesBinder::GetBone, Scripted)
        .Method("DeBugTest", &BonesBinder::DeBugTest, Scripted)
        .Method("TestLog", &BonesBinder::TestLog, Scripted)
        .Method("TestLogForOne", &BonesBinder::TestLogForOne, Scripted);
}

}  // namespace CharacterCustomize

/*
 * Poses a low-detail head like the high one and turns its skinned face into a plain mesh by doing
 * the skinning on the CPU. Loading or setting the renderers ends in a capture of the face mesh's
 * vertices, normals, tangents and weights into static arrays. Baking then copies the bone poses,
 * runs the captured arrays through the bone matrices and puts the result on the low renderer. All
 * state is static, so one head is handled at a time and a new capture replaces the last.
 */
#include "customise/bake/LowModelData.h"

#include "core/Debugger.h"
#include "customise/AssetsManager.h"
#include "customise/FaceEditorLink.h"
#include "customise/bake/FaceBakeHelp.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

void LowModelData::Load() {
    _lowpolyFace = AssetsManager::GetLowModel();
    if (!_lowpolyFace) {
        Debugger::LogError("LowModelData.Load: the low head could not be made");
        return;
    }
    const Handle<Transform> head = _lowpolyFace->GetTransform();
    // Each step down the hierarchy yields an empty handle when there is no child, so a head with
    // another layout falls through to the lookup by name instead of failing here.
    const Handle<Transform> first = head->ChildCount() > 0 ? head->GetChild(0) : Handle<Transform>();
    const Handle<Transform> face = first && first->ChildCount() > 0 ? first->GetChild(0) : Handle<Transform>();
    _lowModelSMR = face ? face->GetComponent<SkinnedMeshRenderer>() : nullptr;
    // The head kit holds its face one level deeper, in the mesh root's left half, under the editor's face name.
    if (!_lowModelSMR && first) {
        const Handle<Transform> named = first->Find("Left/" + AssetsManager::headMeshName);
        _lowModelSMR = named ? named->GetComponent<SkinnedMeshRenderer>() : nullptr;
    }
    _rootMesh = first;
    _rootHeadBone = {};
    if (_lowModelSMR) {
        // The loop does not stop at a match, so with two bones of that name the later one is kept.
        for (const Handle<Transform>& bone : _lowModelSMR->Bones()) {
            if (bone && bone->Name() == FaceBakeHelp::kHeadBone) {
                _rootHeadBone = bone;
            }
        }
    }
    Capture();
}

void LowModelData::setFaceMeshRender(Handle<SkinnedMeshRenderer> low, Handle<SkinnedMeshRenderer> high) {
    _lowModelSMR = low;
    _highModelSMR = high;
    Capture();
}

// Copies the arrays out of the mesh, because Bake replaces the renderer's shared mesh. On failure
// the arrays keep what an earlier capture left in them.
void LowModelData::Capture() {
    if (!_lowModelSMR || !_lowModelSMR->SharedMesh()) {
        Debugger::LogError("LowModelData: the low head has no face renderer with a mesh");
        return;
    }
    const Mesh& mesh = *_lowModelSMR->SharedMesh();
    _lowModelBoneWeights = mesh.BoneWeights();
    _lowModelVertices = mesh.Vertices();
    _lowModelNormals = mesh.Normals();
    _lowModelTangents = mesh.Tangents();
}

Handle<Mesh> LowModelData::Bake() {
    if (!_lowModelSMR) {
        Debugger::LogError("LowModelData.Bake: no low head was loaded");
        return {};
    }
    TransformBone();
    _resultMesh = CreateObject<Mesh>();
    _resultMesh->SetName("LowFaceBaked");
    // This runs before the new mesh is assigned, since ApplyBones reads bind poses, triangles and
    // UVs from the renderer's current shared mesh.
    ApplyBones(*_resultMesh, false);
    _lowModelSMR->SetSharedMesh(_resultMesh);
    return _resultMesh;
}

void LowModelData::TransformBone() {
    Handle<SkinnedMeshRenderer> high = _highModelSMR;
    if (!high && FaceEditorLink::Get()) {
        high = FaceEditorLink::Get()->HighFaceRenderer();
    }
    // Poses are copied by index, so equal bone counts are required; bone names are not compared.
    // On a mismatch the low head keeps its present pose and Bake goes on with that.
    if (!high || !_lowModelSMR || high->Bones().size() != _lowModelSMR->Bones().size()) {
        Debugger::LogError(" 高 低 模型的骨骼不同 !");
        return;
    }
    const std::vector<Handle<Transform>>& from = high->Bones();
    const std::vector<Handle<Transform>>& to = _lowModelSMR->Bones();
    for (size_t i = 0; i < to.size(); ++i) {
        if (from[i] && to[i]) {
            to[i]->SetLocalPose(from[i]->LocalPosition(), from[i]->LocalRotation(), from[i]->LocalScale());
        }
    }
}

void LowModelData::ApplyBones(Mesh& target, bool restore) {
    if (restore) {
        target.SetVertices(_lowModelVertices);
        target.SetNormals(_lowModelNormals);
        target.SetTangents(_lowModelTangents);
        target.SetBoneWeights(_lowModelBoneWeights);
        return;
    }
    const Mesh& low = *_lowModelSMR->SharedMesh();
    const std::vector<Handle<Transform>>& bones = _lowModelSMR->Bones();
    const std::vector<Matrix4x4>& bindPoses = low.BindPoses();
    Debugger::LogError("ApplyBones _lowModelSMR.bones {0}  bindposes {1}", bones.size(), bindPoses.size());
    const Handle<Transform> root = _lowModelSMR->RootBone();
    // Results are expressed in the root bone's space, or in world space when the renderer has no
    // root bone.
    const Matrix4x4 space = root ? root->WorldToLocalMatrix() : Matrix4x4::Identity();
    std::vector<Matrix4x4> matrices(bones.size(), Matrix4x4::Identity());
    for (size_t i = 0; i < bones.size() && i < bindPoses.size(); ++i) {
        if (bones[i]) {
            // Read from right to left: mesh space to bone space, bone to world, world to root. An
            // empty bone, or one past the last bind pose, keeps the identity: with 3 bones and 2
            // bind poses, matrix 2 stays identity.
            matrices[i] = space * bones[i]->LocalToWorldMatrix() * bindPoses[i];
        }
    }
    const std::vector<SkinningBone> skin = FaceBakeHelp::SkinningBones(matrices);
    MeshData data;
    const size_t count = _lowModelVertices.size();
    data.vertices.resize(count);
    data.normals.resize(_lowModelNormals.empty() ? 0 : count);
    data.tangents.resize(_lowModelTangents.empty() ? 0 : count);
    for (size_t k = 0; k < count && k < _lowModelBoneWeights.size(); ++k) {
        const Vector3 normal = k < _lowModelNormals.size() ? _lowModelNormals[k] : Vector3::Zero();
        const Vector4 tangent = k < _lowModelTangents.size() ? _lowModelTangents[k] : Vector4(0, 0, 0, 1);
        const SkinnedVertex skinned =
            FaceBakeHelp::ApplyBoneMatrix(_lowModelBoneWeights[k], skin, _lowModelVertices[k], normal, tangent);
        data.vertices[k] = skinned.position;
        if (!data.normals.empty()) {
            data.normals[k] = skinned.normal;
        }
        if (!data.tangents.empty()) {
            data.tangents[k] = skinned.tangent;
        }
    }
    data.indices = low.Triangles();
    // One submesh spans the whole index list: 3000 indices give start 0 and length 3000.
    data.subMeshes = {SubMesh{0, static_cast<int>(data.indices.size())}};
    data.uvs[0] = low.UVs(0);
    target.SetData(std::move(data));
    if (_lowModelSMR->LocalBounds()) {
        target.SetBounds(*_lowModelSMR->LocalBounds());
    }
}

void LowModelData::Describe(ClassBuilder<LowModelData>&) {}

}  // namespace CharacterCustomize

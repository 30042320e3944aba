#pragma once

#include <vector>

#include "engine/graphics/mesh/MeshData.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Mesh;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

/// The face editor's low-detail head, for its save: the whole pose of the editor's high head copied onto it and baked
/// into a mesh without skinning. Static; main thread only.
class LowModelData {
    BRASK_CLASS(LowModelData)

public:
    /// Loads the low head and captures its face mesh.
    static void Load();
    static void setFaceMeshRender(engine::Handle<engine::SkinnedMeshRenderer> low,
                                  engine::Handle<engine::SkinnedMeshRenderer> high);
    /// Gives the low face renderer the baked mesh too. Null when there is no low head.
    static engine::Handle<engine::Mesh> Bake();
    static void TransformBone();
    static void ApplyBones(engine::Mesh& target, bool restore);

    static engine::Handle<engine::GameObject> lowpolyFace() { return _lowpolyFace; }
    static engine::Handle<engine::Transform> rootHeadBone() { return _rootHeadBone; }
    static engine::Handle<engine::Transform> rootMesh() { return _rootMesh; }

private:
    static void Capture();

    static inline engine::Handle<engine::GameObject> _lowpolyFace;
    static inline engine::Handle<engine::SkinnedMeshRenderer> _lowModelSMR;
    static inline engine::Handle<engine::SkinnedMeshRenderer> _highModelSMR;
    static inline engine::Handle<engine::Mesh> _resultMesh;
    static inline engine::Handle<engine::Transform> _rootMesh;
    static inline engine::Handle<engine::Transform> _rootHeadBone;
    static inline std::vector<engine::BoneWeight> _lowModelBoneWeights;
    static inline std::vector<engine::Vector3> _lowModelVertices;
    static inline std::vector<engine::Vector3> _lowModelNormals;
    static inline std::vector<engine::Vector4> _lowModelTangents;
};

}  // namespace CharacterCustomize

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customise/BoneControlTool.h"
#include "engine/base/OrderedMap.h"
#include "engine/graphics/mesh/MeshData.h"
#include "engine/math/Vector4.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class MaterialPropertyBlock;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

class CameraControl;

/// The face editor's model, held for every part of the editor: the head model in use, its renderers, the one property
/// block they share, its landmark bones and its rig's control points, with the face as it was loaded (mesh and every
/// bone's local pose), from which the sliders work. It also owns the model root "CC". Each model load replaces every
/// piece, so a reader keeps no list across one. Loading also links the run-time face to the editor's key-frame
/// tables. Main thread only.
class OriginModelData {
    BRASK_CLASS(OriginModelData)

public:
    using BonePoses = std::vector<std::vector<float>>;
    using BoneIndex = engine::OrderedMap<std::string, int>;
    using Transforms = std::vector<engine::Handle<engine::Transform>>;
    using PivotMap = engine::OrderedMap<std::string, engine::Handle<engine::Transform>>;
    using Tools = std::vector<engine::Handle<BoneControlTool>>;

    /// A bone is a morph bone when its name has this many characters or more and begins with "Morphs".
    static constexpr size_t kMorphNameLength = 7;
    /// The ears' blend shapes are the face mesh's last two, fully on in the editor.
    static constexpr float kEarShapeWeight = 100;

    static void Init();
    /// Loads the editor's model from a head model template; `bodyModel` is not used.
    static void GetOriginModelData(engine::Handle<engine::GameObject> bodyModel,
                                   engine::Handle<engine::GameObject> headModel);
    /// Reads the renderers and the rig of a model given by its mesh node and its rig node.
    static void GetOriginModelData2(engine::Handle<engine::Transform> nodeHead,
                                    engine::Handle<engine::Transform> nodeBoneControl);
    static bool GetOriginalMeshData(engine::Handle<engine::SkinnedMeshRenderer> source);
    static void GetNoMorphBonesIndex();
    static void GetEarBlendShape(engine::Handle<engine::SkinnedMeshRenderer> source);
    static engine::Handle<engine::GameObject> GetCCModelRoot() { return _ccModelRoot; }
    /// Throws for a group that the rig lacks.
    static engine::Handle<engine::Transform> getBcpParentNameToTransform(const std::string& boneName);
    static void SetLookAtTarget(engine::Handle<engine::Transform> target);
    /// Gives the editor camera the model root as its head pivot and the four landmark bones.
    static void SetCameraParam(engine::Handle<CameraControl> cameraControl);
    /// The hand-over, the camera's first set-up, and the head looking at the camera.
    static void InitCameraParam(engine::Handle<CameraControl> cameraControl);
    /// The hand-over for a new model, the camera's pivots placed again, and the head looking at the camera.
    static void RefreshCameraParam(engine::Handle<CameraControl> cameraControl);
    static void EnableCC();
    static void DisableCC();

    static inline bool isDemo = false;
    static inline engine::Handle<engine::Transform> morphRootBone;
    static inline engine::Handle<engine::Transform> rightEyeBone;
    static inline engine::Handle<engine::Transform> noseBone;
    static inline engine::Handle<engine::Transform> mouthBone;
    static inline engine::Handle<engine::AudioSource> audioSource;

    static inline engine::Handle<engine::GameObject> _originheadModel;
    static inline engine::Handle<engine::GameObject> _originBodyModel;
    static inline engine::Handle<engine::Transform> _rootMesh;
    static inline engine::Handle<engine::Transform> _rootHeadBone;
    static inline engine::Handle<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    static inline std::vector<engine::Handle<engine::SkinnedMeshRenderer>> _browSMR{2};
    static inline std::vector<engine::Handle<engine::SkinnedMeshRenderer>> _eyeSMR{2};
    static inline std::vector<engine::Handle<engine::SkinnedMeshRenderer>> _eyeLashSMR{4};
    static inline std::shared_ptr<engine::MaterialPropertyBlock> _block;
    static inline engine::Handle<engine::Animator> _animator;
    static inline std::shared_ptr<BonePoses> _originalBoneTransformData = std::make_shared<BonePoses>();
    static inline std::shared_ptr<BoneIndex> _boneIndexFromNameDictionary = std::make_shared<BoneIndex>();
    static inline std::shared_ptr<Transforms> _bonesWithoutMorph = std::make_shared<Transforms>();
    static inline std::shared_ptr<std::vector<int>> _bonesWithoutMorphIndex = std::make_shared<std::vector<int>>();
    static inline std::shared_ptr<std::vector<engine::Vector3>> _originVertices;
    static inline std::shared_ptr<std::vector<engine::Vector3>> _originNormals;
    static inline std::shared_ptr<std::vector<engine::Vector4>> _originTangents;
    static inline std::shared_ptr<std::vector<engine::BoneWeight>> _originBoneWeights;
    static inline std::shared_ptr<Tools> _boneControlTools = std::make_shared<Tools>();
    static inline std::shared_ptr<PivotMap> _bcpParentNameToTransform = std::make_shared<PivotMap>();
    static inline bool _success = false;
    static inline engine::Handle<engine::GameObject> _ccModelRoot;

private:
    static void FindRenderers(engine::Handle<engine::Transform> left, engine::Handle<engine::Transform> right,
                              engine::Handle<engine::SkinnedMeshRenderer> face);
    static void ClearLists();
    static void ReadRig(engine::Handle<engine::Transform> rig);
    /// The control points of the left and the middle, once the right-hand ones and every pivot are known.
    static void InitListedTools();
};

}  // namespace CharacterCustomize

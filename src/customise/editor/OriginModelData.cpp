/*
 * Builds the face editor's shared model state: it takes in a head model, finds its renderers and
 * control points, and records the face mesh and each bone's local pose as the starting point for
 * editing. Both load methods run the same chain: FindRenderers stores the face renderer, then
 * ReadRig collects the pivots and tools, calls GetOriginalMeshData on that renderer and
 * initialises the listed tools last. The state is static, so a new load changes what every user of
 * the class sees. The camera methods read the landmark bones that GetOriginalMeshData finds, so
 * they belong after a load. EditorLink lets the run-time face read the same state through an
 * interface.
 */
#include "customise/editor/OriginModelData.h"

#include <stdexcept>

#include "core/Debugger.h"
#include "customise/AssetsManager.h"
#include "customise/FaceEditorLink.h"
#include "customise/LookAtForHead.h"
#include "customise/editor/CSV.h"
#include "customise/editor/CameraControl.h"
#include "customise/editor/ErrorManager.h"
#include "customise/editor/ParseString.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioSource.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// Child 0 is read as the mesh node and child 2 as the rig; GetOriginModelData checks this count on
// the demo copy only.
constexpr int kHeadModelChildren = 3;
constexpr std::string_view kModelRootName = "CC";
constexpr std::string_view kHeadBone = "Bip001 Head";
constexpr std::string_view kMorphPrefix = "Morphs";

/// The run-time face reads the editor's key-frame tables, rig and face renderer through this.
class EditorLink : public IFaceEditorLink {
public:
    // The names come back through the out argument of LoadBoneKeyFrames, so one call fills both
    // halves of the row.
    BoneKeyFrameRow ReadBoneKeyFrames(std::string_view path, std::string_view controlPointName) override {
        BoneKeyFrameRow row;
        row.keyFrames = CSV::LoadBoneKeyFrames(std::string(path), std::string(controlPointName), row.names);
        return row;
    }

    // An unknown group gives an empty handle here, whereas getBcpParentNameToTransform throws for
    // the same name.
    Handle<Transform> FindBcpParent(std::string_view groupName) override {
        const Handle<Transform>* pivot = OriginModelData::_bcpParentNameToTransform->TryGet(std::string(groupName));
        return pivot ? *pivot : Handle<Transform>();
    }

    // Read at call time, so the run-time face gets the renderer of the latest load and not the one
    // present when the link was made.
    Handle<SkinnedMeshRenderer> HighFaceRenderer() override { return OriginModelData::_skinnedMeshRenderer; }

    void ShowErrorDialog(std::string_view text) override { ErrorManager::ShowErrorDialog(text); }
};

// Keeps a link that is already set, so repeated calls cost nothing. Init and both load methods
// call it, and the loads do so before any control point is initialised.
void LinkEditor() {
    if (!FaceEditorLink::Get()) {
        FaceEditorLink::Set(std::make_shared<EditorLink>());
    }
}

// A missing holder, a missing child or a child without the component all end in an empty handle,
// so callers can pass on the result of ChildOrNull unchecked.
Handle<SkinnedMeshRenderer> RendererNamed(Handle<Transform> holder, std::string_view name) {
    if (!holder) {
        return {};
    }
    const Handle<Transform> found = holder->Find(name);
    return found ? found->GetGameObject()->GetComponent<SkinnedMeshRenderer>() : Handle<SkinnedMeshRenderer>();
}

// Lets a path through the hierarchy be followed step by step: once one level is missing, the
// deeper ones come out empty too. Only the upper bound is tested, so the index must not be
// negative.
Handle<Transform> ChildOrNull(Handle<Transform> parent, int index) {
    return parent && index < parent->ChildCount() ? parent->GetChild(index) : Handle<Transform>();
}

}  // namespace

// The root is created once and reused by later calls, but each call hides it again; EnableCC shows
// it.
void OriginModelData::Init() {
    LinkEditor();
    if (!_ccModelRoot) {
        _ccModelRoot = GameObject::Create(std::string(kModelRootName));
    }
    _ccModelRoot->SetActive(false);
}

void OriginModelData::GetOriginModelData(Handle<GameObject> /*bodyModel*/, Handle<GameObject> headModel) {
    Debugger::LogError(" enter OriginModelData GetOriginModelData");
    if (!headModel) {
        throw std::invalid_argument("OriginModelData.GetOriginModelData needs a head model");
    }
    LinkEditor();
    // In demo mode the editor works on its own copy under the model root, so the previous copy is
    // destroyed first and the template is left as it is.
    if (isDemo) {
        if (_originheadModel) {
            Destroy(_originheadModel.Get());
        }
        if (_originBodyModel) {
            Destroy(_originBodyModel.Get());
        }
        // Init also hides the root, so it runs only when there is none; a reload under an existing
        // root leaves its visibility alone.
        if (!_ccModelRoot) {
            Init();
        }
        _originheadModel = Instantiate(headModel, _ccModelRoot->GetTransform());
        _originheadModel->SetActive(true);
        audioSource = _originheadModel->GetComponent<AudioSource>();
        // With any other child count the load ends here, before the renderers and the rig are
        // read.
        if (_originheadModel->GetTransform()->ChildCount() != kHeadModelChildren) {
            return;
        }
    } else {
        // Outside demo mode the given object itself becomes the editor's model: no copy is made,
        // it is not moved under the model root, and audioSource is not set.
        _originheadModel = headModel;
    }
    const Handle<Transform> head = _originheadModel->GetTransform();
    _rootMesh = ChildOrNull(head, 0);
    _animator = _originheadModel->GetComponent<Animator>();
    // Readers of _animator can count on a component being there after this point, even for a model
    // that came without one.
    if (!_animator) {
        _animator = _originheadModel->AddComponent<Animator>();
    }
    // Under the mesh node, child 0 holds the left-side parts and the face mesh, and child 1 the
    // right-side parts.
    const Handle<Transform> left = ChildOrNull(_rootMesh, 0);
    FindRenderers(left, ChildOrNull(_rootMesh, 1), RendererNamed(left, AssetsManager::headMeshName));
    ReadRig(ChildOrNull(head, 2));
}

// Replaces only what the renderers and the rig supply; _originheadModel, _rootMesh and _animator
// keep their earlier values. The face is looked up from the mesh node itself here, not from its
// left child as in GetOriginModelData.
void OriginModelData::GetOriginModelData2(Handle<Transform> nodeHead, Handle<Transform> nodeBoneControl) {
    Debugger::LogError(" enter OriginModelData GetOriginModelData2");
    if (!nodeHead) {
        throw std::invalid_argument("OriginModelData.GetOriginModelData2 needs the model's mesh node");
    }
    LinkEditor();
    FindRenderers(ChildOrNull(nodeHead, 0), ChildOrNull(nodeHead, 1), RendererNamed(nodeHead, "Geo_Head"));
    ReadRig(nodeBoneControl);
}

void OriginModelData::FindRenderers(Handle<Transform> left, Handle<Transform> right, Handle<SkinnedMeshRenderer> face) {
    // Must be stored before ReadRig runs, since ReadRig hands this field to GetOriginalMeshData.
    _skinnedMeshRenderer = face;
    // Position carries the meaning in these lists: left comes before right, and the lashes go
    // lower then upper on each side, so _eyeLashSMR[2] is the lower right lash. A part that is not
    // found stays as an empty handle, which keeps the others in place.
    _browSMR = {RendererNamed(left, "Meimao_L"), RendererNamed(right, "Meimao_R")};
    _eyeSMR = {RendererNamed(left, "Eyeball_L"), RendererNamed(right, "Eyeball_R")};
    _eyeLashSMR = {RendererNamed(left, "Eyelash_Down_L"), RendererNamed(left, "Eyelash_Up_L"),
                   RendererNamed(right, "Eyelash_Down_R"), RendererNamed(right, "Eyelash_Up_R")};
    _block = std::make_shared<MaterialPropertyBlock>();
}

// Empties the lists in place, so a holder of one of these pointers sees it cleared and refilled.
// The mesh arrays are instead allocated anew in GetOriginalMeshData, and a holder of those keeps
// the old data.
void OriginModelData::ClearLists() {
    _originalBoneTransformData->clear();
    _boneIndexFromNameDictionary->clear();
    _bonesWithoutMorph->clear();
    _bonesWithoutMorphIndex->clear();
    _boneControlTools->clear();
    _bcpParentNameToTransform->clear();
}

// Expects each child of the rig to be a group whose first child is the pivot and whose first
// grandchild carries the BoneControlTool. The map is keyed by the group's name but holds the
// pivot.
void OriginModelData::ReadRig(Handle<Transform> rig) {
    ClearLists();
    if (!rig) {
        Debugger::LogError("The editor's head model has no face rig");
    }
    // The rig is tested in the loop condition, so without one the loop is skipped and the face
    // data below is still read.
    for (int index = 0; rig && index < rig->ChildCount(); ++index) {
        const Handle<Transform> group = rig->GetChild(index);
        const Handle<Transform> pivot = ChildOrNull(group, 0);
        const Handle<Transform> point = ChildOrNull(pivot, 0);
        const Handle<BoneControlTool> tool =
            point ? point->GetGameObject()->GetComponent<BoneControlTool>() : Handle<BoneControlTool>();
        // One malformed group is logged and left out of both the map and the tool list; the
        // remaining groups are still read.
        if (!tool) {
            Debugger::LogError("The face rig's group {0} holds no control point under its pivot", group->Name());
            continue;
        }
        (*_bcpParentNameToTransform)[group->Name()] = pivot;
        // Points with the suffix "R" are initialised at once and kept out of the list; the others
        // wait for InitListedTools. A reader of _boneControlTools therefore meets no right-hand
        // point.
        if (ParseString::GetSuffix(point->Name()) != "R") {
            _boneControlTools->push_back(tool);
        } else {
            tool->Init();
        }
    }
    // Has to be set before the next call, which otherwise stops with an error dialog.
    _success = true;
    GetOriginalMeshData(_skinnedMeshRenderer);
    InitListedTools();
}

void OriginModelData::InitListedTools() {
    for (const Handle<BoneControlTool>& tool : *_boneControlTools) {
        tool->Init();
    }
}

// Returns true only when the head bone was found. A false result does not mean that nothing
// changed: if only the head bone is missing, the mesh arrays, poses and bone indices are already
// stored.
bool OriginModelData::GetOriginalMeshData(Handle<SkinnedMeshRenderer> source) {
    if (!_success) {
        ErrorManager::ShowErrorDialog("模型结构不符合要求！");
        return false;
    }
    if (!source) {
        Debugger::LogError("The editor's head model has no face renderer named {0}", AssetsManager::headMeshName);
        return false;
    }
    const Handle<Mesh> mesh = source->SharedMesh();
    // A renderer without a mesh yields empty arrays, not null pointers, for these four fields.
    _originBoneWeights =
        std::make_shared<std::vector<BoneWeight>>(mesh ? mesh->BoneWeights() : std::vector<BoneWeight>());
    _originVertices = std::make_shared<std::vector<Vector3>>(mesh ? mesh->Vertices() : std::vector<Vector3>());
    _originNormals = std::make_shared<std::vector<Vector3>>(mesh ? mesh->Normals() : std::vector<Vector3>());
    _originTangents = std::make_shared<std::vector<Vector4>>(mesh ? mesh->Tangents() : std::vector<Vector4>());
    _boneIndexFromNameDictionary->clear();
    const std::vector<Handle<Transform>>& bones = source->Bones();
    if (bones.empty()) {
        return false;
    }
    // Cleared first, so that the check after the loop tells whether this face has the bone and not
    // whether an earlier one had it.
    _rootHeadBone = nullptr;
    for (size_t index = 0; index < bones.size(); ++index) {
        const Handle<Transform> bone = bones[index];
        if (!bone) {
            Debugger::LogError("The face renderer's bone {0} is missing; it keeps a rest pose", index);
            _originalBoneTransformData->push_back({0, 0, 0, 0, 0, 0, 1, 1, 1});
            continue;
        }
        const std::string& name = bone->Name();
        // Bones are matched by exact name. The four landmarks found here are what SetCameraParam
        // later hands to the camera.
        if (name == kHeadBone) {
            _rootHeadBone = bone;
        } else if (name == "Morphs_All_Core") {
            morphRootBone = bone;
        } else if (name == "Morphs_Eye_Core_R") {
            rightEyeBone = bone;
        } else if (name == "Morphs_Nose_Core") {
            noseBone = bone;
        } else if (name == "Morphs_UpLip_Mid") {
            mouthBone = bone;
        }
        (*_boneIndexFromNameDictionary)[name] = static_cast<int>(index);
        // Values are relative to the parent bone. A row holds nine numbers: 0 to 2 position, 3 to
        // 5 Euler angles, 6 to 8 scale, so the y scale is element 7.
        const Vector3 position = bone->LocalPosition();
        const Vector3 angles = bone->LocalEulerAngles();
        const Vector3 scale = bone->LocalScale();
        _originalBoneTransformData->push_back(
            {position.x, position.y, position.z, angles.x, angles.y, angles.z, scale.x, scale.y, scale.z});
    }
    if (!_rootHeadBone) {
        ErrorManager::ShowErrorDialog("头骨骼的命名不正确");
        return false;
    }
    return true;
}

// Appends to lists that ClearLists empties during a load, so it is meant to run once after each
// load; a second run would add the same bones again.
void OriginModelData::GetNoMorphBonesIndex() {
    if (!_skinnedMeshRenderer) {
        return;
    }
    const std::vector<Handle<Transform>>& bones = _skinnedMeshRenderer->Bones();
    for (size_t index = 0; index < bones.size(); ++index) {
        if (!bones[index]) {
            continue;
        }
        const std::string& name = bones[index]->Name();
        // A name under seven characters adds its index but not its transform: "Bip001" goes into
        // the index list only, while "Bip001 Head" goes into both. Entry i of one list therefore
        // need not belong to entry i of the other.
        if (name.size() < kMorphNameLength) {
            _bonesWithoutMorphIndex->push_back(static_cast<int>(index));
        } else if (!name.starts_with(kMorphPrefix)) {
            _bonesWithoutMorphIndex->push_back(static_cast<int>(index));
            _bonesWithoutMorph->push_back(bones[index]);
        }
    }
}

void OriginModelData::GetEarBlendShape(Handle<SkinnedMeshRenderer> source) {
    if (!source || !source->SharedMesh()) {
        return;
    }
    const int count = source->SharedMesh()->BlendShapeCount();
    // The lower bound is held at 0 for meshes with fewer than two shapes: with 52 shapes the loop
    // sets 50 and 51, with one it sets shape 0, and with none it does nothing.
    for (int shape = std::max(0, count - 2); shape < count; ++shape) {
        source->SetBlendShapeWeight(shape, kEarShapeWeight);
    }
}

// The name is that of a rig group, and the result is the pivot below it, as stored by ReadRig.
Handle<Transform> OriginModelData::getBcpParentNameToTransform(const std::string& boneName) {
    const Handle<Transform>* pivot = _bcpParentNameToTransform->TryGet(boneName);
    if (!pivot) {
        throw std::out_of_range("The editor's face rig has no group " + boneName);
    }
    return *pivot;
}

// Does nothing without a head model or without a LookAtForHead on its root object. The target is
// set before Init, so Init already runs with the new one.
void OriginModelData::SetLookAtTarget(Handle<Transform> target) {
    if (!_originheadModel) {
        return;
    }
    if (const Handle<LookAtForHead> lookAt = _originheadModel->GetComponent<LookAtForHead>()) {
        lookAt->setTarget(target);
        lookAt->Init();
    }
}

void OriginModelData::SetCameraParam(Handle<CameraControl> cameraControl) {
    if (!cameraControl) {
        throw std::invalid_argument("OriginModelData: the editor camera to hand the model to is missing");
    }
    // The camera's head pivot is the model root, not _rootHeadBone; without a root it gets an
    // empty handle.
    cameraControl->head = _ccModelRoot ? Handle<Transform>(_ccModelRoot->GetTransform()) : Handle<Transform>();
    cameraControl->morphRoot = morphRootBone;
    cameraControl->rightEye = rightEyeBone;
    cameraControl->nose = noseBone;
    cameraControl->mouth = mouthBone;
}

void OriginModelData::InitCameraParam(Handle<CameraControl> cameraControl) {
    // Throws for a missing camera, so the calls on it below are reached only with a valid handle.
    SetCameraParam(cameraControl);
    cameraControl->Init();
    SetLookAtTarget(CameraControl::cameraTransform());
}

void OriginModelData::RefreshCameraParam(Handle<CameraControl> cameraControl) {
    SetCameraParam(cameraControl);
    cameraControl->Refresh();
    SetLookAtTarget(CameraControl::cameraTransform());
}

// Without a model root this does nothing, so it may be called before Init.
void OriginModelData::EnableCC() {
    if (_ccModelRoot) {
        _ccModelRoot->SetActive(true);
    }
}

void OriginModelData::DisableCC() {
    if (_ccModelRoot) {
        _ccModelRoot->SetActive(false);
    }
}

// Publishes the state to scripts. The properties are getters that read the static at each access,
// so they follow the latest load. Those returning a shared pointer give scripts the same list the
// editor uses, while the brow, eye and lash renderer lists are returned as copies.
void OriginModelData::Describe(ClassBuilder<OriginModelData>& type) {
    using Self = OriginModelData;
    type.Method("Init", &Self::Init, Scripted)
        .Method("getBcpParentNameToTransform", &Self::getBcpParentNameToTransform, Scripted)
        .Method("GetOriginModelData2", &Self::GetOriginModelData2, Scripted)
        .Method("GetOriginModelData", &Self::GetOriginModelData, Scripted)
        .Method("GetOriginalMeshData", &Self::GetOriginalMeshData, Scripted)
        .Method("GetNoMorphBonesIndex", &Self::GetNoMorphBonesIndex, Scripted)
        .Method("GetCCModelRoot", &Self::GetCCModelRoot, Scripted)
        .Method("RefreshCameraParam", &Self::RefreshCameraParam, Scripted)
        .Method("InitCameraParam", &Self::InitCameraParam, Scripted)
        .Method("EnableCC", &Self::EnableCC, Scripted)
        .Method("DisableCC", &Self::DisableCC, Scripted)
        .Field("isDemo", &Self::isDemo, Scripted)
        .Property(
            "originHeadModel", +[] { return _originheadModel; }, Scripted)
        .Property(
            "originBodyModel", +[] { return _originBodyModel; }, Scripted)
        .Property(
            "rootMesh", +[] { return _rootMesh; }, Scripted)
        .Property(
            "rootHeadBone", +[] { return _rootHeadBone; }, Scripted)
        .Property(
            "skinnedMeshRenderer", +[] { return _skinnedMeshRenderer; }, Scripted)
        .Property(
            "browSMR", +[] { return _browSMR; }, Scripted)
        .Property(
            "eyeSMR", +[] { return _eyeSMR; }, Scripted)
        .Property(
            "eyeLashSMR", +[] { return _eyeLashSMR; }, Scripted)
        .Property(
            "block", +[] { return _block; }, Scripted)
        .Property(
            "animator", +[] { return _animator; }, Scripted)
        .Property(
            "originalBoneTransformData", +[] { return _originalBoneTransformData; }, Scripted)
        .Property(
            "boneIndexFromNameDictionary", +[] { return _boneIndexFromNameDictionary; }, Scripted)
        .Property(
            "bonesWithoutMorph", +[] { return _bonesWithoutMorph; }, Scripted)
        .Property(
            "bonesWithoutMorphIndex", +[] { return _bonesWithoutMorphIndex; }, Scripted)
        .Property(
            "originVertices", +[] { return _originVertices; }, Scripted)
        .Property(
            "originNormals", +[] { return _originNormals; }, Scripted)
        .Property(
            "originTangents", +[] { return _originTangents; }, Scripted)
        .Property(
            "originBoneWeights", +[] { return _originBoneWeights; }, Scripted)
        .Property(
            "boneControlTools", +[] { return _boneControlTools; }, Scripted)
        .Property(
            "bcpParentNameToTransform", +[] { return _bcpParentNameToTransform; }, Scripted)
        .Property(
            "ccModelRoot", +[] { return _ccModelRoot; }, Scripted)
        .Field("morphRootBone", &Self::morphRootBone, Scripted)
        .Field("rightEyeBone", &Self::rightEyeBone, Scripted)
        .Field("noseBone", &Self::noseBone, Scripted)
        .Field("mouthBone", &Self::mouthBone, Scripted)
        .Field("audioSource", &Self::audioSource, Scripted);
}

}  // namespace CharacterCustomize

/*
 * Ends an editing session: it builds a low copy of the finished character beside the high one,
 * sets up the buttons that switch between them, and appends the chosen values to four text files.
 * Save runs the whole sequence; its steps are also registered for scripts and can be called on
 * their own. Models come first and files second, and the steps within the model part depend on
 * their order, because objects change parents and so change child indices. The camera control and
 * the file paths are static and shared by all calls.
 */
#include "customise/editor/SaveMorphedModel.h"

#include <stdexcept>

#include "character/sway/MWSwayBone.h"
#include "character/sway/SwayColliders.h"
#include "core/Debugger.h"
#include "customise/bake/LowModelData.h"
#include "customise/editor/CameraControl.h"
#include "customise/editor/IMorphItem.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/PlayAnimation.h"
#include "customise/editor/SwitchButton.h"
#include "customise/editor/SwitchHighAndLow.h"
#include "engine/animation/Animator.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/device/Application.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

constexpr std::string_view kExtension = ".csv";
constexpr std::string_view kSelectionKeyword = "_LALALA";
// A hair model holds its mesh first and the root of its bones second.
constexpr int kHairMesh = 0;
constexpr int kHairBones = 1;
// The model root holds the head model first, then the outfit that a save leaves.
constexpr int kHeadChild = 0;
constexpr int kOutfitChild = 1;

/// Values joined by single commas.
class Line {
public:
    // Points take the overload below instead of this template, so a Vector2 adds two values rather
    // than one.
    template <class T>
    void Add(T value) {
        // The comma goes before each value but the first, which leaves none at the end of the
        // line.
        if (!m_text.empty()) {
            m_text += ',';
        }
        m_text += Format("{0}", value);
    }
    void Add(Vector2 point) {
        Add(point.x);
        Add(point.y);
    }

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// Group order, then slider order within the group, fixes the columns. The lines carry no headings,
// so reordering the sliders changes what a column means.
void AddSliders(Line& line, const SaveMorphedModel::SliderGroups& groups) {
    for (const auto& group : groups) {
        for (const Handle<Slider>& slider : group) {
            if (!slider) {
                // Skipping a missing slider would shift all later columns, so the line is given
                // up. It is thrown before WriteFile, so this file gets no partial line.
                throw std::invalid_argument("A result line names a slider that is gone");
            }
            line.Add(slider->GetValue());
        }
    }
}

// The reference points into the shared record and is good only while the caller's list still holds
// it.
const ResultData& Record(const std::shared_ptr<ResultData>& result) {
    if (!result) {
        throw std::invalid_argument("A result line needs every item's record");
    }
    return *result;
}

Handle<Animator> AnimatorOf(const Handle<Transform>& parent, int child) {
    if (!parent || parent->ChildCount() <= child) {
        // An empty handle is a valid answer: PlayAnimation checks its animators and does nothing
        // without them.
        return {};
    }
    return parent->GetChild(child)->GetGameObject()->GetComponent<Animator>();
}

Handle<Transform> ChildOrNull(const Handle<Transform>& parent, int child) {
    return parent && parent->ChildCount() > child ? Handle<Transform>(parent->GetChild(child)) : Handle<Transform>();
}

/// The low copy's hair: its mesh on the low face, its bones on the low head bone, posed as the high hair's, and every
/// sway bone colliding with the low head.
void DressLowFace(const Handle<GameObject>& hairCopy, const Handle<Transform>& hairBone) {
    // Both children are fetched before either is moved. Once the mesh leaves, the bones slide from
    // index 1 to index 0 and a later lookup at 1 would miss them.
    const Handle<Transform> mesh = ChildOrNull(hairCopy->GetTransform(), kHairMesh);
    const Handle<Transform> bones = ChildOrNull(hairCopy->GetTransform(), kHairBones);
    const Handle<Transform> headBone = LowModelData::rootHeadBone();
    if (mesh && LowModelData::rootMesh()) {
        mesh->SetParent(LowModelData::rootMesh());
    }
    if (!bones || !headBone) {
        Debugger::LogError("SaveMorphedModel: the low copy's hair has no bones, or the low face no head bone");
        return;
    }
    bones->SetParent(headBone);
    if (const Handle<Morwen::Animation::SwayColliderBase> collider =
            headBone->GetGameObject()->GetComponent<Morwen::Animation::SwayColliderBase>()) {
        for (const Handle<Morwen::Animation::MWSwayBone>& sway :
             bones->GetGameObject()->GetComponentsInChildren<Morwen::Animation::MWSwayBone>(true)) {
            sway->m_Colliders.push_back(collider);
        }
    }
    // The high hair must already hang on the high head bone at this point, since its local pose is
    // read relative to that bone and given to the copy relative to the low one.
    if (hairBone) {
        bones->SetLocalPose(hairBone->LocalPosition(), hairBone->LocalRotation(), hairBone->LocalScale());
    }
}

/// A switch button shows one model and hides the other; before that it sends the one it hides back to idle and turns
/// the camera to the one it shows.
void Arm(const Handle<SwitchButton>& button, const Handle<GameObject>& open, const Handle<GameObject>& close,
         Handle<Animator> headAnimator, Handle<Animator> clothAnimator) {
    if (!button) {
        return;
    }
    button->openObj = open;
    button->closeObj = close;
    // The pivot and the animators are captured by value, because the handler runs long after this
    // call has returned.
    const Handle<Transform> pivot = open->GetTransform();
    button->onTabSelected += Bind(button.Get(), [pivot, headAnimator, clothAnimator] {
        SaveMorphedModel::SetCameraPivot(pivot, headAnimator, clothAnimator);
    });
}

}  // namespace

void SaveMorphedModel::Save(std::shared_ptr<IMorphItem> morphHair, std::shared_ptr<IMorphItem> morphPreview,
                            Handle<GameObject> tabGroup, Handle<GameObject> contentGroup,
                            const SliderGroups& morphBoneSliders, const SliderGroups& morphMakeupSliders,
                            const Results& makeupResult, const Results& hairResult,
                            Handle<CameraControl> cameraControl) {
    // Checked before anything is changed, so a refused call leaves the editor as it was.
    if (!morphHair || !morphPreview || !cameraControl) {
        throw std::invalid_argument("SaveMorphedModel.Save needs the hair item, the preview item and the camera");
    }
    if (tabGroup) {
        tabGroup->SetActive(false);
    }
    if (contentGroup) {
        contentGroup->SetActive(false);
    }
    // Has to be set before SavemMorphedModel, which turns the camera through SetCameraPivot.
    _cameraControl = cameraControl;
    SetSavePaths();
    // Has to come before the model root is copied, since the copy takes along whatever outfits
    // still hang there and the outfit is then found by its index.
    morphPreview->RemoveCloth();
    if (const Handle<GameObject> root = OriginModelData::_ccModelRoot) {
        // Done while the root still has its parent; SavemMorphedModel detaches it, and this lookup
        // would then find nothing.
        if (Transform* parent = root->GetTransform()->Parent()) {
            parent->SetRotation(Quaternion::Identity());
        }
    }
    CameraControl::SaveState();
    morphHair->RemoveHairBone();
    SavemMorphedModel(morphHair->GetSelectHairBone(), morphHair->GetSelectHairMesh());
    Shader::DisableKeyword(kSelectionKeyword);
    // The files are written even if SavemMorphedModel returned early for want of a model.
    SaveBoneResultValue(morphBoneSliders);
    SaveMakeupResultValue(morphMakeupSliders, makeupResult);
    SaveHairResultValue(hairResult);
    SaveClothResultValue(morphPreview->GetIndex());
}

void SaveMorphedModel::SavemMorphedModel(Handle<Transform> hairBone, Handle<Transform> hairMesh) {
    const Handle<GameObject> high = OriginModelData::_originheadModel;
    const Handle<GameObject> root = OriginModelData::_ccModelRoot;
    // Returns before any object is copied or moved.
    if (!high || !root) {
        Log::Info("  originModel in SaveNielian  is null ");
        return;
    }
    // The hair is copied while its mesh is still under the hair model. After the moves below, the
    // mesh's parent would be the face's mesh root, and the wrong object would be copied.
    Transform* hairModel = hairMesh ? hairMesh->Parent() : nullptr;
    const Handle<GameObject> hairCopy =
        hairModel ? Instantiate(Handle<GameObject>(hairModel->GetGameObject())) : Handle<GameObject>();

    root->GetTransform()->SetParent(nullptr);
    const Handle<GameObject> lowRoot = Instantiate(root);
    // The low copy needs only the outfit, as its head comes from the bake. Immediate destruction
    // matters: the outfit becomes child 0 at once, and the lookup of lowBody further down relies
    // on that.
    if (const Handle<Transform> headCopy = ChildOrNull(lowRoot->GetTransform(), kHeadChild)) {
        DestroyImmediate(headCopy->GetGameObject());
    }

    if (hairMesh && OriginModelData::_rootMesh) {
        hairMesh->SetParent(OriginModelData::_rootMesh);
    }
    // Also needed by DressLowFace, which reads this bone's local pose after the move.
    if (hairBone && OriginModelData::_rootHeadBone) {
        hairBone->SetParent(OriginModelData::_rootHeadBone);
    }

    LowModelData::Load();
    LowModelData::Bake();
    const Handle<GameObject> lowFace = LowModelData::lowpolyFace();
    if (hairCopy) {
        DressLowFace(hairCopy, hairBone);
    }
    // Attached only after the copied head is gone, so it follows the outfit among the children.
    if (lowFace) {
        lowFace->GetTransform()->SetParent(lowRoot->GetTransform());
    }

    const Handle<Animator> highHead = OriginModelData::_animator;
    // The high root still has its head at 0, so its outfit is child 1, while in the low copy the
    // outfit is child 0.
    const Handle<Animator> highBody = AnimatorOf(root->GetTransform(), kOutfitChild);
    const Handle<Animator> lowHead = lowFace ? lowFace->GetComponent<Animator>() : Handle<Animator>();
    const Handle<Animator> lowBody = AnimatorOf(lowRoot->GetTransform(), 0);
    SwitchHighAndLow::MoveMotionAndAction(lowHead, lowBody);

    OriginModelData::DisableCC();
    // The camera goes to the low copy while the high model, which it leaves, returns to idle.
    SetCameraPivot(lowRoot->GetTransform(), highHead, highBody);
    SwitchHighAndLow::switchHighAndLowUI->SetActive(true);
    // Each button gets the model to show, the model to hide, and the animators of the one to hide:
    // switchToHigh shows root and idles the low pair, switchToLow the reverse.
    Arm(SwitchHighAndLow::switchToHigh, root, lowRoot, lowHead, lowBody);
    Arm(SwitchHighAndLow::switchToLow, lowRoot, root, highHead, highBody);
}

void SaveMorphedModel::SetCameraPivot(Handle<Transform> head, Handle<Animator> headAnimator,
                                      Handle<Animator> clothAnimator) {
    // With an unusable animator this does nothing, but the camera is still turned.
    PlayAnimation::PlayIdleAnimation(headAnimator, clothAnimator);
    if (_cameraControl) {
        _cameraControl->head = head;
    }
}

void SaveMorphedModel::SetSavePaths() {
    const std::string folder = Application::PersistentDataPath();
    // The names have no extension here because WriteFile adds it: "boneResult" becomes
    // "boneResult.csv".
    _boneValueSavePath = Files::Join(folder, "boneResult");
    _makeupValueSavePath = Files::Join(folder, "makeupResult");
    _hairValueSavePath = Files::Join(folder, "hairResult");
    _clothValueSavePath = Files::Join(folder, "clothResult");
}

void SaveMorphedModel::SaveBoneResultValue(const SliderGroups& morphBoneSliders) {
    // Set again in each of the save methods, so that one called directly from a script does not
    // depend on Save having run.
    SetSavePaths();
    Line line;
    AddSliders(line, morphBoneSliders);
    WriteFile(_boneValueSavePath, line.Text());
}

void SaveMorphedModel::SaveMakeupResultValue(const SliderGroups& morphMakeupSliders, const Results& makeupResult) {
    SetSavePaths();
    Line line;
    AddSliders(line, morphMakeupSliders);
    // Each record follows the sliders with four values. Index 3, hue 1.5 and point (0.25, -0.5)
    // add 3,1.5,0.25,-0.5 to the line.
    for (const auto& result : makeupResult) {
        const ResultData& record = Record(result);
        line.Add(record.index);
        line.Add(record.hue);
        line.Add(record.sv);
    }
    WriteFile(_makeupValueSavePath, line.Text());
}

void SaveMorphedModel::SaveHairResultValue(const Results& hairResult) {
    SetSavePaths();
    Line line;
    // Ten values per record: the index, then three groups of a hue and a point. Unused colours are
    // written too, so the width stays the same.
    for (const auto& result : hairResult) {
        const ResultData& record = Record(result);
        line.Add(record.index);
        line.Add(record.hue);
        line.Add(record.sv);
        line.Add(record.hue1);
        line.Add(record.sv1);
        line.Add(record.hue2);
        line.Add(record.sv2);
    }
    WriteFile(_hairValueSavePath, line.Text());
}

void SaveMorphedModel::SaveClothResultValue(int clothIndex) {
    SetSavePaths();
    WriteFile(_clothValueSavePath, Format("{0}", clothIndex));
}

void SaveMorphedModel::WriteFile(const std::string& path, const std::string& text) {
    // Appends instead of replacing, so earlier saves stay and the newest is the last line. The
    // path must come without its extension.
    Files::Append(path + std::string(kExtension), text + "\n");
}

void SaveMorphedModel::Describe(ClassBuilder<SaveMorphedModel>& type) {
    type.Field("_cameraControl", &_cameraControl, Scripted)
        .Method("Save", &SaveMorphedModel::Save, Scripted)
        .Method("SavemMorphedModel", &SaveMorphedModel::SavemMorphedModel, Scripted)
        .Method("SetCameraPivot", &SaveMorphedModel::SetCameraPivot, Scripted)
        .Method("SaveBoneResultValue", &SaveMorphedModel::SaveBoneResultValue, Scripted)
        .Method("SaveMakeupResultValue", &SaveMorphedModel::SaveMakeupResultValue, Scripted)
        .Method("SaveHairResultValue", &SaveMorphedModel::SaveHairResultValue, Scripted)
        .Method("SaveClothResultValue", &SaveMorphedModel::SaveClothResultValue, Scripted)
        .Method("WriteFile", &SaveMorphedModel::WriteFile, Scripted);
}

void ResultData::Describe(ClassBuilder<ResultData>& type) {
    // The color field is open to scripts, but the result lines above leave it out and store hue
    // and sv instead.
    type.Field("index", &ResultData::index, Scripted)
        .Field("color", &ResultData::color, Scripted)
        .Field("hue", &ResultData::hue, Scripted)
        .Field("sv", &ResultData::sv, Scripted)
        .Field("hue1", &ResultData::hue1, Scripted)
        .Field("sv1", &ResultData::sv1, Scripted)
        .Field("hue2", &ResultData::hue2, Scripted)
        .Field("sv2", &ResultData::sv2, Scripted)
        .Constructor<>();
}

}  // namespace CharacterCustomize

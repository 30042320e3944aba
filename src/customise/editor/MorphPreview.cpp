/*
 * Builds the preview section of the character editor: four round tab entries, each with a panel
 * that lists facial motions, outfits, actions or environments as buttons. The constructor runs the
 * four builders in turn, and each binds its button handlers back to the methods here or to the
 * scene switcher. Outfits are model clones kept in slots that run parallel to their animators and
 * buttons, so one index names an outfit everywhere. SelectCloth is the hub: it decides which clone
 * is visible and which animator PlayMotion and PlayAction drive. Refresh rebuilds the clones in
 * their slots while the buttons stay, and RemoveCloth drops the clones that are not selected.
 */
#include "customise/editor/MorphPreview.h"

#include <stdexcept>

#include "core/Debugger.h"
#include "customise/AssetsManager.h"
#include "customise/LookAtForBody.h"
#include "customise/editor/CameraControl.h"
#include "customise/editor/CircleScrollGroup.h"
#include "customise/editor/ItemGrid.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/PlayAnimation.h"
#include "customise/editor/PreviewData.h"
#include "customise/editor/ResultData.h"
#include "customise/editor/SwitchScene.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "customise/editor/UIControllor.h"
#include "engine/animation/Animator.h"
#include "engine/base/Format.h"
#include "engine/canvas/events/EventData.h"
#include "engine/content/Resources.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// Appended to an entry's object name, not to its visible label: "motion" becomes "motionTab",
// while the label is passed separately.
constexpr const char* kTabSuffix = "Tab";
constexpr const char* kEnvironmentName = "enviro";

// Fetches a child that a template is expected to have, and turns a changed template into an
// exception that names the parent. A null parent fails the same way as a short one: with 0
// children, index 0 already throws, since 0 <= 0. The index is not checked from below, so callers
// pass constants from 0 up.
Handle<Transform> ChildOf(const Handle<Transform>& parent, int index, const std::string& what) {
    if (!parent || parent->ChildCount() <= index) {
        throw std::runtime_error("MorphPreview: " + what + " has no child " + std::to_string(index));
    }
    return parent->GetChild(index);
}

// Accepts an empty handle, which SelectCloth relies on when no outfit has been current yet.
void SetShown(const Handle<GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

// The null check has to come before the builders, which all dereference the field. Each builder
// may throw when a template is missing, and then no MorphPreview comes into being.
MorphPreview::MorphPreview(std::shared_ptr<MorphField> morphField) : _morphField(morphField) {
    if (!morphField) {
        throw std::invalid_argument("MorphPreview needs its field");
    }
    BuildMotions(morphField);
    BuildCloths(morphField);
    BuildActions(morphField);
    BuildEnvironments(morphField);
}

// Makes one round entry and ties it to its panel: the tab's group comes from the field and its
// content object is the panel, so choosing the entry goes through the same group as the editor's
// other tabs. Both components are given their group before their Init call; keep that order. A
// null onSelected is allowed and leaves the tab without a handler of this class, as for the
// environments, which do not move the camera.
Handle<GameObject> MorphPreview::MakeEntry(const std::shared_ptr<MorphField>& field, const std::string& name,
                                           const std::string& label, Handle<GameObject> panel,
                                           void (MorphPreview::*onSelected)()) {
    const Handle<GameObject> section = field->panelSelectObj();
    const Handle<GameObject> button =
        AssetsManager::GetAsset(AssetsManager::AssetsType::CIRCLEBTN, section->GetTransform());
    if (!button) {
        throw std::runtime_error("MorphPreview: the round button template did not load");
    }
    UIControllor::ReNameUIElement(button, name, label);
    const Handle<CircleScrollTab> scrollTab = button->GetOrAddComponent<CircleScrollTab>();
    scrollTab->circleScrollGroup = section->GetComponent<CircleScrollGroup>();
    scrollTab->Init(true);
    const Handle<TabButton> tab = button->GetOrAddComponent<TabButton>();
    tab->tabGroup = field->tabGroup();
    tab->contentObj = panel;
    tab->Init();
    if (onSelected) {
        tab->onTabSelected += Bind(this, [this, onSelected] { (this->*onSelected)(); });
    }
    return button;
}

// The panel starts hidden, and its list is child 0, which the builders fetch through ChildOf. The
// outfit panel does not come from here, since it has a template of its own.
Handle<GameObject> MorphPreview::MakeListPanel(const std::shared_ptr<MorphField>& field) const {
    const Handle<GameObject> panel =
        AssetsManager::GetAsset(AssetsManager::AssetsType::PRESETPANEL, field->panelControlObj()->GetTransform());
    if (!panel) {
        throw std::runtime_error("MorphPreview: the list panel template did not load");
    }
    UIControllor::ReSizeUIElement(panel, Vector2(kPanelSize, kPanelSize));
    panel->SetActive(false);
    return panel;
}

// The name serves as both object name and visible label. Callers that bind a press handler take
// the template's TextureButton without a check, so the template has to carry one; the outfit list
// adds a TabButton instead.
Handle<GameObject> MorphPreview::AddListButton(Handle<Transform> list, const std::string& name) {
    const Handle<GameObject> button = AssetsManager::GetAsset(AssetsManager::AssetsType::TEXBTN, list);
    if (!button) {
        throw std::runtime_error("MorphPreview: the press button template did not load");
    }
    UIControllor::ReNameUIElement(button, name, name);
    return button;
}

// Motions and voice clips are paired by position alone, so the order of the clip folder has to
// follow motionItems.
void MorphPreview::BuildMotions(const std::shared_ptr<MorphField>& field) {
    _motionControlObj = MakeListPanel(field);
    _motionObj =
        MakeEntry(field, "motion" + std::string(kTabSuffix), "表情", _motionControlObj, &MorphPreview::SetCameraToHead);
    const std::vector<Handle<Object>> clips = Resources::LoadAll(kAudioFolder);
    const Handle<Transform> list = ChildOf(_motionControlObj->GetTransform(), 0, "the motion panel");
    for (size_t i = 0; i < PreviewData::motionItems.size(); ++i) {
        const std::string& motion = PreviewData::motionItems[i];
        // A missing or non-audio entry gives an empty clip but keeps its position, so later pairs
        // do not shift. With 5 motions and 3 loaded clips, motions 3 and 4 get an empty clip and
        // their buttons still work.
        const Handle<AudioClip> clip =
            i < clips.size() && clips[i] && clips[i]->Is<AudioClip>() ? Handle<AudioClip>(clips[i].Id()) : nullptr;
        const Handle<TextureButton> button = AddListButton(list, motion)->GetComponent<TextureButton>();
        button->onTabSelected += Bind(this, [this, motion, clip] { PlayMotion(motion, clip); });
    }
}

// The content transform must be found before LoadCloth, which puts the outfit buttons under it.
void MorphPreview::BuildCloths(const std::shared_ptr<MorphField>& field) {
    _clothControlObj = AssetsManager::GetPreviewAssets(AssetsManager::PreviewAssetsType::MORPHCLOTH,
                                                       field->panelControlObj()->GetTransform());
    if (!_clothControlObj) {
        throw std::runtime_error("MorphPreview: the outfit panel template did not load");
    }
    _clothControlObj->SetActive(false);
    _clothObj =
        MakeEntry(field, "cloth" + std::string(kTabSuffix), "换装", _clothControlObj, &MorphPreview::SetCameraToBody);
    // Walks three levels down, child 0 each time, to the transform that holds the outfit buttons.
    // Each level has its own text, so the exception tells at which depth the template differs.
    _selectClothContent = ChildOf(
        ChildOf(ChildOf(_clothControlObj->GetTransform(), 0, "the outfit panel"), 0, "the outfit panel's child 0"), 0,
        "the outfit panel's scroll view");
    LoadCloth();
}

// The panel and the entry are made only if they do not exist yet, but the buttons are added on
// each call, so a second call would list every action twice.
void MorphPreview::BuildActions(const std::shared_ptr<MorphField>& field) {
    if (!_actionControlObj) {
        _actionControlObj = MakeListPanel(field);
    }
    if (!_actionObj) {
        _actionObj = MakeEntry(field, "action" + std::string(kTabSuffix), "动作", _actionControlObj,
                               &MorphPreview::SetCameraToBody);
    }
    const Handle<Transform> list = ChildOf(_actionControlObj->GetTransform(), 0, "the action panel");
    for (const std::string& action : PreviewData::actionItems) {
        const Handle<TextureButton> button = AddListButton(list, action)->GetComponent<TextureButton>();
        button->onTabSelected += Bind(this, [this, action] { PlayAction(action); });
    }
    ItemGrid::Fit(list->GetGameObject(), PreviewData::actionItems.size());
}

void MorphPreview::BuildEnvironments(const std::shared_ptr<MorphField>& field) {
    _enviroControlObj = MakeListPanel(field);
    _enviroObj = MakeEntry(field, kEnvironmentName + std::string(kTabSuffix), "环境", _enviroControlObj, nullptr);
    // The scene switcher receives the camera transform before any button exists that could ask it
    // for an environment.
    SwitchScene::Init(CameraControl::cameraTransform());
    const Handle<Transform> list = ChildOf(_enviroControlObj->GetTransform(), 0, "the environment panel");
    for (size_t i = 0; i < SwitchScene::sceneItems.size(); ++i) {
        const int environment = static_cast<int>(i);
        const Handle<TextureButton> button =
            AddListButton(list, SwitchScene::sceneItems[i])->GetComponent<TextureButton>();
        button->onTabSelected += Bind(this, [environment] { SwitchScene::SelectEnvironment(environment); });
    }
    ItemGrid::Fit(list->GetGameObject(), SwitchScene::sceneItems.size());
}

// Fills the parallel slots, one per prefab in the outfit folder: clone, animator and button share
// index i, and the button's handler captures that index. An existing clone is kept, while buttons
// are always added anew.
void MorphPreview::LoadCloth() {
    const Handle<GameObject> grid = _selectClothContent->GetGameObject();
    const Handle<TabGroup> group = grid->GetOrAddComponent<TabGroup>();
    _objs = Resources::LoadAll(kClothFolder, &ClassOf<GameObject>());
    const size_t count = _objs.size();
    // Slots only grow, and growing keeps what they hold: 3 slots and 5 prefabs give 5 slots, the
    // last two empty, while 3 slots and 2 prefabs stay at 3. Empty slots are what the loop below
    // fills.
    for (auto* slots : {&_clothObjs, &_selectColthBtns}) {
        if (slots->size() < count) {
            slots->resize(count);
        }
    }
    if (_animators.size() < count) {
        _animators.resize(count);
    }
    const Handle<GameObject> modelRoot = OriginModelData::_ccModelRoot;
    for (size_t i = 0; i < count; ++i) {
        if (!_clothObjs[i]) {
            _clothObjs[i] =
                Instantiate(Handle<GameObject>(_objs[i].Id()), modelRoot ? modelRoot->GetTransform() : nullptr);
        }
        const Handle<GameObject> cloth = _clothObjs[i];
        cloth->SetActive(false);
        // The animator has to be in its slot before the click on the first button further down,
        // because SelectCloth reads it from there.
        _animators[i] = cloth->GetComponent<Animator>();
        const Handle<GameObject> button = AddListButton(_selectClothContent, cloth->Name());
        _selectColthBtns[i] = button;
        const Handle<TabButton> tab = button->GetOrAddComponent<TabButton>();
        tab->tabGroup = group;
        tab->Init();
        const int index = static_cast<int>(i);
        // Bound before the click below, which would otherwise reach a tab with no handler and
        // leave no outfit selected.
        tab->onTabSelected += Bind(this, [this, index] { SelectCloth(index); });
        if (i == 0) {
            cloth->SetActive(true);
            _currentCloth = cloth;
            // The panel is hidden while it is built, and a hidden button hears no click from the event system: the
            // click goes to the button itself, so that the first outfit is selected through the group.
            PointerEventData click;
            tab->OnPointerClick(click);
        }
    }
    ItemGrid::Fit(_selectClothContent->GetGameObject(), count);
}

// True only for an index within the slots whose clone still exists. With 4 slots, -1 and 4 fail,
// and so does 2 once RemoveCloth has emptied that slot.
bool MorphPreview::IsCloth(int index) const {
    return index >= 0 && index < std::ssize(_clothObjs) && _clothObjs[index];
}

// Makes one outfit the visible and animated one. An index without an outfit throws before any
// state changes, so the earlier selection survives; Preset checks first and logs instead.
void MorphPreview::SelectCloth(int index) {
    if (!IsCloth(index)) {
        throw std::out_of_range(Format("MorphPreview.SelectCloth: there is no outfit {0} of {1}", index,
                                       static_cast<int>(_clothObjs.size())));
    }
    _selectCloth = _clothObjs[index];
    _selectAnimator = index < std::ssize(_animators) ? _animators[index] : nullptr;
    _selectClothIndex = index;
    // Hiding comes before showing, so choosing the outfit that is already current ends with it
    // visible. In the reverse order it would be switched off.
    SetShown(_currentCloth, false);
    _currentCloth = _selectCloth;
    SetShown(_currentCloth, true);
    PlayAnimation::ResetAnimator(_selectAnimator);
    const Handle<LookAtForBody> lookAt = _selectCloth->GetComponent<LookAtForBody>();
    // Carries the body's turn over to the new outfit, so that the character keeps facing the same
    // way. It needs the component on both outfits.
    if (_lastLookAt && lookAt) {
        lookAt->SetRotationWhenChangeCloth(_lastLookAt->GetCurrentRotation());
    }
    // Stored even when empty: after an outfit without the component, the next one gets no rotation
    // carried over.
    _lastLookAt = lookAt;
    PlayAnimation::PlayAction(_selectAnimator, "", false);
}

// The voice source is optional, and the motion plays without it. An empty clip is assigned too, so
// a motion without a voice does not keep the clip of the previous one.
void MorphPreview::PlayMotion(const std::string& motionName, Handle<AudioClip> clip) {
    if (const Handle<AudioSource> voice = OriginModelData::audioSource) {
        voice->clip = clip;
    }
    PlayAnimation::Play(_selectAnimator, motionName, true);
    _isPlaying = false;
}

// Unlike a motion, which always clears _isPlaying, an action stores whatever PlayAnimation
// reports. Both act on the animator that SelectCloth chose last.
void MorphPreview::PlayAction(const std::string& actionName) {
    _isPlaying = PlayAnimation::PlayAction(_selectAnimator, actionName, true);
}

void MorphPreview::SetCameraToHead() {
    CameraControl::ChangeToHead();
}

void MorphPreview::SetCameraToBody() {
    CameraControl::ChangeToBody();
}

// For this item the first argument is an outfit index; colour and result data are unused. A preset
// with an unusable index is logged and ignored, so it cannot stop the loading with the exception
// that SelectCloth throws.
void MorphPreview::Preset(int texOrHairIndex, float /*hue*/, Vector2 /*sv*/,
                          std::shared_ptr<ResultData> /*resultData*/) {
    if (!IsCloth(texOrHairIndex)) {
        Debugger::LogError(
            Format("MorphPreview: the preset's outfit {0} is not one of the {1} outfits; the outfit stays",
                   texOrHairIndex, static_cast<int>(_clothObjs.size())));
        return;
    }
    SelectCloth(texOrHairIndex);
}

// Replaces all outfit clones, for example under a new model root, and keeps the buttons, whose
// handlers hold only indexes. Each new clone is switched off here and the selection fields are not
// touched, so a SelectCloth or Preset call has to follow to show an outfit and choose its
// animator.
void MorphPreview::Refresh() {
    // Taken before _objs is reloaded below, since it is the count that the slots and buttons were
    // built for.
    const size_t previous = _objs.size();
    for (size_t i = 0; i < previous && i < _clothObjs.size(); ++i) {
        if (_clothObjs[i]) {
            Destroy(_clothObjs[i].Get());
        }
    }
    _objs = Resources::LoadAll(kClothFolder, &ClassOf<GameObject>());
    // Buttons are not remade, so a different count would leave indexes that no longer match: 5
    // prefabs for 4 buttons is refused. Zero is refused as well, because the end of this method
    // reads slot 0.
    if (_objs.size() != previous || previous == 0) {
        Debugger::LogError(Format("MorphPreview: the folder {0} now holds {1} outfits, not {2}; none are made",
                                  std::string(kClothFolder), static_cast<int>(_objs.size()),
                                  static_cast<int>(previous)));
        return;
    }
    const Handle<GameObject> modelRoot = OriginModelData::_ccModelRoot;
    // Cleared because it pointed into a clone that is being replaced. The first new clone's
    // component takes its place, so the next SelectCloth takes its starting rotation from there.
    _lastLookAt = nullptr;
    for (size_t i = 0; i < previous; ++i) {
        const Handle<GameObject> cloth =
            Instantiate(Handle<GameObject>(_objs[i].Id()), modelRoot ? modelRoot->GetTransform() : nullptr);
        _clothObjs[i] = cloth;
        cloth->SetActive(false);
        if (const Handle<LookAtForBody> lookAt = cloth->GetComponent<LookAtForBody>()) {
            lookAt->target = CameraControl::cameraTransform();
            lookAt->Init();
            if (i == 0) {
                _lastLookAt = lookAt;
            }
        }
        _animators[i] = cloth->GetComponent<Animator>();
        // Follows the prefab's name in case the folder's content changed while its count stayed
        // the same.
        if (_selectColthBtns[i]) {
            UIControllor::ReNameUIElement(_selectColthBtns[i], cloth->Name(), cloth->Name());
        }
    }
    // Slot 0 counts as current although it is hidden; the next SelectCloth hides it again,
    // harmlessly, and shows the chosen one.
    _currentCloth = _clothObjs[0];
}

// Returns the list panels, not the round entries, with motions first and actions second.
std::vector<Handle<GameObject>> MorphPreview::GetMotionAndAction() {
    return {_motionControlObj, _actionControlObj};
}

// For this item the result is the selected outfit's transform, or an empty handle while nothing is
// selected.
Handle<Transform> MorphPreview::GetSelectHairMesh() {
    return _selectCloth ? Handle<Transform>(_selectCloth->GetTransform()) : Handle<Transform>();
}

// Keeps only the selected outfit. The slots are emptied rather than erased, so the remaining
// outfit keeps its index and IsCloth refuses the others until Refresh fills them again.
void MorphPreview::RemoveCloth() {
    for (size_t i = 0; i < _clothObjs.size(); ++i) {
        if (static_cast<int>(i) != _selectClothIndex && _clothObjs[i]) {
            // At once, since the save copies the model root right after.
            DestroyImmediate(_clothObjs[i].Get());
            _clothObjs[i] = nullptr;
        }
    }
}

// The registered names are plain strings, separate from the member pointers: renaming a member in
// C++ does not rename it here, and the spelling, as in _selectColthBtns, is what lookups by name
// see.
void MorphPreview::Describe(ClassBuilder<MorphPreview>& type) {
    type.Constructor<std::shared_ptr<MorphField>>()
        .Method("SelectCloth", &MorphPreview::SelectCloth, Scripted)
        .Method("PlayMotion", &MorphPreview::PlayMotion, Scripted)
        .Method("PlayAction", &MorphPreview::PlayAction, Scripted)
        .Method("SetCameraToHead", &MorphPreview::SetCameraToHead, Scripted)
        .Method("SetCameraToBody", &MorphPreview::SetCameraToBody, Scripted)
        .Method("GetColorizeData", &MorphPreview::GetColorizeData, Scripted)
        .Field("_motionObj", &MorphPreview::_motionObj, Scripted)
        .Field("_actionObj", &MorphPreview::_actionObj, Scripted)
        .Field("_clothObj", &MorphPreview::_clothObj, Scripted)
        .Field("_enviroObj", &MorphPreview::_enviroObj, Scripted)
        .Field("_motionControlObj", &MorphPreview::_motionControlObj, Scripted)
        .Field("_clothControlObj", &MorphPreview::_clothControlObj, Scripted)
        .Field("_actionControlObj", &MorphPreview::_actionControlObj, Scripted)
        .Field("_enviroControlObj", &MorphPreview::_enviroControlObj, Scripted)
        .Field("_isPlaying", &MorphPreview::_isPlaying, Scripted)
        .Field("_animators", &MorphPreview::_animators, Scripted)
        .Field("_currentCloth", &MorphPreview::_currentCloth, Scripted)
        .Field("_selectCloth", &MorphPreview::_selectCloth, Scripted)
        .Field("_selectClothIndex", &MorphPreview::_selectClothIndex, Scripted)
        .Field("_selectAnimator", &MorphPreview::_selectAnimator, Scripted)
        .Field("_selectClothContent", &MorphPreview::_selectClothContent, Scripted)
        .Field("_clothObjs", &MorphPreview::_clothObjs, Scripted)
        .Field("_selectColthBtns", &MorphPreview::_selectColthBtns, Scripted)
        .Field("_objs", &MorphPreview::_objs, Scripted)
        .Field("_currentLookAt", &MorphPreview::_currentLookAt, Scripted)
        .Field("_lastLookAt", &MorphPreview::_lastLookAt, Scripted);
}

// These fields are static, so they are registered by plain address and need no PreviewData object.
void PreviewData::Describe(ClassBuilder<PreviewData>& type) {
    type.Field("previewCategorys", &previewCategorys, Scripted)
        .Field("previewCategorysESToCH", &previewCategorysESToCH, Scripted)
        .Field("previewItems", &previewItems, Scripted)
        .Field("previewItemsESToCH", &previewItemsESToCH, Scripted)
        .Field("actionItems", &actionItems, Scripted)
        .Field("motionItems", &motionItems, Scripted);
}

}  // namespace CharacterCustomize

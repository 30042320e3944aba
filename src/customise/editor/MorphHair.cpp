/*
 * Loads the hair templates, makes one copy of each and switches between the copies by activating
 * one and deactivating the last. Buttons, models and bone roots sit in parallel lists, where one
 * index means one style. Because a bone root is moved under the head bone, it no longer follows
 * its model: showing, hiding and destroying a style must handle both. OriginModelData supplies the
 * head bone and its collider, so it has to be filled before the item is built. Colours take a
 * separate path, from the shared result record to ColorPickerTool.
 */
#include "customise/editor/MorphHair.h"

#include <stdexcept>

#include "character/sway/MWSwayBone.h"
#include "character/sway/SwayColliders.h"
#include "core/Debugger.h"
#include "customise/AssetsManager.h"
#include "customise/editor/CircleScrollGroup.h"
#include "customise/editor/ColorPickerTool.h"
#include "customise/editor/ErrorManager.h"
#include "customise/editor/HairStyleData.h"
#include "customise/editor/ItemGrid.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/ResultData.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "customise/editor/UIControllor.h"
#include "engine/base/Format.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;
using Morwen::Animation::MWSwayBone;
using Morwen::Animation::SwayColliderBase;

namespace {

// A hair template holds its mesh first and the root of its bones second.
constexpr int kMeshChild = 0;
constexpr int kBoneChild = 1;
// Where the picker's point starts for each of the three colours, until a preset or the picker
// changes the record.
constexpr Vector2 kStartSV{-0.5f, -0.1f};

// Turns a template with the wrong layout into an error that names the place: asking for child 1 of
// an object with a single child throws, since 1 <= 1. The index must not be negative, as only the
// upper end is checked.
Handle<Transform> ChildOf(const Handle<Transform>& parent, int index, const std::string& what) {
    if (!parent || parent->ChildCount() <= index) {
        throw std::runtime_error("MorphHair: " + what + " has no child " + std::to_string(index));
    }
    return parent->GetChild(index);
}

// An empty root gives an empty list, which LoadStyles treats like a hair without sway bones.
std::vector<Handle<MWSwayBone>> SwayBonesOf(const Handle<Transform>& boneRoot) {
    std::vector<Handle<MWSwayBone>> bones;
    if (boneRoot) {
        for (const Handle<MWSwayBone>& bone : boneRoot->GetGameObject()->GetComponentsInChildren<MWSwayBone>(true)) {
            bones.push_back(bone);
        }
    }
    return bones;
}

// Gives an empty handle when there is no head bone, so callers test the result before adding it to
// a bone's colliders.
Handle<SwayColliderBase> HeadCollider() {
    const Handle<Transform> head = OriginModelData::_rootHeadBone;
    return head ? head->GetGameObject()->GetComponent<SwayColliderBase>() : Handle<SwayColliderBase>();
}

// Accepts an empty handle, which callers rely on: items other than the style item have no panel,
// and the first style chosen has no earlier model to hide.
void SetShown(const Handle<GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

// The category, both panels and the tab group all come from the field, so a missing field is
// refused before anything is created in the scene. The item keeps the field only weakly.
MorphHair::MorphHair(const std::string& name, std::shared_ptr<MorphField> morphField, Handle<GameObject> morphUI)
    : _name(name), _morphUI(morphUI), _morphField(morphField) {
    if (!morphField) {
        throw std::invalid_argument("MorphHair: the item " + name + " needs its field");
    }
    _category = morphField->name();
    _selectedHairIndex = 0;
    _hairResultData = std::make_shared<ResultData>();
    _hairResultData->sv = kStartSV;
    _hairResultData->sv1 = kStartSV;
    _hairResultData->sv2 = kStartSV;
    // The shader names are built from the key: "styleSelect" gives "_styleSelect_Color0" to
    // "_styleSelect_Color2". ColorPickerTool receives these names, so they must match the ones the
    // hair shader reads.
    _hairColor0 = "_" + name + "_Color0";
    _hairColor1 = "_" + name + "_Color1";
    _hairColor2 = "_" + name + "_Color2";

    const Handle<GameObject> selectPanel = morphField->panelSelectObj();
    _btnObj = AssetsManager::GetAsset(AssetsManager::AssetsType::CIRCLEBTN, selectPanel->GetTransform());
    if (!_btnObj) {
        throw std::runtime_error("MorphHair " + name + ": the button template did not load");
    }
    const Handle<CircleScrollTab> scrollTab = _btnObj->AddComponent<CircleScrollTab>();
    scrollTab->circleScrollGroup = selectPanel->GetComponent<CircleScrollGroup>();
    scrollTab->Init(true);

    // Only the style item gets a panel and a grid. For the other hair keys `_controlObj` and the
    // style lists stay empty, so IsStyle refuses every index.
    if (name == kStyleItem) {
        _controlObj = AssetsManager::GetHairAssets(AssetsManager::HairAssetsType::MORPHHAIR,
                                                   morphField->panelControlObj()->GetTransform());
        if (!_controlObj) {
            throw std::runtime_error("MorphHair " + name + ": the hair panel template did not load");
        }
        // Three steps down, each through the first child. Each step is checked on its own, so the
        // error tells which level is missing.
        const Handle<Transform> grid =
            ChildOf(ChildOf(ChildOf(_controlObj->GetTransform(), 0, "the hair panel"), 0, "the hair panel's child 0"),
                    0, "the hair panel's style area");
        LoadStyles(grid->GetGameObject());
    }

    SetShown(_controlObj, false);
    // A key without an entry in the catalogue is shown under its own name.
    const auto label = HairStyleData::hairStyleItemsESToCH.find(name);
    UIControllor::ReNameUIElement(_btnObj, name + "Btn",
                                  label != HairStyleData::hairStyleItemsESToCH.end() ? label->second : name);
    if (_controlObj) {
        UIControllor::ReNameUIElement(_controlObj, name + "control");
    }
    // The tab gets its group and its content before Init runs. For an item without a panel the
    // content is an empty handle.
    const Handle<TabButton> tab = _btnObj->GetOrAddComponent<TabButton>();
    tab->tabGroup = morphField->tabGroup();
    tab->contentObj = _controlObj;
    tab->Init();
}

// Fills slot i of each list from template i, in the order in which Resources returns them; that
// order is what a saved style index refers to. The models end up inactive, so no hair mesh shows
// until a style is selected or Refresh runs.
void MorphHair::LoadStyles(Handle<GameObject> grid) {
    Handle<TabGroup> group = grid->GetComponent<TabGroup>();
    if (!group) {
        group = grid->AddComponent<TabGroup>();
    }
    _objs = Resources::LoadAll(kFolder, &ClassOf<GameObject>());
    const size_t n = _objs.size();
    // The lists only grow here, so slots that are already filled keep their objects.
    for (auto* slots : {&_buttonObjs, &_hairModels}) {
        if (slots->size() < n) {
            slots->resize(n);
        }
    }
    if (_hairBones.size() < n) {
        _hairBones.resize(n);
    }
    const Handle<Transform> head = OriginModelData::_rootHeadBone;
    const Handle<SwayColliderBase> collider = HeadCollider();
    for (size_t i = 0; i < n; ++i) {
        const Handle<GameObject> hairTemplate(_objs[i].Id());
        // A button is made and bound only for an empty slot, so a filled one does not get a second
        // handler that would select its style twice.
        if (!_buttonObjs[i]) {
            _buttonObjs[i] = AssetsManager::GetAsset(AssetsManager::AssetsType::TEXBTN, grid->GetTransform());
            UIControllor::ReNameUIElement(_buttonObjs[i], hairTemplate->Name(), hairTemplate->Name());
            const Handle<TabButton> button = _buttonObjs[i]->GetOrAddComponent<TabButton>();
            // Captured by value, so each button keeps its own style number after the loop has
            // moved on.
            const int style = static_cast<int>(i);
            button->onTabSelected += Bind(this, [this, style] { SelectHairStyle(style); });
        }
        const Handle<GameObject> model = Instantiate(hairTemplate);
        _hairModels[i] = model;
        // The root is looked up by child index, which works only while it still hangs under the
        // model; the move to the head bone has to come later.
        const Handle<Transform> boneRoot = ChildOf(model->GetTransform(), kBoneChild, "the hair " + model->Name());
        const std::vector<Handle<MWSwayBone>> swayBones = SwayBonesOf(boneRoot);
        // The dialog only reports. The style stays in the grid and can be chosen, but its bones
        // gain no head collider.
        if (!collider || swayBones.empty()) {
            ErrorManager::ShowErrorDialog(kNoSwayError);
        } else {
            for (const Handle<MWSwayBone>& bone : swayBones) {
                bone->m_Colliders.push_back(collider);
            }
        }
        _hairBones[i] = boneRoot;
        // The bone root keeps the place that the template gives it under the model, now under the head bone.
        if (head) {
            boneRoot->SetParent(head, false);
        }
        const Handle<TabButton> button = _buttonObjs[i]->GetComponent<TabButton>();
        button->tabGroup = group;
        button->Init();
        model->SetActive(false);
    }
    ItemGrid::Fit(grid, n);
    WireColorButtons();
    // The colour buttons are wired even when the folder holds no hair; only the selection below
    // needs a style 0.
    if (n == 0) {
        return;
    }
    // Style 0 counts as selected without being shown: `_currentHair` stays empty, while
    // GetSelectHairMesh already answers with its mesh. The root's local pose is stored after the
    // move under the head, and Refresh gives it to the new bone roots.
    _selectHair = _hairModels[0];
    _selectHairBone = _hairBones[0];
    _hariBoneLocalPosition = _selectHairBone->LocalPosition();
    _hariBoneLocalRotation = _selectHairBone->LocalRotation();
    _hariBoneLocalScale = _selectHairBone->LocalScale();
}

// The panel's first child holds the style grid as child 0 and the colour buttons as children 1 to
// 3, so colour k sits at child k + 1. The handlers read hue and point when pressed, not when
// wired, so the picker opens on the record's present colour.
void MorphHair::WireColorButtons() {
    const Handle<Transform> area = ChildOf(_controlObj->GetTransform(), 0, "the hair panel");
    Handle<TextureButton>* buttons[] = {&_colorPickerBtn0, &_colorPickerBtn1, &_colorPickerBtn2};
    for (int k = 0; k < 3; ++k) {
        const Handle<GameObject> at = ChildOf(area, k + 1, "the hair panel's child 0")->GetGameObject();
        *buttons[k] = at->GetComponent<TextureButton>();
        if (!*buttons[k]) {
            throw std::runtime_error("MorphHair: colour button " + std::to_string(k) +
                                     " of the hair panel is no "
                                     "press button");
        }
        (*buttons[k])->onTabSelected += Bind(this, [this, k] { OpenColorPicker(ColorName(k), HueOf(k), SVOf(k), k); });
    }
}

// Any k other than 0 or 1 means the third colour; SVOf and ColorName choose the same way, so the
// three always speak of one colour.
float MorphHair::HueOf(int k) const {
    return k == 0 ? _hairResultData->hue : k == 1 ? _hairResultData->hue1 : _hairResultData->hue2;
}

Vector2 MorphHair::SVOf(int k) const {
    return k == 0 ? _hairResultData->sv : k == 1 ? _hairResultData->sv1 : _hairResultData->sv2;
}

const std::string& MorphHair::ColorName(int k) const {
    return k == 0 ? _hairColor0 : k == 1 ? _hairColor1 : _hairColor2;
}

// Checks both lists because SelectHairStyle indexes both. With 3 styles it accepts 0 to 2 and
// refuses -1 and 3.
bool MorphHair::IsStyle(int index) const {
    return index >= 0 && index < static_cast<int>(_hairModels.size()) && index < static_cast<int>(_hairBones.size());
}

void MorphHair::SelectHairStyle(int index) {
    if (!IsStyle(index)) {
        throw std::out_of_range(
            Format("MorphHair.SelectHairStyle: there is no style {0} of {1}", index, _hairModels.size()));
    }
    _selectedHairIndex = index;
    _selectHair = _hairModels[index];
    // The record's index follows the item's, so whoever holds the shared record sees the style as
    // well.
    _hairResultData->index = index;
    _selectHairBone = _hairBones[index];
    // Old objects are switched off before new ones are switched on. In the other order, choosing
    // the style that is already shown would leave it hidden.
    if (_currentHairBone) {
        _currentHairBone->GetGameObject()->SetActive(false);
    }
    _currentHairBone = _selectHairBone;
    if (_currentHairBone) {
        _currentHairBone->GetGameObject()->SetActive(true);
    }
    SetShown(_currentHair, false);
    _currentHair = _selectHair;
    SetShown(_currentHair, true);
}

// The morphing screen is hidden first, then the picker is loaded with this colour, and only after
// that enabled.
void MorphHair::OpenColorPicker(const std::string& colorName, float hue, Vector2 sv, int colorIndex) {
    SetShown(_morphUI, false);
    ColorPickerTool::Refresh(colorName, _hairResultData, hue, sv, colorIndex);
    ColorPickerTool::EnableColorPicker();
}

void MorphHair::OpenColorPicker0(const std::string& colorName, float hue, Vector2 sv) {
    OpenColorPicker(colorName, hue, sv, 0);
}

void MorphHair::OpenColorPicker1(const std::string& colorName, float hue, Vector2 sv) {
    OpenColorPicker(colorName, hue, sv, 1);
}

void MorphHair::OpenColorPicker2(const std::string& colorName, float hue, Vector2 sv) {
    OpenColorPicker(colorName, hue, sv, 2);
}

void MorphHair::SelectHairTexture(int /*index*/, int /*direction*/, const std::string& /*texName*/) {}

// Takes all three colours from `resultData` and leaves the `hue` and `sv` arguments unused. The
// colours are applied before the index is looked at, so a preset with an unknown style still
// recolours the hair.
void MorphHair::Preset(int texOrHairIndex, float /*hue*/, Vector2 /*sv*/, std::shared_ptr<ResultData> resultData) {
    if (!resultData) {
        throw std::invalid_argument("MorphHair.Preset: give the preset's colour record");
    }
    // Copied value by value rather than by swapping the pointer, since the list filled by
    // BuildHairField holds this same record and would lose touch with the item.
    _hairResultData->hue = resultData->hue;
    _hairResultData->sv = resultData->sv;
    _hairResultData->hue1 = resultData->hue1;
    _hairResultData->sv1 = resultData->sv1;
    _hairResultData->hue2 = resultData->hue2;
    _hairResultData->sv2 = resultData->sv2;
    for (int k = 0; k < 3; ++k) {
        ColorPickerTool::Refresh(ColorName(k), _hairResultData, HueOf(k), SVOf(k), k);
    }
    // The index comes from files that the user's saves extend: one that names no style keeps the current one.
    if (!IsStyle(texOrHairIndex) || !_hairModels[texOrHairIndex]) {
        Debugger::LogError(Format("MorphHair {0}: the preset's style {1} is not one of the item's {2}; the style stays",
                                  _name, texOrHairIndex, _hairModels.size()));
        return;
    }
    _selectHair = _hairModels[texOrHairIndex];
    _selectHairBone = _hairBones[texOrHairIndex];
    SelectHairStyle(texOrHairIndex);
}

// Throws away the copies and makes new ones from reloaded templates, leaving style 0 as the one
// shown and selected. Grid and buttons are kept.
void MorphHair::Refresh() {
    // Taken before the reload overwrites `_objs`, so that the loop covers the old copies.
    const size_t previous = _objs.size();
    for (size_t i = 0; i < previous; ++i) {
        if (i < _hairModels.size() && _hairModels[i]) {
            Destroy(_hairModels[i].Get());
        }
        // A bone root hangs under the head, away from its model, and would outlive it.
        if (i < _hairBones.size() && _hairBones[i]) {
            Destroy(_hairBones[i]->GetGameObject());
        }
    }
    _objs = Resources::LoadAll(kFolder, &ClassOf<GameObject>());
    const size_t n = _objs.size();
    // The rebuild reuses the slots and buttons laid out by LoadStyles, so it runs only for an
    // unchanged count above zero. The size checks matter for items without a grid: a first Refresh
    // fills their `_objs`, so at the second the counts agree while the model list is still empty.
    if (n == previous && n != 0 && _hairModels.size() >= n && _hairBones.size() >= n) {
        const Handle<Transform> head = OriginModelData::_rootHeadBone;
        const Handle<SwayColliderBase> collider = HeadCollider();
        const Handle<GameObject> headModel = OriginModelData::_originheadModel;
        for (size_t i = 0; i < n; ++i) {
            const Handle<GameObject> model =
                Instantiate(Handle<GameObject>(_objs[i].Id()), headModel ? headModel->GetTransform() : nullptr);
            model->SetActive(i == 0);
            _hairModels[i] = model;
            const Handle<Transform> boneRoot = ChildOf(model->GetTransform(), kBoneChild, "the hair " + model->Name());
            _hairBones[i] = boneRoot;
            if (head) {
                boneRoot->SetParent(head, false);
            }
            // These are local values, so they place the root relative to the head bone it has just
            // been moved to.
            boneRoot->SetLocalPosition(_hariBoneLocalPosition);
            boneRoot->SetLocalRotation(_hariBoneLocalRotation);
            boneRoot->SetLocalScale(_hariBoneLocalScale);
            // The root needs its own switch, because the model's active state no longer reaches
            // it.
            boneRoot->GetGameObject()->SetActive(i == 0);
            if (collider) {
                for (const Handle<MWSwayBone>& bone : SwayBonesOf(boneRoot)) {
                    bone->m_Colliders.push_back(collider);
                }
            }
            // Only the label is renewed. The button's handler holds the style number, not the
            // model, so it finds the new copy in the same slot.
            if (i < _buttonObjs.size() && _buttonObjs[i]) {
                UIControllor::ReNameUIElement(_buttonObjs[i], model->Name(), model->Name());
            }
        }
    }
    _currentHair = _hairModels.empty() ? Handle<GameObject>() : _hairModels[0];
    _currentHairBone = _hairBones.empty() ? Handle<Transform>() : _hairBones[0];
    // The styles chosen before are gone with their models; what shows now is what a save and the tools act on.
    _selectHair = _currentHair;
    _selectHairBone = _currentHairBone;
    _selectedHairIndex = 0;
    if (_hairResultData) {
        _hairResultData->index = 0;
    }
}

// A style index followed by three zeros, the same shape as the tail of MorphMakeup's result. Style
// 3 gives {3, 0, 0, 0}.
std::vector<float> MorphHair::GetResult() {
    return {static_cast<float>(_selectedHairIndex), 0, 0, 0};
}

Handle<Transform> MorphHair::GetSelectHairMesh() {
    if (!_selectHair || _selectHair->GetTransform()->ChildCount() <= kMeshChild) {
        return {};
    }
    return _selectHair->GetTransform()->GetChild(kMeshChild);
}

// Leaves the selected style as the only one: the other bone roots and models are destroyed in
// pairs, and the remaining root goes back under its model so that both form one hierarchy again.
// The lists keep their length.
void MorphHair::RemoveHairBone() {
    for (size_t i = 0; i < _hairBones.size(); ++i) {
        if (_hairBones[i] == _selectHairBone) {
            continue;
        }
        if (_hairBones[i]) {
            Destroy(_hairBones[i]->GetGameObject());
        }
        if (i < _hairModels.size() && _hairModels[i]) {
            Destroy(_hairModels[i].Get());
        }
    }
    if (_selectHairBone && _selectHair) {
        _selectHairBone->SetParent(_selectHair->GetTransform());
    }
}

// The selected hair and bone root are registered as read accessors instead of fields. The "_hari"
// spelling belongs to the registered names, so correcting it would change what a lookup by name
// has to ask for.
void MorphHair::Describe(ClassBuilder<MorphHair>& type) {
    type.Constructor<const std::string&, std::shared_ptr<MorphField>, Handle<GameObject>>()
        .Field("_name", &MorphHair::_name, Scripted)
        .Field("_category", &MorphHair::_category, Scripted)
        .Field("_btnObj", &MorphHair::_btnObj, Scripted)
        .Field("_controlObj", &MorphHair::_controlObj, Scripted)
        .Field("_buttonObjs", &MorphHair::_buttonObjs, Scripted)
        .Field("_hairTextures", &MorphHair::_hairTextures, Scripted)
        .Field("_hairModels", &MorphHair::_hairModels, Scripted)
        .Field("_hairBones", &MorphHair::_hairBones, Scripted)
        .Field("_currentHair", &MorphHair::_currentHair, Scripted)
        .Field("_currentHairBone", &MorphHair::_currentHairBone, Scripted)
        .Field("_selectedHairIndex", &MorphHair::_selectedHairIndex, Scripted)
        .Field("_colorPickerBtn0", &MorphHair::_colorPickerBtn0, Scripted)
        .Field("_colorPickerBtn1", &MorphHair::_colorPickerBtn1, Scripted)
        .Field("_colorPickerBtn2", &MorphHair::_colorPickerBtn2, Scripted)
        .Field("_hairColor0", &MorphHair::_hairColor0, Scripted)
        .Field("_hairColor1", &MorphHair::_hairColor1, Scripted)
        .Field("_hairColor2", &MorphHair::_hairColor2, Scripted)
        .Field("_hariBoneLocalPosition", &MorphHair::_hariBoneLocalPosition, Scripted)
        .Field("_hariBoneLocalRotation", &MorphHair::_hariBoneLocalRotation, Scripted)
        .Field("_hariBoneLocalScale", &MorphHair::_hariBoneLocalScale, Scripted)
        .Field("_objs", &MorphHair::_objs, Scripted)
        .Field("_morphUI", &MorphHair::_morphUI, Scripted)
        .Field("_hairResultData", &MorphHair::_hairResultData, Scripted)
        .Property("selectHair", &MorphHair::selectHair, Scripted)
        .Property("selectHairBone", &MorphHair::selectHairBone, Scripted)
        .Method("SelectHairStyle", &MorphHair::SelectHairStyle, Scripted)
        .Method("OpenColorPicker", &MorphHair::OpenColorPicker, Scripted)
        .Method("OpenColorPicker0", &MorphHair::OpenColorPicker0, Scripted)
        .Method("OpenColorPicker1", &MorphHair::OpenColorPicker1, Scripted)
        .Method("OpenColorPicker2", &MorphHair::OpenColorPicker2, Scripted)
        .Method("GetHairResultData", &MorphHair::GetHairResultData, Scripted)
        .Method("SelectHairTexture", &MorphHair::SelectHairTexture, Scripted);
}

}  // namespace CharacterCustomize

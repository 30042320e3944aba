/*
 * Assembles the face editor's screens from templates and wires their buttons to the model, camera,
 * presets and saving. Construction makes the frame: the three screens, the category tabs with
 * their empty content objects, and the step buttons. The category builder must then be set before
 * the second phase fills the categories and adds what depends on them, such as tools, preset
 * lists, the save button and tab scrolling. From there on the bound clicks drive everything, with
 * the step events swapping between the displayed character and the edited model. The index of the
 * last opened category is shared between the tab clicks and the scroll reset.
 */
#include "customise/editor/BaseConstructBuilder.h"

#include <cmath>
#include <stdexcept>

#include "customise/AssetsManager.h"
#include "customise/editor/CameraControl.h"
#include "customise/editor/CharacterData.h"
#include "customise/editor/ColorPickerTool.h"
#include "customise/editor/CommandManager.h"
#include "customise/editor/ExitUI.h"
#include "customise/editor/IMorphItem.h"
#include "customise/editor/LoadPreset.h"
#include "customise/editor/LoadPresetUI.h"
#include "customise/editor/MorphCategory.h"
#include "customise/editor/MorphCategoryBuilder.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/PanelButton.h"
#include "customise/editor/SaveMorphedModel.h"
#include "customise/editor/SwitchButton.h"
#include "customise/editor/SwitchHighAndLow.h"
#include "customise/editor/SwitchScene.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "customise/editor/UIControllor.h"
#include "customise/editor/UITransformData.h"
#include "customise/editor/ViewDirection.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/EventDispatch.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

constexpr std::string_view kSelectionKeyword = "_LALALA";
constexpr const char* kButtonSuffix = "Btn";
// The tools in the order of `UITransformData::toolsNames`.
constexpr int kBundleHairTool = 0;
constexpr int kLookAtTool = 1;
constexpr int kLightTool = 2;
const Vector3 kEnvironmentPanelPos{0, -220, 0};
// Where the category lists go back to, in the canvas's world units before its scale: the field list, then the list of
// the chosen field's items.
constexpr float kFirstListX = 50;
constexpr float kSecondListX = 150;
// The tab that the step into the morphing screen opens.
constexpr int kOpeningTab = 1;
// The preview's motion panel, then its action panel.
constexpr size_t kMotionPanel = 0;
// The higher of the two panel indices, so it also serves as the bound when the panel list is
// checked: fewer than two panels is an error.
constexpr size_t kActionPanel = 1;

// Throws when a template is missing, which lets the callers use the returned object without a
// check. The parent is dereferenced at once and must exist.
Handle<GameObject> Make(AssetsManager::AssetsType type, Handle<GameObject> parent) {
    const Handle<GameObject> made = AssetsManager::GetAsset(type, parent->GetTransform());
    if (!made) {
        throw std::runtime_error("BaseConstructBuilder: a template of the editor's screens did not load");
    }
    return made;
}

// Sends a click with default event data to the object's own click handler, so a choice made by
// code takes the same path as one made by the pointer.
void Click(Handle<GameObject> target) {
    PointerEventData click;
    EventDispatch::Send(target.Get(), &IPointerClickHandler::OnPointerClick, click);
}

// Checks the category, its field list and the first field's item list in that order, because
// calling front() on an empty vector is undefined. The text in what only goes into the error
// message.
std::shared_ptr<IMorphItem> FirstItem(const std::shared_ptr<MorphCategory>& category, const char* what) {
    if (!category || category->morphFields().empty() || category->morphFields().front()->morphItems().empty()) {
        throw std::runtime_error(std::string("BaseConstructBuilder: the ") + what + " category has no item");
    }
    return category->morphFields().front()->morphItems().front();
}

}  // namespace

// The order of the steps matters. The canvas rectangle comes first because placement reads its
// size, the command manager exists before undo and redo copy its handle, and the three screens
// exist before the step buttons take them by value.
BaseConstructBuilder::BaseConstructBuilder(Handle<Canvas> canvas, Handle<CameraControl> cameraControl)
    : _canvas(canvas), _cameraControl(cameraControl) {
    if (!canvas) {
        throw std::invalid_argument("BaseConstructBuilder: the face editor needs its canvas");
    }
    // The rectangle is static, so constructing another builder replaces it for every reader of
    // canvasRectTransform.
    _canvasRectTransform = canvas->GetGameObject()->GetComponent<RectTransform>();
    if (!_canvasRectTransform) {
        throw std::invalid_argument("BaseConstructBuilder: the face editor's canvas has no rectangle");
    }
    const Vector3 scale = canvas->GetTransform()->LocalScale();
    // Read once here; the list positions set later keep using this value even if the canvas's
    // scale changes.
    _scale = Vector2(scale.x, scale.y);
    _categoryCount = static_cast<int>(UITransformData::categoryNames.size());
    // The slots are sized up front because BuildCategoryFrame assigns by index and does not
    // append.
    if (_categoryTabs.empty()) {
        _categoryTabs.resize(_categoryCount);
    }
    if (_categoryParents.empty()) {
        _categoryParents.resize(_categoryCount);
    }
    const Handle<GameObject> commands = GameObject::Create("commandManager");
    _commandManager = commands->AddComponent<CommandManager>();
    _exitUI = std::make_shared<ExitUI>(CanvasTransform());
    BuildSelectUI();
    BuildPresetUI();
    BuildMorphingUI();
    BuildStepButtons();
}

// Without a rectangle the size is zero, and positions computed from it shrink to their fixed
// offsets around the centre.
Vector2 BaseConstructBuilder::CanvasSize() const {
    return _canvasRectTransform ? _canvasRectTransform->GetRect().Size() : Vector2(0, 0);
}

Handle<Transform> BaseConstructBuilder::CanvasTransform() const {
    return _canvas->GetTransform();
}

// A negative category passed as an int turns into a huge size_t and fails the range check, so it
// throws like any index that is too large. A slot that BuildCategoryFrame has not filled yet
// throws as well.
std::shared_ptr<CategoryParentUI> BaseConstructBuilder::ParentAt(size_t index) const {
    if (index >= _categoryParents.size() || !_categoryParents[index]) {
        throw std::out_of_range("BaseConstructBuilder: category " + std::to_string(index) + " has no screen areas");
    }
    return _categoryParents[index];
}

// This screen is left active while the other two are switched off as they are built, which makes
// it the one shown first.
void BaseConstructBuilder::BuildSelectUI() {
    const Vector2 size = CanvasSize();
    const Handle<GameObject> canvas = _canvas->GetGameObject();
    _selectUI = Make(AssetsManager::AssetsType::EMPTY, canvas);
    UIControllor::ReNameUIElement(_selectUI, "seleting");
    const Handle<GameObject> panel = Make(AssetsManager::AssetsType::SELECTPANEL, _selectUI);
    // Places the panel 100 units in from the left side: on a canvas 1920 wide, x is 100 - 960 =
    // -860.
    UIControllor::ReSetUIElement(panel, "selectCaracter", Vector3(100 - size.x / 2, 0, 0));
    _characterData = std::make_shared<CharacterData>();
    _characterData->Load(panel->GetTransform());
}

// Makes just the hidden, empty screen. Its lists arrive in InitAfterSelectChara, and the light
// tool is moved under it by BuildTools.
void BaseConstructBuilder::BuildPresetUI() {
    _presetUI = Make(AssetsManager::AssetsType::EMPTY, _canvas->GetGameObject());
    UIControllor::ReNameUIElement(_presetUI, "preseting");
    _presetUI->SetActive(false);
}

void BaseConstructBuilder::BuildMorphingUI() {
    _morphingUI = Make(AssetsManager::AssetsType::EMPTY, _canvas->GetGameObject());
    UIControllor::ReNameUIElement(_morphingUI, "morphing");
    BuildCategoryFrame();
}

// Makes two sibling groups, one for the tabs and one for the contents, and fills both in the order
// of the category names. That order is a contract: GetShapingParent, GetMakeupParent,
// GetHairParent and GetPreviewParent read slots 0 to 3.
void BaseConstructBuilder::BuildCategoryFrame() {
    const Vector2 size = CanvasSize();
    _morphingUI->SetActive(false);
    _categoryTabGroup = Make(AssetsManager::AssetsType::EMPTY, _morphingUI);
    UIControllor::ReSetUIElement(_categoryTabGroup, "categoryTabGroup", UITransformData::sizeZero,
                                 _categoryTabGroup->GetTransform()->LocalPosition());
    const Handle<TabGroup> tabGroup = _categoryTabGroup->AddComponent<TabGroup>();
    _categoryContentGroup = Make(AssetsManager::AssetsType::EMPTY, _morphingUI);
    UIControllor::ReSetUIElement(_categoryContentGroup, "categoryContentGroup", UITransformData::sizeZero,
                                 _categoryContentGroup->GetTransform()->LocalPosition());
    for (int i = 0; i < _categoryCount; ++i) {
        const std::string& name = UITransformData::categoryNames[i];
        const Handle<GameObject> content = Make(AssetsManager::AssetsType::EMPTY, _categoryContentGroup);
        UIControllor::ReSetUIElement(content, name + "Category", UITransformData::sizeZero,
                                     content->GetTransform()->LocalPosition());
        // Just the first category's content starts active, so the contents do not lie over each
        // other.
        content->SetActive(i == 0);
        _categoryParents[i] = std::make_shared<CategoryParentUI>(name, content);
        if (!_categoryTabs[i]) {
            _categoryTabs[i] = Make(AssetsManager::AssetsType::BUTTON, _categoryTabGroup);
        }
        // 50 and 15 are half the tab's size, and tabs are spaced by their own width, so they sit
        // edge to edge. On a 1920 by 1080 canvas tab 0 is at (-910, -525) and tab 2 at (-710,
        // -525).
        UIControllor::ReSetUIElement(_categoryTabs[i], name + "Tab", UITransformData::categoryCHNames[i], kTabSize,
                                     Vector3(50 - size.x / 2 + kTabSpacing * i, 15 - size.y / 2, 0));
        const Handle<TabButton> tab = _categoryTabs[i]->AddComponent<TabButton>();
        // Init takes no arguments, so the tab's group and content are assigned before it is
        // called.
        tab->tabGroup = tabGroup;
        tab->contentObj = content;
        tab->Init();
        // Leaving the first category turns its selection keyword off. Undo and redo are children
        // of this content and so are hidden together with it.
        if (i == 0) {
            tab->onTabDeselceted += Bind(this, &BaseConstructBuilder::DisableMaskKeywords);
            BuildCommandButtons(content);
        }
    }
}

// Both buttons stand 250 units in from the right side: x is 710 on a canvas 1920 wide. They are 40
// units apart and 30 high, which leaves a gap of 10.
void BaseConstructBuilder::BuildCommandButtons(Handle<GameObject> content) {
    const float width = CanvasSize().x;
    _undoBtn = Make(AssetsManager::AssetsType::CMDBTN, content);
    UIControllor::ReSetUIElement(_undoBtn, "undo", "undo", kCommandSize, Vector3(width / 2 - 250, -60, 0));
    _redoBtn = Make(AssetsManager::AssetsType::CMDBTN, content);
    UIControllor::ReSetUIElement(_redoBtn, "redo", "redo", kCommandSize, Vector3(width / 2 - 250, -100, 0));
    // The handlers capture a copy of this handle instead of the builder, so an undo or redo
    // touches nothing else of this class.
    const Handle<CommandManager> commands = _commandManager;
    _undoBtn->GetOrAddComponent<TextureButton>()->onTabSelected += Bind(commands, [commands] { commands->Undo(); });
    _redoBtn->GetOrAddComponent<TextureButton>()->onTabSelected += Bind(commands, [commands] { commands->Redo(); });
}

// Makes a button that belongs to one screen, closes that screen and opens another, and also runs a
// member function of this builder. The button is a child of the screen it closes, so it disappears
// with it.
Handle<GameObject> BaseConstructBuilder::StepButton(Handle<GameObject> screen, const std::string& name,
                                                    const std::string& label, Vector3 position,
                                                    Handle<GameObject> opens, void (BaseConstructBuilder::*action)()) {
    const Handle<GameObject> button = Make(AssetsManager::AssetsType::BUTTON, screen);
    UIControllor::ReSetUIElement(button, name + kButtonSuffix, label, kStepSize, position);
    const Handle<SwitchButton> step = button->AddComponent<SwitchButton>();
    step->closeObj = screen;
    step->openObj = opens;
    step->isEventFirst = false;
    step->onTabSelected += Bind(this, action);
    return button;
}

void BaseConstructBuilder::BuildStepButtons() {
    const Vector2 size = CanvasSize();
    // On a 1920 by 1080 canvas the forward button is at (899, -521), bottom right, and the back
    // button at (-899, 521), top left.
    const Vector3 next(size.x / 2 - kStepInset, 19 - size.y / 2, 0);
    const Vector3 previous(kStepInset - size.x / 2, size.y / 2 - 19, 0);
    // Both forward buttons get the same object name, and so do both back buttons. They differ only
    // by their parent screen, so a lookup by name has to start from the screen.
    _nextStepBtnSToP = StepButton(_selectUI, UITransformData::nextStepName, UITransformData::nextStepChName, next,
                                  _presetUI, &BaseConstructBuilder::EventSToP);
    _nextStepBtnPToM = StepButton(_presetUI, UITransformData::nextStepName, UITransformData::nextStepChName, next,
                                  _morphingUI, &BaseConstructBuilder::AutoSelectFirst);
    _preStepBtnPToS = StepButton(_presetUI, UITransformData::preStepName, UITransformData::preStepChName, previous,
                                 _selectUI, &BaseConstructBuilder::EventPToS);
    _preStepBtnMToP = StepButton(_morphingUI, UITransformData::preStepName, UITransformData::preStepChName, previous,
                                 _presetUI, &BaseConstructBuilder::EventMToP);
}

// Runs on the step from the character choice to the presets. The model data is fetched again for
// the current body and head first, because the camera and the categories are refreshed from
// whatever character is now selected.
void BaseConstructBuilder::EventSToP() {
    OriginModelData::GetOriginModelData(CharacterData::selectedCharacterBody(), CharacterData::selectedCharacterHead());
    OriginModelData::RefreshCameraParam(_cameraControl);
    // The step button is wired in the constructor, before a category builder is set, so both the
    // builder and each category may still be empty here.
    if (builder) {
        for (const auto& category : {builder->shaping(), builder->hair(), builder->makeup(), builder->preview()}) {
            if (category) {
                category->RefreshShape();
            }
        }
    }
    if (_cameraControl) {
        _cameraControl->SetCameraToHeadImmediate();
    }
    // The preset lists exist only after BuildAfterContent; until then this step selects nothing.
    if (_loadPresetUI) {
        _loadPresetUI->AutoSelectFirst();
    }
    // The displayed character is switched off before the edited model is switched on. EventPToS
    // does the reverse, and the two must stay a pair or both could be shown at once.
    _characterData->DisableCharacter();
    OriginModelData::EnableCC();
}

// Undoes the step into the presets: it resets the preset lists, puts the camera's pivot back and
// shows the displayed character in place of the edited model.
void BaseConstructBuilder::EventPToS() {
    if (_loadPresetUI) {
        _loadPresetUI->Reset();
    }
    if (_cameraControl) {
        _cameraControl->SetInitCameraPivot();
    }
    _characterData->EnableCharacter();
    OriginModelData::DisableCC();
}

// Needed because this step can be taken while the first category is open, when no tab has been
// deselected to turn the keyword off.
void BaseConstructBuilder::EventMToP() {
    DisableFaceMask();
    CameraControl::ChangeToHead();
}

// The second phase of building. The missing builder is reported before anything has been made, so
// the caller can set it and call again.
void BaseConstructBuilder::BuildAfterContent() {
    if (!builder) {
        throw std::logic_error("BaseConstructBuilder.BuildAfterContent: the category builder is set first");
    }
    // The picker is loaded first because its close button is read on the next step. Closing the
    // picker puts both lists of the open category back in place.
    ColorPickerTool::LoadColorPickerObj(_canvas, _morphingUI);
    if (ColorPickerTool::closeBtn) {
        ColorPickerTool::closeBtn->onTabSelected += Bind(this, &BaseConstructBuilder::AutoScroll);
    }
    OriginModelData::GetOriginModelData(CharacterData::selectedCharacterBody(), CharacterData::selectedCharacterHead());
    // Uses the initial camera setup here, while later character changes go through
    // RefreshCameraParam in EventSToP.
    OriginModelData::InitCameraParam(_cameraControl);
    // Must come before InitAfterSelectChara, which takes the first hair and preview items, the
    // sliders and the category lists from what is built here.
    builder->Build(_morphingUI);
    builder->SetMorphMotion();
    InitAfterSelectChara();
    _characterData->hair = builder->hair();
}

// Requires at least one item in both the hair and the preview category and throws otherwise, since
// the tools, the panels and saving all work through those two items.
void BaseConstructBuilder::InitAfterSelectChara() {
    const std::shared_ptr<IMorphItem> hair = FirstItem(builder->hair(), "hair");
    const std::shared_ptr<IMorphItem> preview = FirstItem(builder->preview(), "preview");
    BuildTools(hair, preview);
    const std::vector<Handle<GameObject>> panels = preview->GetMotionAndAction();
    if (panels.size() <= kActionPanel) {
        throw std::runtime_error("BaseConstructBuilder: the preview has no motion and action panels");
    }
    SwitchHighAndLow::Create(CanvasTransform(), CanvasSize(), panels[kMotionPanel], panels[kActionPanel],
                             _exitUI->exitObj());
    DisableMaskKeywords();
    // Fills the preset data that the accessors below hand to the preset screen, so it has to run
    // before that screen is constructed.
    LoadPreset::GetPresetData();
    _loadPresetUI = std::make_shared<LoadPresetUI>(
        LoadPreset::bonePresetData(), LoadPreset::makupPresetData(), LoadPreset::hairPresetData(),
        LoadPreset::ClothPresetData(), _presetUI, builder->GetAllBoneSliders(), builder->GetAllMakeupSliders(),
        builder->makeup(), builder->hair(), builder->preview(), CanvasSize());
    _loadPresetUI->LoadData();
    BuildSaveButton(hair, preview);
    // Comes after the categories have been built, because it looks up the lists inside their
    // contents and throws when one is absent.
    BuildCategoryTabs();
}

// Makes one button for each tool name and picks its action by index. A name past the third would
// get a button without an action.
void BaseConstructBuilder::BuildTools(std::shared_ptr<IMorphItem> hair, std::shared_ptr<IMorphItem> preview) {
    const Vector2 size = CanvasSize();
    const Handle<GameObject> canvas = _canvas->GetGameObject();
    const auto& names = UITransformData::toolsNames;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const Handle<GameObject> tool = Make(AssetsManager::AssetsType::TEXBTN, canvas);
        // Tools run rightwards from 200 units inside the right side, level with the top: on a 1920
        // by 1080 canvas they start at (760, 540), (800, 540) and (840, 540).
        UIControllor::ReSetUIElement(tool, names[i], UITransformData::toolsCHNames[i], kToolSize,
                                     Vector3(size.x / 2 - 200 + kToolSpacing * i, size.y / 2, 0));
        const Handle<TextureButton> press = tool->GetOrAddComponent<TextureButton>();
        // Weak pointers keep the button handlers from prolonging the items' lives. Each press
        // locks the pointer again, so an item that is gone is noticed then.
        const std::weak_ptr<IMorphItem> weakHair = hair;
        const std::weak_ptr<IMorphItem> weakPreview = preview;
        // The mesh is asked for at each press, so the toggle acts on the hair selected at that
        // moment. With no item or no mesh an empty handle is passed and nothing is toggled.
        if (i == kBundleHairTool) {
            press->onTabSelected += Bind(this, [weakHair] {
                const std::shared_ptr<IMorphItem> item = weakHair.lock();
                const Handle<Transform> mesh = item ? item->GetSelectHairMesh() : Handle<Transform>();
                DisableHair(mesh ? Handle<GameObject>(mesh->GetGameObject()) : Handle<GameObject>());
            });
        } else if (i == kLookAtTool) {
            press->onTabSelected += Bind(this, [weakPreview] {
                const std::shared_ptr<IMorphItem> item = weakPreview.lock();
                ViewDirection::ToggleViewDirection(item ? item->GetAnimators() : std::vector<Handle<Animator>>(),
                                                   OriginModelData::_animator);
            });
        } else if (i == kLightTool) {
            // Moved under the preset screen, so this tool shows only there. The other tools stay
            // children of the canvas and do not depend on which screen is open.
            tool->GetTransform()->SetParent(_presetUI->GetTransform());
            BuildEnvironmentPanel(tool);
        }
    }
}

// Hangs a hidden panel on the tool's button and fills the panel's first child with one button for
// each scene item. Being a child of the tool, the panel follows it to the preset screen.
void BaseConstructBuilder::BuildEnvironmentPanel(Handle<GameObject> tool) {
    const Handle<GameObject> panel = Make(AssetsManager::AssetsType::PRESETPANEL, tool);
    UIControllor::RePosUIElement(panel, kEnvironmentPanelPos);
    panel->SetActive(false);
    tool->GetOrAddComponent<PanelButton>()->panel = panel;
    if (panel->GetTransform()->ChildCount() == 0) {
        throw std::runtime_error("BaseConstructBuilder: the environment panel has no list");
    }
    const Handle<GameObject> list = panel->GetTransform()->GetChild(0)->GetGameObject();
    const auto& items = SwitchScene::sceneItems;
    for (int j = 0; j < static_cast<int>(items.size()); ++j) {
        const Handle<GameObject> button = Make(AssetsManager::AssetsType::TEXBTN, list);
        UIControllor::ReNameUIElement(button, items[j], items[j]);
        button->GetOrAddComponent<TextureButton>()->onTabSelected +=
            Bind(this, [j] { SwitchScene::SelectEnvironment(j); });
    }
    // The cast makes the division a float one, so a partly filled row still counts. Nine items
    // give 9 / 4 = 2.25, rounded up to 3 rows and a height of 150; integer division would give 2
    // and cut off the last row. No items give a height of 0.
    const float rows = std::ceil(static_cast<float>(items.size()) / kEnvironmentColumns);
    UIControllor::ReSizeUIElement(list, Vector2(kEnvironmentListWidth, rows * kEnvironmentRowHeight));
}

// The button takes the corner that the forward button has on the other screens, which is free
// because the shaping screen has no forward step.
void BaseConstructBuilder::BuildSaveButton(std::shared_ptr<IMorphItem> hair, std::shared_ptr<IMorphItem> preview) {
    const Vector2 size = CanvasSize();
    _saveBtn = Make(AssetsManager::AssetsType::BUTTON, _morphingUI);
    UIControllor::ReSetUIElement(_saveBtn, UITransformData::saveName + kButtonSuffix, UITransformData::saveChName,
                                 kStepSize, Vector3(size.x / 2 - kStepInset, 19 - size.y / 2, 0));
    const std::weak_ptr<IMorphItem> weakHair = hair;
    const std::weak_ptr<IMorphItem> weakPreview = preview;
    // Only the two items are held weakly. The sliders, results and groups are read through the
    // builder at the press, so the save sees their values at that time.
    _saveBtn->AddComponent<TextureButton>()->onTabSelected += Bind(this, [this, weakHair, weakPreview] {
        SaveMorphedModel::Save(weakHair.lock(), weakPreview.lock(), _categoryTabGroup, _categoryContentGroup,
                               builder->GetAllBoneSliders(), builder->GetAllMakeupSliders(), builder->GetMakeupResult(),
                               builder->GetHairResult(), _cameraControl);
        // Reached only when Save returns; if it throws, both the save button and the way back stay
        // visible.
        DisableSaveBtn();
    });
}

// Follows child indices down from the category's content object and checks each level, so a
// changed template gives an error naming the category instead of a bad child access. The path {0,
// 1, 0, 0} means the first child, its second child, then the first child twice.
Handle<RectTransform> BaseConstructBuilder::ContentRect(int category, std::initializer_list<int> path) const {
    const Handle<GameObject> content = ParentAt(category)->_parent;
    Handle<Transform> at = content->GetTransform();
    for (const int child : path) {
        if (!at || at->ChildCount() <= child) {
            throw std::runtime_error("BaseConstructBuilder: category " + std::to_string(category) +
                                     " lacks a list of its screen areas");
        }
        at = at->GetChild(child);
    }
    const Handle<RectTransform> rect = at->GetGameObject()->GetComponent<RectTransform>();
    if (!rect) {
        throw std::runtime_error("BaseConstructBuilder: a list of category " + std::to_string(category) +
                                 " has no rectangle");
    }
    return rect;
}

// Binds each tab to put its field list in place and click the first field. Every category needs
// the nested list, including those without fields.
void BaseConstructBuilder::BuildCategoryTabs() {
    for (int i = 0; i < _categoryCount; ++i) {
        const Handle<RectTransform> scrollView = ContentRect(i, {0, 0, 0, 0});
        Transform* list = scrollView->GetTransform();
        // The first field's button is looked up once, here, and kept in the handler. An empty list
        // yields an empty handle.
        const Handle<GameObject> firstBtn =
            list->ChildCount() > 0 ? Handle<GameObject>(list->GetChild(0)->GetGameObject()) : Handle<GameObject>();
        const Handle<TabButton> tab = _categoryTabs[i]->GetComponent<TabButton>();
        tab->onTabSelected +=
            Bind(this, [this, scrollView, firstBtn, i] { SetScrollViewPos(scrollView, firstBtn, i); });
    }
}

void BaseConstructBuilder::SetScrollViewPos(Handle<RectTransform> rect, Handle<GameObject> firstBtn, int index) {
    // Remembered for AutoScroll, which has no argument to tell it which category is open.
    _index = index;
    if (rect) {
        // The position is in world units, hence the factor: at a canvas scale of 0.5 the list goes
        // to x = 25. The vertical position is set to 0 too, which drops any scrolling.
        rect->GetTransform()->SetPosition(Vector3(_scale.x * kFirstListX, 0, 0));
    }
    Click(firstBtn);
}

// Finds both lists anew on each call, the fields under child 0 and the chosen field's items under
// child 1. At a canvas scale of 0.5 they go to x = 25 and x = 75. Throws if the category lacks
// either list.
void BaseConstructBuilder::AutoScroll() {
    ContentRect(_index, {0, 0, 0, 0})->GetTransform()->SetPosition(Vector3(_scale.x * kFirstListX, 0, 0));
    ContentRect(_index, {0, 1, 0, 0})->GetTransform()->SetPosition(Vector3(_scale.x * kSecondListX, 0, 0));
}

// Clicks the tab instead of activating its content directly, so the tab's own click handling runs.
// With fewer than two tabs it does nothing.
void BaseConstructBuilder::AutoSelectFirst() {
    if (kOpeningTab < static_cast<int>(_categoryTabs.size())) {
        Click(_categoryTabs[kOpeningTab]);
    }
}

void BaseConstructBuilder::DisableHair(Handle<GameObject> hairObj) {
    if (hairObj) {
        hairObj->SetActive(!hairObj->ActiveSelf());
    }
}

// Does the same as DisableFaceMask. This one is bound to leaving the first tab and runs once
// during building, the other on the step back to the presets, so a change to one usually belongs
// in both.
void BaseConstructBuilder::DisableMaskKeywords() {
    Shader::DisableKeyword(kSelectionKeyword);
}

void BaseConstructBuilder::DisableFaceMask() {
    Shader::DisableKeyword(kSelectionKeyword);
}

// Either button may not exist yet, so each is checked by itself. Nothing in this class shows them
// again afterwards.
void BaseConstructBuilder::DisableSaveBtn() {
    if (_saveBtn) {
        _saveBtn->SetActive(false);
    }
    if (_preStepBtnMToP) {
        _preStepBtnMToP->SetActive(false);
    }
}

void BaseConstructBuilder::Test(Handle<GameObject> scrollView) {
    PointerEventData drag;
    EventDispatch::Send(scrollView.Get(), &IDragHandler::OnDrag, drag);
}

// Registers the constructor and members under text names. The strings are independent of the C++
// identifiers, so renaming a member does not change the name it is found by. The canvas rectangle
// is static and is therefore given as a plain address instead of a member pointer.
void BaseConstructBuilder::Describe(ClassBuilder<BaseConstructBuilder>& type) {
    type.Constructor<Handle<Canvas>, Handle<CameraControl>>()
        .Field("_canvas", &BaseConstructBuilder::_canvas, Scripted)
        .Field("_canvasRectTransform", &_canvasRectTransform, Scripted)
        .Field("_categoryTabs", &BaseConstructBuilder::_categoryTabs, Scripted)
        .Field("_commandManager", &BaseConstructBuilder::_commandManager, Scripted)
        .Field("_categoryParents", &BaseConstructBuilder::_categoryParents, Scripted)
        .Field("_exitUI", &BaseConstructBuilder::_exitUI, Scripted)
        .Field("_selectUI", &BaseConstructBuilder::_selectUI, Scripted)
        .Field("_presetUI", &BaseConstructBuilder::_presetUI, Scripted)
        .Field("_morphingUI", &BaseConstructBuilder::_morphingUI, Scripted)
        .Field("_nextStepBtnSToP", &BaseConstructBuilder::_nextStepBtnSToP, Scripted)
        .Field("_nextStepBtnPToM", &BaseConstructBuilder::_nextStepBtnPToM, Scripted)
        .Field("_preStepBtnPToS", &BaseConstructBuilder::_preStepBtnPToS, Scripted)
        .Field("_preStepBtnMToP", &BaseConstructBuilder::_preStepBtnMToP, Scripted)
        .Field("_saveBtn", &BaseConstructBuilder::_saveBtn, Scripted)
        .Field("_undoBtn", &BaseConstructBuilder::_undoBtn, Scripted)
        .Field("_redoBtn", &BaseConstructBuilder::_redoBtn, Scripted)
        .Field("_categoryTabGroup", &BaseConstructBuilder::_categoryTabGroup, Scripted)
        .Field("_categoryContentGroup", &BaseConstructBuilder::_categoryContentGroup, Scripted)
        .Field("_scale", &BaseConstructBuilder::_scale, Scripted)
        .Field("_cameraControl", &BaseConstructBuilder::_cameraControl, Scripted)
        .Field("_characterData", &BaseConstructBuilder::_characterData, Scripted)
        .Field("_index", &BaseConstructBuilder::_index, Scripted)
        .Field("builder", &BaseConstructBuilder::builder, Scripted)
        .Field("_loadPresetUI", &BaseConstructBuilder::_loadPresetUI, Scripted)
        .Field("_categoryCount", &BaseConstructBuilder::_categoryCount, Scripted)
        .Property("presetUI", &BaseConstructBuilder::presetUI, Scripted)
        .Property("canvasRectTransform", &BaseConstructBuilder::canvasRectTransform, Scripted)
        .Method("BuildAfterContent", &BaseConstructBuilder::BuildAfterContent, Scripted)
        .Method("GetShapingParent", &BaseConstructBuilder::GetShapingParent, Scripted)
        .Method("GetMakeupParent", &BaseConstructBuilder::GetMakeupParent, Scripted)
        .Method("GetHairParent", &BaseConstructBuilder::GetHairParent, Scripted)
        .Method("GetPreviewParent", &BaseConstructBuilder::GetPreviewParent, Scripted)
        .Method("DisableHair", &BaseConstructBuilder::DisableHair, Scripted)
        .Method("DisableMaskKeywords", &BaseConstructBuilder::DisableMaskKeywords, Scripted)
        .Method("DisableFaceMask", &BaseConstructBuilder::DisableFaceMask, Scripted)
        .Method("DisableSaveBtn", &BaseConstructBuilder::DisableSaveBtn, Scripted)
        .Method("SetScrollViewPos", &BaseConstructBuilder::SetScrollViewPos, Scripted)
        .Method("AutoScroll", &BaseConstructBuilder::AutoScroll, Scripted)
        .Method("AutoSelectFirst", &BaseConstructBuilder::AutoSelectFirst, Scripted)
        .Method("Test", &BaseConstructBuilder::Test, Scripted)
        .Method("LoadPresetData", &BaseConstructBuilder::LoadPresetData, Scripted);
}

}  // namespace CharacterCustomize

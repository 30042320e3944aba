/*
 * Builds the widgets of one field under its category's panels and reacts when the field's button
 * is selected or deselected. The constructor creates the button, the section and the control area,
 * hides the latter two and connects the button to the first-level tab group. Whoever builds the
 * field then adds items, labels the button and sizes the section, which has to happen before the
 * first selection because selecting copies the section's size to the shared second-level panel.
 * The field's key stays fixed throughout and also decides where the camera goes.
 */
#include "customise/editor/MorphField.h"

#include <stdexcept>

#include "customise/AssetsManager.h"
#include "customise/FaceMakeup.h"
#include "customise/editor/CameraControl.h"
#include "customise/editor/CategoryParentUI.h"
#include "customise/editor/CircleScrollGroup.h"
#include "customise/editor/ErrorManager.h"
#include "customise/editor/HairStyleData.h"
#include "customise/editor/IMorphItem.h"
#include "customise/editor/MorphData.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/UIControllor.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// A template, so that catalogues with different map types can share the lookup and its error. The
// result refers into the map, so the map has to outlive it; the catalogue text is used only in the
// message.
template <class Map>
const std::string& DisplayName(const Map& names, const std::string& key, const char* catalogue) {
    const auto found = names.find(key);
    if (found == names.end()) {
        throw std::out_of_range(std::string("MorphField: the ") + catalogue + " has no display name for " + key);
    }
    return found->second;
}

}  // namespace

MorphField::MorphField(const std::string& name, Handle<GameObject> parentFirstSelect,
                       Handle<GameObject> parentSecondSelect, Handle<GameObject> parentControl)
    : _name(name), _parentSecondSelect(parentSecondSelect), _parentControl(parentControl) {
    // All three objects are used without further checks below, so a missing one is refused before
    // any widget is created.
    if (!parentFirstSelect || !parentSecondSelect || !parentControl) {
        throw std::invalid_argument("MorphField: the field " + name + " needs its category's panels and control area");
    }
    // May be empty. The button then works as a plain tab without taking part in the circular
    // scrolling.
    _circleScrollGroup = parentFirstSelect->GetComponent<CircleScrollGroup>();
    _btn = AssetsManager::GetAsset(AssetsManager::AssetsType::CIRCLEBTN, parentFirstSelect->GetTransform());
    _panelSelectObj = AssetsManager::GetAsset(AssetsManager::AssetsType::PANEL, parentSecondSelect->GetTransform());
    _panelControlObj = AssetsManager::GetAsset(AssetsManager::AssetsType::EMPTY, parentControl->GetTransform());

    // The section gets a scroll group of its own for its item buttons, separate from the one that
    // the field buttons share.
    const Handle<CircleScrollGroup> sectionGroup = _panelSelectObj->AddComponent<CircleScrollGroup>();
    // The scroll view is looked up on the parent of the second-level panel. Without a parent the
    // group's scrollRect is left as it was.
    if (Transform* view = parentSecondSelect->GetTransform()->Parent()) {
        sectionGroup->scrollRect = view->GetGameObject()->GetComponent<ScrollRect>();
    }
    if (_circleScrollGroup) {
        const Handle<CircleScrollTab> scrollTab = _btn->AddComponent<CircleScrollTab>();
        // The group is assigned before Init runs, just as the TabButton below gets its group and
        // content first.
        scrollTab->circleScrollGroup = _circleScrollGroup;
        scrollTab->Init(false);
    }

    // Both start hidden, so a new field shows nothing until its button is selected.
    _panelSelectObj->SetActive(false);
    _panelControlObj->SetActive(false);
    _tabGroup = _panelSelectObj->AddComponent<TabGroup>();

    // For the key "eye" the objects become "eyeBtn", "eyeSection" and "eyeControl". The button
    // shows the bare key until one of the renaming methods gives it a display name.
    UIControllor::ReNameUIElement(_btn, name + "Btn", name);
    UIControllor::ReNameUIElement(_panelSelectObj, name + "Section");
    UIControllor::ReNameUIElement(_panelControlObj, name + "Control");

    const Handle<TabGroup> firstGroup = parentFirstSelect->GetComponent<TabGroup>();
    // The dialog says that the first-level selection panel has no TabGroup. The field stays usable
    // as an object, with its button, section and control area, but no selection handlers are
    // connected.
    if (!firstGroup) {
        ErrorManager::ShowErrorDialog(" 一级选择 面板上没有 TabGroup ");
        return;
    }
    const Handle<TabButton> tab = _btn->GetOrAddComponent<TabButton>();
    tab->tabGroup = firstGroup;
    // OnSelected does not activate the section itself; the tab is given it as its content.
    tab->contentObj = _panelSelectObj;
    tab->Init();
    tab->onTabSelected += Bind(this, &MorphField::OnSelected);
    tab->onTabDeselceted += Bind(this, &MorphField::OnDeselected);
}

// The second-level panel is shared by the fields of a category, so each selection has to fit it to
// the section that is now shown.
void MorphField::OnSelected() {
    if (_parentSecondSelect && _panelSelectObj) {
        const Handle<RectTransform> section = _panelSelectObj->GetComponent<RectTransform>();
        if (section) {
            // Takes the size that ReSizeSecondSelectArea gave the section, so the panel is as tall
            // as this field's list of buttons.
            UIControllor::ReSizeUIElement(_parentSecondSelect, section->SizeDelta());
        }
        // Its height stays: the canvas's world origin is the screen's foot, where the list would be out of sight.
        const float scale = CategoryParentUI::CanvasScaleX(_parentSecondSelect);
        Transform* panel = _parentSecondSelect->GetTransform();
        // World positions are scaled, so the canvas offset is multiplied first: at a scale of 1.5,
        // 150 becomes an x of 225.
        panel->SetPosition(Vector3(kSecondSelectX * scale, panel->Position().y, 0));
    }
    // Stands outside the check above, so the camera moves and the control area opens even when the
    // section could not be placed.
    FocusCamera();
    if (_panelControlObj) {
        _panelControlObj->SetActive(true);
    }
}

// Hides the control area alone. The camera stays where it is until another field is selected.
void MorphField::OnDeselected() {
    if (_panelControlObj) {
        _panelControlObj->SetActive(false);
    }
}

// Compares whole keys and is case-sensitive: "eyebrow" does not count as "eye" and falls through
// to the full face, as does every key not listed here.
void MorphField::FocusCamera() const {
    if (_name == "mouth") {
        CameraControl::ChangeToMouth();
    } else if (_name == "eye") {
        CameraControl::ChangeToRightEye();
    } else if (_name == "nose") {
        CameraControl::ChangeToNose();
    } else if (_name == "Hair" || _name == "Preview") {
        CameraControl::ChangeToHead();
    } else {
        CameraControl::ChangeToFace();
    }
}

// Items keep the order in which they are added. That order matters for the preview field, whose
// first item SetMorphMotion uses.
void MorphField::Subscribe(std::shared_ptr<IMorphItem> item) {
    if (!item) {
        throw std::invalid_argument("MorphField.Subscribe: no item for the field " + _name);
    }
    _morphItems.push_back(std::move(item));
}

void MorphField::Label(const std::string& text) {
    // Passes the button's current object name back in, so that only the visible text changes.
    UIControllor::ReNameUIElement(_btn, _btn->Name(), text);
}

// Changes the label but not _name, which the camera and motion code go on comparing. An unknown
// key throws out of GetCHFieldName, so the bone table must be parsed first.
void MorphField::ReNameFacialFieldName() {
    Label(MorphData::GetCHFieldName(_name));
}

void MorphField::ReNameMakeupFieldName() {
    // A key without an entry in the catalogue throws rather than leaving the raw key on the
    // button.
    Label(DisplayName(MakeupData::makeupFieldsESToCH, _name, "makeup catalogue"));
}

void MorphField::ReNameHairFieldName() {
    Label(DisplayName(HairStyleData::hairStyleCategorysESToCH, _name, "hair catalogue"));
}

void MorphField::ReSizeSecondSelectArea() {
    // Counts the section's children as they are now, so call this after the last item button has
    // been added, and again if more follow.
    const int count = _panelSelectObj->GetTransform()->ChildCount();
    // Adds one unit of spacing between neighbouring buttons. If secondHeight were 50, three
    // buttons would need 3 * 50 + 2 = 152. The formula assumes at least one button.
    const float height = static_cast<float>(count * AssetsManager::secondHeight + (count - 1));
    UIControllor::ReSizeUIElement(_panelSelectObj, Vector2(kSectionWidth, height));
}

// The constructor's parameter types are spelled out here and must match the declared ones. Of the
// properties only "tabGroup" has a setter.
void MorphField::Describe(ClassBuilder<MorphField>& type) {
    type.Constructor<const std::string&, Handle<GameObject>, Handle<GameObject>, Handle<GameObject>>()
        .Field("_name", &MorphField::_name, Scripted)
        .Field("_btn", &MorphField::_btn, Scripted)
        .Field("_panelSelectObj", &MorphField::_panelSelectObj, Scripted)
        .Field("_panelControlObj", &MorphField::_panelControlObj, Scripted)
        .Field("_parentSecondSelect", &MorphField::_parentSecondSelect, Scripted)
        .Field("_parentControl", &MorphField::_parentControl, Scripted)
        .Field("_morphItems", &MorphField::_morphItems, Scripted)
        .Field("_morphRightItems", &MorphField::_morphRightItems, Scripted)
        .Field("_morphLeftItems", &MorphField::_morphLeftItems, Scripted)
        .Field("_circleScrollGroup", &MorphField::_circleScrollGroup, Scripted)
        .Field("_tabGroup", &MorphField::_tabGroup, Scripted)
        .Property("name", &MorphField::name, Scripted)
        .Property("btn", &MorphField::btn, Scripted)
        .Property("morphItems", &MorphField::morphItems, Scripted)
        .Property("panelSelectObj", &MorphField::panelSelectObj, Scripted)
        .Property("panelControlObj", &MorphField::panelControlObj, Scripted)
        .Property("parentSecondSelect", &MorphField::parentSecondSelect, Scripted)
        .Property("parentControl", &MorphField::parentControl, Scripted)
        .Property("tabGroup", &MorphField::tabGroup, &MorphField::SetTabGroup, Scripted)
        .Method("Subscribe", &MorphField::Subscribe, Scripted)
        .Method("ReNameFacialFieldName", &MorphField::ReNameFacialFieldName, Scripted)
        .Method("ReNameMakeupFieldName", &MorphField::ReNameMakeupFieldName, Scripted)
        .Method("ReNameHairFieldName", &MorphField::ReNameHairFieldName, Scripted)
        .Method("ReSizeSecondSelectArea", &MorphField::ReSizeSecondSelectArea, Scripted);
}

}  // namespace CharacterCustomize

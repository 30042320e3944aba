/*
 * Builds the two scrolling select areas of one editor category and holds the fields that belong to
 * it. The constructor nests a content panel in a masked scroll view for each area; the first also
 * gets the tab group and the circle scroll group. Fields then arrive through Subscribe, which
 * sorts them into three lists by the end of their key. AutoSelectFirstItem has to follow once they
 * are all in, since it hooks only the fields it finds. The resize methods fit the first panel to
 * the entry count of a data table, not to the lists.
 */
#include "customise/editor/MorphCategory.h"

#include <stdexcept>

#include "customise/AssetsManager.h"
#include "customise/FaceMakeup.h"
#include "customise/editor/CircleScrollGroup.h"
#include "customise/editor/HairStyleData.h"
#include "customise/editor/IMorphItem.h"
#include "customise/editor/MorphData.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/PreviewData.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/UIControllor.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/events/EventDispatch.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "engine/canvas/masks/Mask.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

Handle<GameObject> Panel(Handle<GameObject> parent) {
    return AssetsManager::GetAsset(AssetsManager::AssetsType::PANEL, parent->GetTransform());
}

void RemoveVerticalLayout(Handle<GameObject> obj) {
    if (const Handle<VerticalLayoutGroup> layout = obj->GetComponent<VerticalLayoutGroup>()) {
        // Removed at once and not at the end of the frame, so the layout cannot arrange children
        // that are added right after.
        DestroyImmediate(layout.Get());
    }
}

Handle<GameObject> ScrollView(Handle<GameObject> area, const std::string& name) {
    const Handle<GameObject> view = Panel(area);
    UIControllor::ReSetUIElement(view, name, Vector2(MorphCategory::kScrollViewSize, MorphCategory::kScrollViewSize),
                                 Vector3(0, 0, 0));
    view->GetOrAddComponent<RectMask2D>();
    // The view holds a single content panel that the scroll rect moves; a layout group on the view
    // would keep placing that panel itself.
    RemoveVerticalLayout(view);
    return view;
}

Handle<ScrollRect> Scroll(Handle<GameObject> view, Handle<GameObject> content) {
    const Handle<ScrollRect> scroll = view->GetOrAddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    // Only sideways scrolling is switched off; the vertical setting stays as the component has it.
    scroll->horizontal = false;
    return scroll;
}

}  // namespace

// The Chinese suffixes mean first-level and second-level scroll view and select area. Only the
// second content panel loses its vertical layout; the first keeps the one its template brings,
// which stacks the entries.
MorphCategory::MorphCategory(const std::string& name, Handle<GameObject> firstSelect, Handle<GameObject> secondSelect)
    : _name(name) {
    if (!firstSelect || !secondSelect) {
        throw std::invalid_argument("MorphCategory: the category " + name + " needs its two select areas");
    }
    const Handle<GameObject> firstView = ScrollView(firstSelect, name + "一级scrollView");
    const Handle<GameObject> secondView = ScrollView(secondSelect, name + "二级scrollView");
    _panelSelectObj = Panel(firstView);
    _panelDisplayObj = Panel(secondView);
    RemoveVerticalLayout(_panelDisplayObj);
    // The content panels must exist by now, as the scroll rect takes its content from them. The
    // first scroll rect is kept for the circle scroll group below.
    const Handle<ScrollRect> firstScroll = Scroll(firstView, _panelSelectObj);
    Scroll(secondView, _panelDisplayObj);
    _panelSelectObj->GetOrAddComponent<TabGroup>();
    const Handle<CircleScrollGroup> group = _panelSelectObj->GetOrAddComponent<CircleScrollGroup>();
    group->scrollRect = firstScroll;
    _panelSelectObj->GetTransform()->SetLocalPosition(Vector3(0, 0, 0));
    UIControllor::ReNameUIElement(_panelSelectObj, name + "一级选择区");
    UIControllor::ReNameUIElement(_panelDisplayObj, name + "二级选择区");
}

// Takes shared ownership of the field. The test is on the last character and is case-sensitive: a
// key ending in "R" goes right, one in "L" left, and anything else, including a pair's key ending
// in "_", into the general list. Duplicates are not filtered, so a field passed twice is listed
// twice.
void MorphCategory::Subscribe(std::shared_ptr<MorphField> field) {
    if (!field) {
        throw std::invalid_argument("MorphCategory.Subscribe: no field for the category " + _name);
    }
    const std::string& key = field->name();
    if (key.ends_with('R')) {
        _morphRightFields.push_back(std::move(field));
    } else if (key.ends_with('L')) {
        _morphLeftFields.push_back(std::move(field));
    } else {
        _morphFields.push_back(std::move(field));
    }
}

// Makes choosing a field also choose the first item in its section. Call it once: every call adds
// another handler, and each handler sends its own click. Fields without a button or tab are passed
// over.
void MorphCategory::AutoSelectFirstItem() {
    for (const Fields* list : {&_morphFields, &_morphRightFields, &_morphLeftFields}) {
        for (const std::shared_ptr<MorphField>& field : *list) {
            const Handle<TabButton> tab = field->btn() ? field->btn()->GetComponent<TabButton>() : nullptr;
            if (!tab) {
                continue;
            }
            // A strong pointer in the handler would keep the field alive for as long as its
            // button's tab holds the handler.
            const std::weak_ptr<MorphField> weak = field;
            tab->onTabSelected += Bind(this, [weak] {
                const std::shared_ptr<MorphField> chosen = weak.lock();
                if (!chosen || !chosen->panelSelectObj()) {
                    return;
                }
                // The section is read at click time, so items added after the hookup count too.
                // MorphBone puts its button there, so the click sent to the first child runs that
                // button's tab handlers. An empty section is left alone.
                Transform* section = chosen->panelSelectObj()->GetTransform();
                if (section->ChildCount() == 0) {
                    return;
                }
                PointerEventData click;
                EventDispatch::Send(section->GetChild(0)->GetGameObject(), &IPointerClickHandler::OnPointerClick,
                                    click);
            });
        }
    }
}

// Walks the general list only, not the right and left ones. For a MorphBone, Refresh looks up the
// control point again and throws if it is missing, which ends the walk before the remaining items.
void MorphCategory::RefreshShape() {
    for (const std::shared_ptr<MorphField>& field : _morphFields) {
        for (const std::shared_ptr<IMorphItem>& item : field->morphItems()) {
            item->Refresh();
        }
    }
}

void MorphCategory::ReSizeFirstSelectArea(int count) {
    // One unit of space between neighbours: five entries take five heights plus 4.
    const float height = static_cast<float>(count * AssetsManager::firstHeight + (count - 1));
    UIControllor::ReSizeUIElement(_panelSelectObj, Vector2(AssetsManager::firstWidth, height));
}

// Counts the names in the table, so it gives the same size before and after the fields are
// subscribed.
void MorphCategory::ReSizeShapingSelectArea() {
    const auto& fields = MorphData::facialNamesList();
    ReSizeFirstSelectArea(fields ? static_cast<int>(fields->size()) : 0);
}

void MorphCategory::ReSizeMakeupSelectArea() {
    ReSizeFirstSelectArea(static_cast<int>(MakeupData::makeupFields.size()));
}

void MorphCategory::ReSizeHairSelectArea() {
    ReSizeFirstSelectArea(static_cast<int>(HairStyleData::hairStyleCategorys.size()));
}

void MorphCategory::ReSizePreviewSelectArea() {
    ReSizeFirstSelectArea(static_cast<int>(PreviewData::previewCategorys.size()));
}

// The three lists are registered as fields, and the general one also as the property
// `morphFields`. The constructor's argument types must match the declared ones.
void MorphCategory::Describe(ClassBuilder<MorphCategory>& type) {
    type.Constructor<const std::string&, Handle<GameObject>, Handle<GameObject>>()
        .Field("_name", &MorphCategory::_name, Scripted)
        .Field("_panelSelectObj", &MorphCategory::_panelSelectObj, Scripted)
        .Field("_panelDisplayObj", &MorphCategory::_panelDisplayObj, Scripted)
        .Field("_morphFields", &MorphCategory::_morphFields, Scripted)
        .Field("_morphRightFields", &MorphCategory::_morphRightFields, Scripted)
        .Field("_morphLeftFields", &MorphCategory::_morphLeftFields, Scripted)
        .Property("morphFields", &MorphCategory::morphFields, Scripted)
        .Property("panelSelectObj", &MorphCategory::panelSelectObj, Scripted)
        .Property("panelDisplayObj", &MorphCategory::panelDisplayObj, Scripted)
        .Method("Subscribe", &MorphCategory::Subscribe, Scripted)
        .Method("AutoSelectFirstItem", &MorphCategory::AutoSelectFirstItem, Scripted)
        .Method("RefreshShape", &MorphCategory::RefreshShape, Scripted)
        .Method("ReSizeShapingSelectArea", &MorphCategory::ReSizeShapingSelectArea, Scripted)
        .Method("ReSizeMakeupSelectArea", &MorphCategory::ReSizeMakeupSelectArea, Scripted)
        .Method("ReSizeHairSelectArea", &MorphCategory::ReSizeHairSelectArea, Scripted)
        .Method("ReSizePreviewSelectArea", &MorphCategory::ReSizePreviewSelectArea, Scripted);
}

}  // namespace CharacterCustomize

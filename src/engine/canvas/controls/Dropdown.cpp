/*
 * Builds the open list anew each time it is shown and destroys it when it closes. Show copies the
 * template, AddItems replaces the model toggle with one toggle per option, and AddBlocker lays a
 * clear overlay under the list to catch presses beside it. An item, the blocker and a cancel all
 * end in Hide, which calls DestroyList. Whether the list is open is told by m_list alone, and
 * m_value is kept within the options by SetValueWithoutNotify.
 */
#include "engine/canvas/controls/Dropdown.h"

#include "engine/base/Error.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Overlay.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/events/EventTrigger.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/Instantiate.h"

#include <algorithm>

namespace engine {

/// Closes the drop-down that it lies in when its object is cancelled.
class DropdownItem : public Component, public ICancelHandler {
    BRASK_CLASS(DropdownItem, Component)

public:
    // Needs a drop-down above the item. The list is created beside the template, so the template
    // has to lie below its drop-down.
    void OnCancel(BaseEventData& /*event*/) override { GetComponentInParent<Dropdown>()->Hide(); }
};

void DropdownItem::Describe(ClassBuilder<DropdownItem>& /*type*/) {}

namespace {

// The blocker takes the order just below, 29999, so that the items stay in front of it.
constexpr int kListSortingOrder = 30000;

void RaiseTo(GameObject& object, int sortingOrder) {
    const Handle<Canvas> canvas = object.GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    object.GetOrAddComponent<GraphicRaycaster>();
}

float HeightOf(const RectTransform& rect) {
    return rect.GetRect().height;
}

void FlipIfBelow(RectTransform& list, const RectTransform& root) {
    if (root.InverseTransformPoint(list.WorldCorners()[0]).y >= root.GetRect().YMin()) {
        return;
    }
    // Both anchors are copied first, as each new one is made from the other's old y. A list with
    // anchors at y 0, pivot 1 and anchored y -2 ends up with 1, 0 and 2, which mirrors it to open
    // upwards.
    const Vector2 min = list.AnchorMin();
    const Vector2 max = list.AnchorMax();
    list.SetAnchorMin({min.x, 1 - max.y});
    list.SetAnchorMax({max.x, 1 - min.y});
    list.SetPivot({list.Pivot().x, 1 - list.Pivot().y});
    list.SetAnchoredPosition(Vector2::Scale(list.AnchoredPosition(), {1, -1}));
}

}  // namespace

void Dropdown::SetValue(int value) {
    const int before = m_value;
    SetValueWithoutNotify(value);
    // Compared after clamping: with three options and the last one chosen, a value of 9 becomes 2
    // again and raises nothing.
    if (m_value != before) {
        onValueChanged(m_value);
    }
}

void Dropdown::SetValueWithoutNotify(int value) {
    // The lower bound is applied last, so that no options, where the upper bound is -1, still give
    // 0. The caption must not index the options in that case.
    m_value = std::max(0, std::min(value, static_cast<int>(m_options.size()) - 1));
    if (captionText) {
        captionText->SetText(m_options.empty() ? "" : m_options[m_value]);
    }
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    m_options = std::move(options);
    // Fits the old value to the new options without an event: 4 becomes 2 when three options
    // remain.
    SetValueWithoutNotify(m_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    m_options.insert(m_options.end(), options.begin(), options.end());
    SetValueWithoutNotify(m_value);
}

void Dropdown::Show() {
    const Canvas* canvas = Canvas::Of(*GetTransform());
    if (IsExpanded() || !IsUsable() || !canvas) {
        return;
    }
    // Checked before anything is created. A toggle on the template itself is refused because
    // AddItems destroys the model's object, which would then be the list.
    if (!listTemplate || !listTemplate->GetComponentInChildren<Toggle>(true) || listTemplate->GetComponent<Toggle>()) {
        throw Error("The drop-down '{}' needs a template with a toggle below it", Name());
    }
    RectTransform& root = *canvas->RootCanvas()->GetRectTransform();
    // The copy of a switched-off template is off as well, so it is filled and placed before it
    // appears. The flip has to follow AddItems, which settles the height.
    m_list = Instantiate(listTemplate, listTemplate->Parent());
    m_list->SetName("Dropdown List");
    RaiseTo(*m_list->GetGameObject(), kListSortingOrder);
    AddItems(*m_list->GetComponentInChildren<Toggle>(true));
    FlipIfBelow(*m_list, root);
    m_list->GetGameObject()->SetActive(true);
    AddBlocker(root);
}

void Dropdown::Hide() {
    if (IsExpanded()) {
        // The selection moves back only here. OnDisable calls DestroyList directly, so a drop-down
        // that is going away does not select itself.
        DestroyList();
        Select();
    }
}

void Dropdown::OnPointerClick(PointerEventData& event) {
    if (event.IsPrimary()) {
        Show();
    }
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    // Saved fields are loaded without clamping, so the value is fitted to the options and the
    // caption is filled here.
    SetValueWithoutNotify(m_value);
    if (listTemplate) {
        listTemplate->GetGameObject()->SetActive(false);
    }
}

void Dropdown::OnDisable() {
    DestroyList();
    Selectable::OnDisable();
}

void Dropdown::AddItems(Toggle& model) {
    RectTransform& content = *model.GetTransform()->Parent().As<RectTransform>();
    const float itemHeight = HeightOf(*model.GetRectTransform());
    // What the content has beyond one item is kept as a margin, half of it above the items.
    // Content 28 high with items of 20 leaves 8, so five options need 108, and the items start at
    // 4, 24, 44 and so on.
    const float margin = &content == m_list ? 0 : Mathf::Max(HeightOf(content) - itemHeight, 0.0f);
    const int count = static_cast<int>(m_options.size());
    const float height = margin + count * itemHeight;
    // The list is sized before the content, because content that is stretched between anchors
    // would change again with the list.
    m_list->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, Mathf::Min(HeightOf(*m_list), height));
    content.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);

    for (int index = 0; index < count; ++index) {
        Toggle& item = *Instantiate(&model, &content);
        item.GetRectTransform()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top,
                                                               margin / 2 + index * itemHeight, itemHeight);
        SetUpItem(item, index);
    }
    // Removed at once, so that the model does not show up as an extra item when the list is
    // activated.
    DestroyImmediate(model.GetGameObject());
}

void Dropdown::SetUpItem(Toggle& item, int index) {
    item.SetName("Item " + std::to_string(index));
    item.GetGameObject()->SetActive(true);
    item.GetGameObject()->AddComponent<DropdownItem>();
    if (const Handle<TextGraphic> label = item.GetComponentInChildren<TextGraphic>(true)) {
        label->SetText(m_options[index]);
    }
    item.SetIsOnWithoutNotify(index == m_value);
    // The new state is ignored: pressing the chosen item switches it off, yet it still closes the
    // list and leaves the value as it was.
    item.onValueChanged += Bind(this, [this, index](bool /*isOn*/) {
        SetValue(index);
        Hide();
    });
    if (index == m_value) {
        item.Select();
    }
}

void Dropdown::AddBlocker(RectTransform& root) {
    m_blocker = &CreateOverlay("Blocker", root);
    GameObject& blocker = *m_blocker->GetGameObject();
    RaiseTo(blocker, kListSortingOrder - 1);
    // Invisible, but it gives the raycaster a graphic to hit across the overlay.
    blocker.AddComponent<Image>()->SetColor(Color::Clear());
    blocker.AddComponent<EventTrigger>()->AddListener(EventTriggerType::PointerClick,
                                                      Bind(this, [this](const auto& /*event*/) { Hide(); }));
}

void Dropdown::DestroyList() {
    // The handles are cleared before the objects are switched off, so a call that comes back here
    // meanwhile finds nothing to destroy and IsExpanded is already false.
    for (const RectTransform* part : {std::exchange(m_list, nullptr), std::exchange(m_blocker, nullptr)}) {
        if (part) {
            part->GetGameObject()->SetActive(false);
            Destroy(part->GetGameObject());
        }
    }
}

void Dropdown::Describe(ClassBuilder<Dropdown>& type) {
    using Self = Dropdown;
    // Options and value are each registered twice: as saved fields that load straight into the
    // members, and as scripted properties that go through the setters, with clamping and the
    // event.
    type.Field("template", &Self::listTemplate, Saved | Scripted)
        .Field("captionText", &Self::captionText, Saved | Scripted)
        .Field("options", &Self::m_options, Saved)
        .Field("value", &Self::m_value, Saved)
        .Property("options", &Self::Options, &Self::SetOptions, Scripted)
        .Property("value", &Self::GetValue, &Self::SetValue, Scripted)
        .Property("isExpanded", &Self::IsExpanded, Scripted)
        .Field("onValueChanged", &Self::onValueChanged, Scripted)
        .Method("SetValueWithoutNotify", &Self::SetValueWithoutNotify, Scripted)
        .Method("AddOptions", &Self::AddOptions, Scripted)
        .Method("ClearOptions", &Self::ClearOptions, Scripted)
        .Method("Show", &Self::Show, Scripted)
        .Method("Hide", &Self::Hide, Scripted);
}

}  // namespace engine

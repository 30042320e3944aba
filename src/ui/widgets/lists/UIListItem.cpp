/*
 * Passes an item's clicks, presses and retirement on to the list that shows it, with the item
 * itself as the argument. Each call goes through the `List` handle, so an item without a list
 * stays silent. Scripts can call the click and press methods directly and then take the same path
 * as the pointer events.
 */
#include "ui/widgets/lists/UIListItem.h"

#include "ui/widgets/lists/IUIList.h"
#include "ui/widgets/lists/UIList.h"

using namespace engine;

void UIListItem::OnPointerClick(PointerEventData& /*event*/) {
    onClickItem();
}

void UIListItem::OnPointerDown(PointerEventData& /*event*/) {
    onClickDownItem();
}

void UIListItem::onClickItem() {
    if (List) {
        List->ClickItem(this);
    }
}

void UIListItem::onClickDownItem() {
    if (List) {
        List->ClickDownItem(this);
    }
}

void UIListItem::OnDeactive() {
    if (List) {
        List->DeactiveItem(this);
    }
}

void UIListItem::Describe(ClassBuilder<UIListItem>& type) {
    type.Field("List", &UIListItem::List, Scripted)
        .Field("ListLayout", &UIListItem::ListLayout, Saved)
        .Method("onClickItem", &UIListItem::onClickItem, Scripted)
        .Method("onClickDownItem", &UIListItem::onClickDownItem, Scripted)
        .Method("SetData", &UIListItem::SetData, Scripted)
        .Method("Reset", &UIListItem::Reset, Scripted);
}

void UIListGroup::Describe(ClassBuilder<UIListGroup>& type) {
    type.Field("Items", &UIListGroup::Items, Saved);
}

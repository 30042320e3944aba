/*
 * Shows script lists by making one object per entry, in two ways. `UIListWithoutScroller` keeps
 * the shown items and a stack of hidden ones, renders through the script, and tracks one selected
 * button, which clicks and `SelectedIndex` both move. `UIListLayout` is simpler: one array of
 * copies, the first `NumberOfCells` of them shown, with no selection or clicks. In both, setting
 * the count is what makes, hides and renders items, so `ItemPrefab` must be set before a count
 * that needs new ones.
 */
#include "ui/widgets/lists/UIListWithoutScroller.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/Instantiate.h"
#include "ui/controls/LuaButton.h"
#include "ui/controls/MakeDelegate.h"
#include "ui/widgets/lists/Tessaly.h"
#include "ui/widgets/lists/UIListItem.h"

using namespace engine;
using BraskEngine::LuaButton;

void UIListWithoutScroller::Render(UIListItem& item) const {
    if (OnItemRenderer) {
        OnItemRenderer.Call(item.LuaObject(), item.dataIndex);
    }
}

// Renders the items that stay, then hides the surplus or adds what is missing. Going from 5 to 3
// renders places 0 to 2 and stacks item 4, then item 3. Going back to 5 pops item 3, then item 4,
// so each returns to its old place. Setting the same count again renders everything anew.
void UIListWithoutScroller::SetNumberOfCells(int count) {
    _numberOfCells = count;
    const int shown = static_cast<int>(_activeItems.size());
    for (int place = 0; place < std::min(count, shown); ++place) {
        if (_activeItems[static_cast<size_t>(place)]) {
            Render(*_activeItems[static_cast<size_t>(place)]);
        }
    }
    // Runs from the end so that the last item is always the one to take off. The test against 0
    // stops a negative count once the list is empty.
    for (int place = shown - 1; place >= count && place >= 0; --place) {
        const Handle<UIListItem> item = _activeItems.back();
        _activeItems.pop_back();
        if (item) {
            // Disabling the object makes the item report its going away, so `OnDeactiveHandler`
            // can run here, when the item has already left `_activeItems`.
            item->GetGameObject()->SetActive(false);
            _freeItems.push_back(item);
        }
    }
    if (count <= shown) {
        return;
    }
    for (int place = shown; place < count; ++place) {
        Handle<UIListItem> item;
        // Empty handles on the stack are thrown away until a usable item turns up or the stack
        // runs out.
        while (!item && !_freeItems.empty()) {
            item = _freeItems.back();
            _freeItems.pop_back();
        }
        if (item) {
            item->GetGameObject()->SetActive(true);
        } else {
            item = Instantiate(ItemPrefab->GetGameObject(), Content, false)->GetComponent<UIListItem>();
            // The indices are given only here, when the item is made. Reuse does not renew them
            // and relies on the stack order to bring an item back to the same place.
            item->cellIndex = place;
            item->dataIndex = place;
            item->List = this;
        }
        Render(*item);
        _activeItems.push_back(item);
    }
    // Reached only when the count has grown: an equal or smaller count returned above.
    GuideCallBack();
}

std::vector<LuaTable> UIListWithoutScroller::GetActiveItems() {
    std::vector<LuaTable> objects;
    for (const Handle<UIListItem> item : _activeItems) {
        objects.push_back(item ? item->LuaObject() : LuaTable());
    }
    return objects;
}

LuaTable UIListWithoutScroller::GetActiveItemByDataIndex(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_activeItems.size()) || !_activeItems[dataIndex]) {
        return {};
    }
    return _activeItems[static_cast<size_t>(dataIndex)]->LuaObject();
}

Vector2 UIListWithoutScroller::GetContentSize() {
    return Content ? Content->SizeDelta() : Vector2::Zero();
}

// Moves the highlight and the index together. An item without a `LuaButton` changes neither,
// though `ClickItem` still reports the click.
void UIListWithoutScroller::Select(UIListItem& item) {
    const Handle<LuaButton> button = item.GetComponent<LuaButton>();
    if (!button) {
        return;
    }
    // The old button is switched off only when it is a different one, so clicking the selected
    // item again does not make it flicker through the unselected state.
    if (_lastSelectedButton && _lastSelectedButton != button) {
        _lastSelectedButton->SetIsSelected(false);
    }
    button->SetIsSelected(true);
    _lastSelectedButton = button;
    _selectedIndex = item.dataIndex;
}

void UIListWithoutScroller::Deselect() {
    if (_lastSelectedButton) {
        _lastSelectedButton->SetIsSelected(false);
    }
    _lastSelectedButton = nullptr;
}

// The index is stored before it is checked, so with 3 items an index of 7 clears the highlight and
// still reads back as 7. Setting the current index again does nothing.
void UIListWithoutScroller::SetSelectedIndex(int index) {
    if (index == _selectedIndex) {
        return;
    }
    _selectedIndex = index;
    if (index < 0 || index >= static_cast<int>(_activeItems.size()) || !_activeItems[static_cast<size_t>(index)]) {
        Deselect();
        return;
    }
    Select(*_activeItems[static_cast<size_t>(index)]);
}

void UIListWithoutScroller::ClickItem(Handle<UIListItem> item) {
    if (!item) {
        return;
    }
    // Selection comes first, so a script that reads `SelectedIndex` in its click handler already
    // sees the clicked item.
    Select(*item);
    if (OnItemClick) {
        OnItemClick.Call(item->LuaObject());
    }
}

void UIListWithoutScroller::ClickDownItem(Handle<UIListItem> item) {
    if (item && OnItemClickDown) {
        OnItemClickDown.Call(item->LuaObject());
    }
}

void UIListWithoutScroller::DeactiveItem(Handle<UIListItem> item) {
    if (item && OnDeactiveHandler) {
        OnDeactiveHandler.Call(item->LuaObject(), item->dataIndex);
    }
}

void UIListWithoutScroller::Describe(ClassBuilder<UIListWithoutScroller>& type) {
    using Self = UIListWithoutScroller;
    // `NumberOfCells` and `SelectedIndex` are properties, so a script assignment runs the setter
    // and changes the items. `NumberOfCellsKeepPosition` is a plain field, and assigning it
    // renders nothing.
    type.Field("ItemPrefab", &Self::ItemPrefab, Saved | Scripted)
        .Field("Content", &Self::Content, Saved | Scripted)
        .Field("UUlist", &Self::UUlist, Scripted)
        .Field("OnItemClick", &Self::OnItemClick, Scripted)
        .Field("OnItemClickDown", &Self::OnItemClickDown, Scripted)
        .Field("OnGetSize", &Self::OnGetSize, Scripted)
        .Field("OnItemRenderer", &Self::OnItemRenderer, Scripted)
        .Property("NumberOfCells", &Self::GetNumberOfCellsValue, &Self::SetNumberOfCells, Scripted)
        .Field("NumberOfCellsKeepPosition", &Self::NumberOfCellsKeepPosition, Scripted)
        .Property("SelectedIndex", &Self::GetSelectedIndex, &Self::SetSelectedIndex, Scripted)
        .Field("OnDeactiveHandler", &Self::OnDeactiveHandler, Scripted)
        .Field("GuideCallBack", &Self::GuideCallBack, Scripted)
        .Method("GetRawNum", &Self::GetRawNum, Scripted);
}

void UIListLayout::Awake() {
    if (!m_rect) {
        m_rect = GetComponent<RectTransform>();
    }
    // The class name goes on the template, not on each copy, and an empty name leaves the template
    // as it is.
    if (!ItemLuaClass.empty() && ItemPrefab) {
        ItemPrefab->SetLuaClassName(ItemLuaClass);
    }
}

void UIListLayout::SetNumberOfCells(int count) {
    if (_numberOfCells == 0) {
        m_CellList.clear();
    }
    _numberOfCells = count;
    for (int place = 0; place < count; ++place) {
        Handle<BraskClient::LuaBehaviour> item;
        if (place < static_cast<int>(m_CellList.size())) {
            item = m_CellList[static_cast<size_t>(place)];
        } else {
            // A copy is needed only past the end of the array. With 3 copies and a count of 5,
            // places 0 to 2 are reused and two copies are made.
            const Handle<GameObject> copy = Instantiate(ItemPrefab->GetGameObject(), m_rect, false);
            copy->GetTransform()->SetLocalPosition(Vector3::Zero());
            copy->GetTransform()->SetLocalRotation(Quaternion::Identity());
            item = copy->GetComponent<BraskClient::LuaBehaviour>();
            m_CellList.push_back(item);
        }
        // A reused item that a smaller count hid is shown again before the renderer fills it: left hidden, a grown
        // count would render items that nobody sees. After a count of 0 new ones are made.
        if (item && !item->GetGameObject()->ActiveSelf()) {
            item->GetGameObject()->SetActive(true);
        }
        if (item && OnItemRenderer) {
            OnItemRenderer(item->LuaObject(), place);
        }
    }
    // A count below 0 shows nothing.
    for (int place = std::max(count, 0); place < static_cast<int>(m_CellList.size()); ++place) {
        if (const Handle<BraskClient::LuaBehaviour> item = m_CellList[static_cast<size_t>(place)]) {
            item->GetGameObject()->SetActive(false);
        }
    }
}

void UIListLayout::Describe(ClassBuilder<UIListLayout>& type) {
    using Self = UIListLayout;
    type.Field("ItemPrefab", &Self::ItemPrefab, Saved)
        .Field("m_rect", &Self::m_rect, Saved)
        .Field("ItemLuaClass", &Self::ItemLuaClass, Saved)
        .Method("GetContentRect", &Self::GetContentRect, Scripted)
        .Field("OnItemRenderer", &Self::OnItemRenderer, Scripted)
        .Property("NumberOfCells", &Self::GetNumberOfCells, &Self::SetNumberOfCells, Scripted)
        .Method("DeleItemRenderer", &BraskEngine::MakeDelegate<DeleItemRenderer>, Scripted);
}

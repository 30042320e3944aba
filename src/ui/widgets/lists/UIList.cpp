/*
 * Feeds a recycling scroller with cells for a script-driven list or grid, and passes clicks,
 * selection, pulls past the ends and item tweens between the scroller and the scripts. Awake
 * registers the list as the scroller's delegate; setting the number of cells then reloads the
 * scroller, which calls back for the count, the sizes and the cell views. In grid mode a scroller
 * cell is a row holding several items, so indexes that come from the scroller count rows while
 * those on items count data. The two pull flags link CheckPulls to the count setters: a pull
 * clears one, and a new count sets both again.
 */
#include "ui/widgets/lists/UIList.h"

#include "core/Debugger.h"
#include "core/EngineExtends.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/layout/LayoutRebuilder.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "ui/controls/LuaButton.h"
#include "ui/controls/MakeDelegate.h"
#include "ui/input/OnlyCollide.h"
#include "ui/masks/MWParticleRectMask2D.h"
#include "ui/widgets/lists/ListItemTween.h"
#include "ui/widgets/lists/UIListItem.h"
#include "ui/widgets/lists/UIListWithoutScroller.h"

using namespace engine;
using namespace Corvex::Tessaly;
using BraskEngine::LuaButton;
using Morwen::UI::MWParticleRectMask2D;

void UIList::Awake() {
    if (!ItemPrefab) {
        Debugger::LogError("缺少Item！");
        return;
    }
    if (!Scroller) {
        Scroller = GetComponent<Tessaly>();
    }
    if (!ScrollRect && Scroller) {
        ScrollRect = Scroller->GetComponent<engine::ScrollRect>();
    }
    if (!Scroller) {
        Debugger::LogError("{0}: the list has no Tessaly", Name());
        return;
    }
    // The flag is negative: dragging support is added unless m_donotNeedDrag is set.
    if (!m_donotNeedDrag) {
        Scroller->AddDragCollide();
    }
    Scroller->SetDelegate(this);
    if (Scroller->Grid) {
        // Items and rows take separate numbers from NextCellId, so the two kinds of cell never
        // share an identifier.
        ItemPrefab->cellIdentifier = NextCellId();
        CreateRowTemplate();
    }
    m_ScrollRectTransform = GetComponent<RectTransform>();
    // An invisible cover for the list, created beside it under the same parent and left inactive.
    // ShowListItemTween switches it on while items animate in, and HideDragCollider switches it
    // off.
    if (UseListItemTween && !_dragCollider) {
        _dragCollider = GameObject::Create("DragCollider");
        const Handle<RectTransform> rect = _dragCollider->AddComponent<RectTransform>();
        rect->SetParent(GetTransform()->Parent(), false);
        rect->SetLocalPosition(Vector3::Zero());
        rect->SetLocalScale(Vector3::One());
        rect->SetAnchorMin(Vector2::Zero());
        rect->SetAnchorMax(Vector2::One());
        rect->SetSizeDelta(m_ScrollRectTransform ? m_ScrollRectTransform->SizeDelta() : Vector2::Zero());
        _dragCollider->AddComponent<OnlyCollide>();
        _dragCollider->SetActive(false);
    }
    // Without this binding the scroll rect keeps the movement type it was set up with.
    if (m_autoMovementType) {
        Scroller->contentSizeChanged = Bind(this, &UIList::ContentSizeChanged);
    }
    m_MWParticleRectMask2D = GetComponent<MWParticleRectMask2D>();
    Scroller->activeCellNumChanged = Bind(this, &UIList::ActiveCellNumChanged);
    if (!GetComponent<MWParticleRectMask2D>()) {
        GetGameObject()->AddComponent<MWParticleRectMask2D>();
    }
}

bool UIList::IsGrid() const {
    return Scroller && Scroller->Grid;
}

std::string UIList::NextCellId() {
    return std::to_string(++_currentCellId);
}

// Provides the row that GetGridCellView asks the scroller for. A child with the expected name that
// already carries a UIListGroup is used as it is, so its layout settings are kept; otherwise an
// inactive template is built. Either way it gets a fresh identifier.
void UIList::CreateRowTemplate() {
    const bool horizontal = Scroller->scrollDirection == ScrollDirectionEnum::Horizontal;
    const char* name = horizontal ? "ListColumn" : "ListRow";
    if (const Handle<Transform> child = GetTransform()->Find(name)) {
        _groupCell = child->GetComponent<UIListGroup>();
    }
    if (!_groupCell) {
        const Handle<GameObject> row = GameObject::Create(name);
        const Handle<RectTransform> rect = row->AddComponent<RectTransform>();
        rect->SetParent(GetTransform(), false);
        rect->SetLocalScale(Vector3::One());
        row->SetActive(false);
        _groupCell = row->AddComponent<UIListGroup>();
        Handle<HorizontalOrVerticalLayoutGroup> group;
        // The group runs across the scroll direction: a list that scrolls horizontally is made of
        // columns, so their items stack vertically.
        if (horizontal) {
            group = row->AddComponent<VerticalLayoutGroup>();
            group->SetChildAlignment(TextAnchor::UpperCenter);
        } else {
            group = row->AddComponent<HorizontalLayoutGroup>();
            group->SetChildAlignment(TextAnchor::MiddleLeft);
        }
        group->SetChildControlWidth(false);
        group->SetChildControlHeight(false);
        group->SetChildForceExpandWidth(true);
        group->SetChildForceExpandHeight(true);
        group->SetSpacing(Scroller->GridSpacing);
    }
    _groupCell->cellIdentifier = NextCellId();
}

// Rounds up so that a partly filled last row counts: 10 items at 4 per row give 2 + 1 = 3 groups,
// and 8 items give 2. It has to run after each change of _numberOfCells, because GetNumberOfCells
// reports the stored result.
void UIList::SetGroupCount() {
    if (!IsGrid()) {
        return;
    }
    // Zero would be a division by zero below. The corrected value is written back to the scroller,
    // so GetGridCellView uses the same row length.
    if (Scroller->RowOrColumn == 0) {
        Scroller->RowOrColumn = 1;
        Debugger::LogError("Error 0 is used as a divisor !!!");
    }
    const int perRow = Scroller->RowOrColumn;
    _numberOfGroups = _numberOfCells / perRow + (_numberOfCells % perRow != 0 ? 1 : 0);
}

// The count and the groups are stored first because the reload reads them back through
// GetNumberOfCells. With m_ScrollLock set, the cells are only refreshed and GuideCallBack is not
// called.
void UIList::SetNumberOfCells(int count) {
    _numberOfCells = count;
    SetGroupCount();
    if (m_ScrollLock) {
        ReFreshAC();
    } else {
        if (Scroller) {
            Scroller->ReloadData(m_ScrollToNew ? 1.0f : 0.0f);
        }
        GuideCallBack();
    }
    // A new count answers a pending pull. Once both flags are set again, CheckPulls restores the
    // position it recorded while waiting.
    if (!m_doBottomCallBack || !m_doTopCallBack) {
        m_doBottomCallBack = true;
        m_doTopCallBack = true;
    }
    // OnEnable sets ShowListItemTweenEnabled, so the first count after the list is enabled
    // requests the entrance animation and later ones do not by this route.
    if (ShowListItemTweenEnabled) {
        _showListItemTween = true;
        ShowListItemTweenEnabled = false;
    }
    if (!UseListItemTween) {
        return;
    }
    if (_showListItemTween) {
        ShowListItemTween();
        return;
    }
    SettleItemTweens();
}

// Brings item tweens to their end state when no entrance is to be played. Free cells are also
// recycled, so they do not carry an old tween into their next use, and the layout is rebuilt at
// once so that positions are right in this frame.
void UIList::SettleItemTweens() {
    if (!Scroller || !Scroller->GetActiveCellView()) {
        return;
    }
    const auto& free = *Scroller->GetRecycleCellView();
    for (int index = 0; index < free.Count; ++index) {
        if (const Handle<ListItemTween> tween = free[index] ? free[index]->GetComponent<ListItemTween>() : nullptr) {
            tween->Complete();
            tween->Recycle();
        }
    }
    const auto& shown = *Scroller->GetActiveCellView();
    for (int index = 0; index < shown.Count; ++index) {
        if (const Handle<ListItemTween> tween = shown[index] ? shown[index]->GetComponent<ListItemTween>() : nullptr) {
            tween->Complete();
        }
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*Scroller->Container());
}

void UIList::SetNumberOfCellsKeepPosition(int count) {
    _numberOfCells = count;
    SetGroupCount();
    if (!Scroller) {
        return;
    }
    // The position has to be read before ReloadData(0), which starts the list again from the top
    // or left.
    const float position = Scroller->ScrollPosition();
    Scroller->ReloadData(0);
    GuideCallBack();
    // With no pull waiting, the old position is restored here. Otherwise setting both flags leaves
    // the restoring to CheckPulls, which uses m_tempScrollPosition on its next run.
    if ((m_doBottomCallBack && m_doTopCallBack) || !m_doCallBack) {
        Scroller->SetScrollPosition(position);
    } else {
        m_doBottomCallBack = true;
        m_doTopCallBack = true;
        ReFreshAC();
    }
}

int UIList::GetNumberOfCells(Tessaly& /*scroller*/) {
    return IsGrid() ? _numberOfGroups : _numberOfCells;
}

// The first source that applies wins: OnGetSize, the cached _size, itemSizeData, then the prefab's
// own rectangle. Only OnGetSize can give cells different sizes, and in grid mode the index it
// receives is a row.
float UIList::GetCellViewSize(Tessaly& scroller, int dataIndex) {
    if (!ItemPrefab) {
        Debugger::LogError("列表 {0} 没有指定Item！", Name());
        return 0;
    }
    if (OnGetSize) {
        return OnGetSize(&scroller, dataIndex);
    }
    // A cached 0 is not trusted and is worked out again. While _size is positive, later changes to
    // itemSizeData are not looked at here.
    if (_size > 0) {
        return _size;
    }
    const bool horizontal = scroller.scrollDirection == ScrollDirectionEnum::Horizontal;
    float size = 0;
    if (itemSizeData != Vector2::Zero()) {
        size = horizontal ? itemSizeData.x : itemSizeData.y;
    } else {
        const Handle<RectTransform> rect = ItemPrefab->GetComponent<RectTransform>();
        if (!rect) {
            Debugger::LogError("列表元素 {0} 不是UI，确定？", ItemPrefab->Name());
            return 0;
        }
        size = horizontal ? rect->GetRect().width : rect->GetRect().height;
    }
    _size = size;
    return size;
}

Handle<TessalyCellView> UIList::GetCellView(Tessaly& scroller, int dataIndex, int cellIndex) {
    if (!ItemPrefab) {
        Debugger::LogError("列表 {0} 没有指定Item！", Name());
        return nullptr;
    }
    const bool grid = IsGrid();
    const Handle<TessalyCellView> cell = grid
                                             ? Handle<TessalyCellView>(GetGridCellView(scroller, dataIndex, cellIndex))
                                             : Handle<TessalyCellView>(GetListCellView(scroller, dataIndex, cellIndex));
    if (!cell) {
        Debugger::Log("GetCellView is nul; isGrid= {0}！", grid);
    }
    return cell;
}

// The script renderer runs before the native one, so the native one sees the item as the script
// left it.
void UIList::Render(UIListItem& item, int dataIndex) const {
    if (OnItemRenderer) {
        OnItemRenderer.Call(item.LuaObject(), dataIndex);
    }
    OnCItemRenderer(&item, dataIndex);
}

// Takes a cell for the prefab from the scroller and binds it to one data index. The indexes and
// the owner are set before Render, so renderers can rely on them.
Handle<UIListItem> UIList::GetListCellView(Tessaly& scroller, int dataIndex, int cellIndex) {
    const Handle<TessalyCellView> cell = scroller.GetCellView(ItemPrefab);
    const Handle<UIListItem> item = cell.As<UIListItem>();
    if (!item) {
        Debugger::Log("GetListCellView item is null");
        return nullptr;
    }
    if (!item->GetGameObject()->ActiveSelf()) {
        item->GetGameObject()->SetActive(true);
    }
    item->dataIndex = dataIndex;
    item->cellIndex = cellIndex;
    item->List = this;
    if (const Handle<LuaButton> button = item->GetComponent<LuaButton>()) {
        // A reused cell still shows the selection of its former data, so the state is set in both
        // directions.
        button->SetIsSelected(dataIndex == _selectedIndex);
    }
    Render(*item, dataIndex);
    return item;
}

// Here dataIndex and cellIndex count rows. The row is topped up with items if it has too few, then
// each item gets its own index and is rendered or hidden. A reused row that is already full skips
// the first loop.
Handle<UIListGroup> UIList::GetGridCellView(Tessaly& scroller, int dataIndex, int cellIndex) {
    const Handle<UIListGroup> row = scroller.GetCellView(_groupCell).As<UIListGroup>();
    if (!row) {
        Debugger::Log("GetGridCellView group is null");
        return nullptr;
    }
    row->cellIndex = cellIndex;
    row->dataIndex = dataIndex;
    if (!row->GetGameObject()->ActiveSelf()) {
        row->GetGameObject()->SetActive(true);
    }
    const int perRow = scroller.RowOrColumn;
    for (int missing = static_cast<int>(row->Items.size()); missing < perRow; ++missing) {
        Handle<UIListItem> item;
        // Cached items are used up before the scroller is asked for new ones. An empty handle in
        // the cache is dropped and its slot skipped, so a row can end up with fewer than perRow
        // items.
        if (!ItemCacheList.empty()) {
            item = ItemCacheList.front();
            ItemCacheList.erase(ItemCacheList.begin());
            if (item) {
                item->GetTransform()->SetParent(row->GetTransform(), false);
            }
        } else {
            item = scroller.GetGroupCellView(ItemPrefab, row->GetTransform()).As<UIListItem>();
        }
        if (!item) {
            continue;
        }
        if (itemSizeData != Vector2::Zero()) {
            if (const Handle<RectTransform> rect = item->GetComponent<RectTransform>()) {
                rect->SetSizeDelta(itemSizeData);
            }
        }
        row->Items.push_back(item);
        item->List = this;
    }
    for (int column = 0; column < static_cast<int>(row->Items.size()); ++column) {
        const Handle<UIListItem> item = row->Items[static_cast<size_t>(column)];
        if (!item) {
            continue;
        }
        item->cellIndex = column + cellIndex * perRow;
        item->List = this;
        // With 4 items per row, column 1 of row 2 is data index 1 + 2 * 4 = 9.
        item->dataIndex = column + dataIndex * perRow;
        if (const Handle<LuaButton> button = item->GetComponent<LuaButton>()) {
            button->SetIsSelected(item->dataIndex == _selectedIndex);
        }
        GameObject& object = *item->GetGameObject();
        // The last row may reach past the data: with 10 items at 4 per row, row 2 renders 8 and 9
        // and hides 10 and 11. Hidden items stay in the row, so they are switched on again when
        // the row is reused higher up.
        if (item->dataIndex < _numberOfCells) {
            if (!object.ActiveSelf()) {
                object.SetActive(true);
            }
            Render(*item, item->dataIndex);
        } else if (object.ActiveSelf()) {
            object.SetActive(false);
        }
    }
    return row;
}

// Collects the items now on display, not the whole data set. The result is empty when there is no
// scroller or it has no list of active cells yet.
std::vector<Handle<UIListItem>> UIList::GetActiveItemList() {
    const auto* shown = Scroller ? Scroller->GetActiveCellView() : nullptr;
    if (!shown) {
        Debugger::LogWarning(Name() + " (UIList)还没Awake，GetActiveItemList返回长度0！");
        return {};
    }
    std::vector<Handle<UIListItem>> items;
    for (int index = 0; index < shown->Count; ++index) {
        const Handle<TessalyCellView> cell = (*shown)[index];
        if (!cell) {
            continue;
        }
        if (!IsGrid()) {
            if (const Handle<UIListItem> item = cell.As<UIListItem>()) {
                items.push_back(item);
            }
            continue;
        }
        for (const Handle<UIListItem> item : cell->GetComponentsInChildren<UIListItem>()) {
            // Leaves out the items that GetGridCellView has hidden in a partly filled row.
            if (item->GetGameObject()->ActiveSelf()) {
                items.push_back(item);
            }
        }
    }
    return items;
}

std::vector<LuaTable> UIList::GetActiveItems() {
    std::vector<LuaTable> objects;
    for (const Handle<UIListItem> item : GetActiveItemList()) {
        objects.push_back(item->LuaObject());
    }
    return objects;
}

// Finds only items that are currently shown. For a data index that is scrolled out of view the
// result is an empty table.
LuaTable UIList::GetActiveItemByDataIndex(int dataIndex) {
    for (const Handle<UIListItem> item : GetActiveItemList()) {
        if (item->dataIndex == dataIndex) {
            return item->LuaObject();
        }
    }
    return {};
}

LuaTable UIList::GetActiveItemByCellIndex(int cellIndex) {
    // Both lookups compare the data index, as the scripts have always had it.
    return GetActiveItemByDataIndex(cellIndex);
}

void UIList::ReFreshAC() {
    if (Scroller) {
        Scroller->ReFresh();
    }
}

Vector2 UIList::GetContentSize() {
    return Scroller && Scroller->Container() ? Scroller->Container()->SizeDelta() : Vector2::Zero();
}

// The tween type is immediate, so TweenPosition sets the position in one step whatever the
// duration. Spacing is counted, which leaves the target one spacing before the cell's start where
// the range allows. On an inactive list that is not already at the target, onDone is not called.
void UIList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, float duration, Action<> onDone) {
    if (Scroller) {
        Scroller->JumpToDataIndex(dataIndex, scrollerOffset, cellOffset, true, TweenType::immediate, duration,
                                  std::move(onDone), LoopJumpDirectionEnum::Closest);
    }
}

float UIList::GetScrollPosition() const {
    return Scroller ? Scroller->ScrollPosition() : 0;
}

void UIList::SetScrollPosition(float position) {
    if (Scroller) {
        Scroller->SetScrollPosition(position);
    }
}

float UIList::GetScrollSize() const {
    return Scroller ? Scroller->ScrollSize() : 0;
}

// Returns 0 for a plain list, which lets callers tell it from a grid with one item per row.
int UIList::GetRawNum() {
    return IsGrid() ? Scroller->RowOrColumn : 0;
}

// Gives the cells that can carry a selection: the scroller's own cells in a list, the direct
// children of each row in a grid. Unlike GetActiveItemList it also returns hidden items of a
// partly filled row.
std::vector<Handle<TessalyCellView>> UIList::SelectableCells(bool logMissing) {
    std::vector<Handle<TessalyCellView>> cells;
    const auto* shown = Scroller ? Scroller->GetActiveCellView() : nullptr;
    if (!shown) {
        // A true IsGrid implies that Scroller is set, so reading its InstanceId is valid here.
        if (logMissing && IsGrid()) {
            Debugger::LogError("Scroller.GetActiveCellView is null: " + std::to_string(Scroller->InstanceId()));
        }
        return cells;
    }
    for (int index = 0; index < shown->Count; ++index) {
        const Handle<TessalyCellView> cell = (*shown)[index];
        if (!cell) {
            continue;
        }
        if (!IsGrid()) {
            cells.push_back(cell);
            continue;
        }
        const Transform& row = *cell->GetTransform();
        for (int child = 0; child < row.ChildCount(); ++child) {
            if (const Handle<TessalyCellView> item = row.GetChild(child)->GetComponent<TessalyCellView>()) {
                cells.push_back(item);
            }
        }
    }
    return cells;
}

// Selects the clicked cell and deselects the other shown ones, then tells the scripts.
// _selectedIndex changes only if the item is among the shown cells, but OnItemClick is called in
// either case.
void UIList::ClickItem(Handle<UIListItem> item) {
    for (const Handle<TessalyCellView> cell : SelectableCells(false)) {
        const Handle<LuaButton> button = cell->GetComponent<LuaButton>();
        // The first cell without a LuaButton ends the pass, on the footing that cells of one list
        // are built alike.
        if (!button) {
            break;
        }
        if (cell == item) {
            button->SetIsSelected(true);
            _selectedIndex = cell->dataIndex;
        } else {
            button->SetIsSelected(false);
        }
    }
    if (OnItemClick && item) {
        OnItemClick.Call(item->LuaObject());
    }
}

void UIList::ClickDownItem(Handle<UIListItem> item) {
    if (OnItemClickDown && item) {
        OnItemClickDown.Call(item->LuaObject());
    }
}

void UIList::DeactiveItem(Handle<UIListItem> item) {
    if (OnDeactiveHandler && item) {
        OnDeactiveHandler.Call(item->LuaObject(), item->dataIndex);
    }
}

// Updates only the cells on display; the others pick up the selection when they are next bound in
// GetListCellView or GetGridCellView. An index that matches no shown cell deselects them all.
// OnItemClick is not called.
void UIList::SetSelectedIndex(int index) {
    if (index == _selectedIndex) {
        return;
    }
    _selectedIndex = index;
    for (const Handle<TessalyCellView> cell : SelectableCells(true)) {
        const Handle<LuaButton> button = cell->GetComponent<LuaButton>();
        if (!button) {
            break;
        }
        button->SetIsSelected(index == cell->dataIndex);
    }
}

void UIList::Update() {
    CheckPulls();
}

// Detects a pull past either end of a vertical list and holds the scroll position until new data
// arrives. Each end fires once, then stays quiet until its flag is set again, which the count
// setters do.
void UIList::CheckPulls() {
    if (!Scroller || !ScrollRect || !ScrollRect->content ||
        Scroller->scrollDirection != ScrollDirectionEnum::Vertical) {
        return;
    }
    const float contentHeight = ScrollRect->content->GetRect().height;
    const float viewHeight = m_ScrollRectTransform ? m_ScrollRectTransform->GetRect().height : 0;
    const float position = ScrollRect->VerticalNormalizedPosition();
    if (contentHeight > viewHeight) {
        // The normalized position is 0 at the bottom and 1 at the top, and goes beyond these when
        // overstretched. Multiplying by the hidden height turns that into a distance: with 1000
        // hidden, -0.05 is 50 past the bottom and 1.05 is 50 past the top.
        const float hidden = contentHeight - viewHeight;
        if (m_doBottomCallBack) {
            m_callBackCDTime -= Time::UnscaledDeltaTime();
            if (position * hidden < -kPullDistance && m_callBackCDTime <= 0) {
                if (OnDoBottomCallBack) {
                    OnDoBottomCallBack();
                    m_doCallBack = true;
                    m_callBackCDTime = kPullCooldown;
                }
                m_doBottomCallBack = false;
            }
        }
        if (m_doTopCallBack) {
            m_callBackCDTime -= Time::UnscaledDeltaTime();
            if ((position - 1) * hidden > kPullDistance && m_callBackCDTime <= 0) {
                // Unlike the bottom, the top holds the position and waits out the cooldown also with no one to
                // tell.
                if (OnDoTopCallBack) {
                    OnDoTopCallBack();
                }
                m_doCallBack = true;
                m_callBackCDTime = kPullCooldown;
                m_doTopCallBack = false;
            }
        }
    }
    // While a pull is waiting for its answer, the current position is recorded on each update.
    // When both flags are set again, the last recorded position is put back once, which undoes the
    // move made by the reload.
    if (m_doCallBack) {
        if (m_doBottomCallBack && m_doTopCallBack) {
            Scroller->SetScrollPosition(m_tempScrollPosition);
            m_doCallBack = false;
        } else {
            m_tempScrollPosition = Scroller->ScrollPosition();
        }
    }
}

void UIList::StartShowListItemTween() {
    if (UseListItemTween && _showListItemTween) {
        ShowListItemTween();
    }
}

// Plays the entrance animation of the shown cells. The cells are refreshed and laid out first, so
// each tween is initialised with its cell in its final place. The request flag is cleared even
// when there is nothing to animate.
void UIList::ShowListItemTween() {
    ReFreshAC();
    if (!Scroller || !Scroller->GetActiveCellView()) {
        _showListItemTween = false;
        return;
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*Scroller->Container());
    Handle<ListItemTween> last;
    const auto& free = *Scroller->GetRecycleCellView();
    for (int index = 0; index < free.Count; ++index) {
        last = free[index] ? free[index]->GetComponent<ListItemTween>() : nullptr;
        if (last) {
            last->Complete();
            last->Recycle();
        }
    }
    const auto& shown = *Scroller->GetActiveCellView();
    for (int index = 0; index < shown.Count; ++index) {
        last = shown[index] ? shown[index]->GetComponent<ListItemTween>() : nullptr;
        if (last) {
            last->Init();
            last->canPlay = true;
            // The index staggers the start, so cells come in one after another.
            last->StartPlay(index);
        }
    }
    if (last && _dragCollider) {
        _dragCollider->SetActive(true);
        // Covers the time until the last tween ends: with 6 shown cells, an interval of 0.05 and a
        // duration of 0.3, that is 0.05 * 5 + 0.3 = 0.55 seconds. The method is named by a string
        // that must match its registration in Describe.
        Invoke("HideDragCollider", ListItemTween::interval * static_cast<float>(shown.Count - 1) + last->duration);
    }
    _showListItemTween = false;
}

void UIList::HideDragCollider() {
    if (_dragCollider) {
        _dragCollider->SetActive(false);
    }
}

void UIList::OnEnable() {
    ShowListItemTweenEnabled = true;
}

// Completes running tweens so that no cell is left halfway, and requests the entrance for the next
// time the list is shown.
void UIList::OnDisable() {
    if (UseListItemTween && Scroller && Scroller->GetActiveCellView()) {
        const auto& shown = *Scroller->GetActiveCellView();
        for (int index = 0; index < shown.Count; ++index) {
            if (const Handle<ListItemTween> tween =
                    shown[index] ? shown[index]->GetComponent<ListItemTween>() : nullptr) {
                tween->Complete();
            }
        }
    }
    _showListItemTween = true;
}

// Lets the list bounce only when there is something to scroll; content that fits is held still.
void UIList::ContentSizeChanged() {
    if (ScrollRect && Scroller) {
        ScrollRect->movementType = Scroller->ScrollSize() > 0 ? engine::ScrollRect::MovementType::Elastic
                                                              : engine::ScrollRect::MovementType::Clamped;
    }
}

void UIList::ActiveCellNumChanged() {
    if (m_MWParticleRectMask2D) {
        m_MWParticleRectMask2D->RefreshCliping();
    }
}

Handle<GameObject> UIList::GetCacheItem() const {
    if (!ItemPrefabBox || ItemPrefabBox->ChildCount() == 0) {
        return nullptr;
    }
    return ItemPrefabBox->GetChild(0)->GetGameObject();
}

// Awake looks up only references that are still unset, so those given here before it runs are
// kept.
void UIList::Init(Handle<Tessaly> scroller, Handle<engine::ScrollRect> scrollRect) {
    Scroller = scroller;
    ScrollRect = scrollRect;
}

// Replaces this component with a UIListWithoutScroller on the same object. The content has to be
// read before the scroll rect is destroyed, and destroying this list must stay the last statement,
// since no member may be touched after it.
void UIList::ConvertToNoScroller() {
    const Handle<UIListWithoutScroller> plain =
        EngineExtends::AddUniqueCompoment<UIListWithoutScroller>(*GetGameObject());
    plain->ItemPrefab = ItemPrefab;
    plain->Content = ScrollRect ? ScrollRect->content : nullptr;
    if (Scroller) {
        DestroyImmediate(Scroller);
    }
    if (ScrollRect) {
        DestroyImmediate(ScrollRect);
    }
    DestroyImmediate(this);
}

// The scroller can outlive the list, so it must not keep calling it as its delegate.
void UIList::OnDestroy() {
    if (Scroller) {
        Scroller->SetDelegate(nullptr);
        Scroller->scrollerScrolled = nullptr;
    }
}

// Registers the calls that scripts can make on the list interface. Scripts find them by these
// strings, so renaming a C++ method must leave its string alone.
void IUIList::Describe(ClassBuilder<IUIList>& type) {
    using Self = IUIList;
    type.Method("GetActiveItems", &Self::GetActiveItems, Scripted)
        .Method("ReFreshAC", &Self::ReFreshAC, Scripted)
        .Method("GetActiveNumber", &Self::GetActiveNumber, Scripted)
        .Method("GetActiveItemByDataIndex", &Self::GetActiveItemByDataIndex, Scripted)
        .Method("GetContentSize", &Self::GetContentSize, Scripted)
        .Method("JumpToDataIndex", &Self::JumpToDataIndex, Scripted)
        .Method("ClickItem", &Self::ClickItem, Scripted)
        .Method("ClickDownItem", &Self::ClickDownItem, Scripted)
        .Method("DeactiveItem", &Self::DeactiveItem, Scripted);
}

// Saved fields take part in serialization and Scripted ones are open to scripts, so changing a
// string here breaks stored data or scripts that use it. The counts and the selected index are
// properties rather than fields, so that an assignment from a script runs the setter and updates
// the list.
void UIList::Describe(ClassBuilder<UIList>& type) {
    using Self = UIList;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Field("Scroller", &Self::Scroller, Saved)
        .Field("ScrollRect", &Self::ScrollRect, Saved)
        .Field("ItemPrefab", &Self::ItemPrefab, Saved)
        .Field("ItemPrefabBox", &Self::ItemPrefabBox, Saved)
        .Field("m_donotNeedDrag", &Self::m_donotNeedDrag, Saved)
        .Field("m_autoMovementType", &Self::m_autoMovementType, Saved)
        .Field("itemSizeData", &Self::itemSizeData, Saved)
        .Property("NumberOfCells", &Self::GetNumberOfCellsValue, &Self::SetNumberOfCells, Scripted)
        .Property("NumberOfCellsKeepPosition", &Self::GetNumberOfCellsKeepPosition, &Self::SetNumberOfCellsKeepPosition,
                  Scripted)
        .Field("m_ScrollToNew", &Self::m_ScrollToNew, kOpen)
        .Field("m_ScrollLock", &Self::m_ScrollLock, kOpen)
        .Field("m_doBottomCallBack", &Self::m_doBottomCallBack, Scripted)
        .Field("m_doTopCallBack", &Self::m_doTopCallBack, Scripted)
        .Field("OnDoBottomCallBack", &Self::OnDoBottomCallBack, Scripted)
        .Field("OnDoTopCallBack", &Self::OnDoTopCallBack, Scripted)
        .Field("Editing", &Self::Editing, Scripted)
        .Property("SelectedIndex", &Self::GetSelectedIndex, &Self::SetSelectedIndex, Scripted)
        .Field("UseListItemTween", &Self::UseListItemTween, kOpen)
        .Field("ShowListItemTweenEnabled", &Self::ShowListItemTweenEnabled, Scripted)
        .Field("OnItemRenderer", &Self::OnItemRenderer, Scripted)
        .Field("UUlist", &Self::UUlist, Scripted)
        .Field("OnItemClick", &Self::OnItemClick, Scripted)
        .Field("OnItemClickDown", &Self::OnItemClickDown, Scripted)
        .Field("OnGetSize", &Self::OnGetSize, Scripted)
        .Field("OnDeactiveHandler", &Self::OnDeactiveHandler, Scripted)
        .Field("GuideCallBack", &Self::GuideCallBack, Scripted)
        .Method("StartShowListItemTween", &Self::StartShowListItemTween, Scripted)
        .Method("ContentSizeChanged", &Self::ContentSizeChanged, Scripted)
        .Method("ActiveCellNumChanged", &Self::ActiveCellNumChanged, Scripted)
        .Method("GetCacheItem", &Self::GetCacheItem, Scripted)
        .Method("GetActiveItemByCellIndex", &Self::GetActiveItemByCellIndex, Scripted)
        .Method("GetScrollPosition", &Self::GetScrollPosition, Scripted)
        .Method("SetScrollPosition", &Self::SetScrollPosition, Scripted)
        .Method("GetScrollSize", &Self::GetScrollSize, Scripted)
        .Method("GetNumberOfCells", &Self::GetNumberOfCells, Scripted)
        .Method("GetRawNum", &Self::GetRawNum, Scripted)
        .Method("ConvertToNoScroller", &Self::ConvertToNoScroller, Scripted)
        .Method("HideDragCollider", &Self::HideDragCollider, ByName)
        .Method("DoBottomCallBack", &BraskEngine::MakeDelegate<DoBottomCallBack>, Scripted)
        .Method("DoTopCallBack", &BraskEngine::MakeDelegate<DoTopCallBack>, Scripted);
}

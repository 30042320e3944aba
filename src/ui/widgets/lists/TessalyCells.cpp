/*
 * Matches the live cells to the range in view and pools the rest. A reset recycles the cells that
 * fell outside, asks the delegate for those that came in, then sizes the two spacers. The delegate
 * can take its cells from GetCellView, which draws on the pool that recycling fills. Stored sizes
 * include the spacing before a cell, except for cell 0, so it is taken off wherever a cell's
 * layout element is sized.
 */
#include "ui/widgets/lists/Tessaly.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "engine/scene/Instantiate.h"

namespace Corvex::Tessaly {

using namespace engine;

void Tessaly::_ResetVisibleCellViews() {
    if (!_activeCellViews) {
        return;
    }
    int start = 0;
    int end = 0;
    VisibleRange(start, end);
    const SmallList<float>& sizes = *_cellViewSizeArray;
    const float spacing = LayoutSpacing();

    int firstKept = -1;
    int lastKept = -1;
    for (int index = 0; index < _activeCellViews->Count;) {
        TessalyCellView* cell = (*_activeCellViews)[index];
        // A cell past the sizes (after a refresh to fewer cells, or to none) has nothing to stand for.
        if (!cell || cell->cellIndex < start || cell->cellIndex > end || cell->cellIndex >= sizes.Count) {
            if (cell) {
                _RecycleCell(*cell);
            } else {
                _activeCellViews->RemoveAt(index);
            }
            // No step forward after a removal, since the next cell has moved into this index.
            continue;
        }
        if (UpdateCellSize) {
            // With spacing 10, a stored 60 makes the cell itself 50 long; the layout group adds
            // the other 10.
            cell->SetElementSize(sizes[cell->cellIndex] - (cell->cellIndex >= 1 ? spacing : 0));
        }
        if (firstKept < 0) {
            firstKept = cell->cellIndex;
        }
        lastKept = cell->cellIndex;
        ++index;
    }

    if (firstKept < 0) {
        for (int cellIndex = start; cellIndex <= end; ++cellIndex) {
            _AddCellView(cellIndex, ListPositionEnum::Last);
        }
    } else {
        // Each cell goes to the front, so walking down leaves the lowest index first. With 5 to 7
        // kept and 3 to 8 in view, this adds 4, then 3, and the next loop adds 8. Gaps between
        // kept cells are not asked for again.
        for (int cellIndex = end; cellIndex >= start; --cellIndex) {
            if (cellIndex < firstKept) {
                _AddCellView(cellIndex, ListPositionEnum::First);
            }
        }
        for (int cellIndex = start; cellIndex <= end; ++cellIndex) {
            if (cellIndex > lastKept) {
                _AddCellView(cellIndex, ListPositionEnum::Last);
            }
        }
    }
    // Stored before the call below, as _SetPadders reads the range from these fields.
    _activeCellViewsStartIndex = start;
    _activeCellViewsEndIndex = end;
    _SetPadders();
}

void Tessaly::_AddCellView(int cellIndex, ListPositionEnum where) {
    const int count = NumberOfCells();
    ITessalyDelegate* source = GetDelegate();
    if (count == 0 || !source || cellIndex < 0 || cellIndex >= _cellViewSizeArray->Count) {
        return;
    }
    // In loop mode the list is longer than the data: with 5 items, cell 7 shows item 2.
    const int dataIndex = cellIndex % count;
    const Handle<TessalyCellView> found = source->GetCellView(*this, dataIndex, cellIndex);
    TessalyCellView* cell = found.Get();
    if (!cell) {
        return;
    }
    // Set only after the delegate has returned, so the delegate must bind by the indices it was
    // passed, not by the cell's own.
    cell->cellIndex = cellIndex;
    cell->dataIndex = dataIndex;
    cell->active = true;
    cell->GetTransform()->SetLocalScale(Vector3::One());
    cell->SetLayoutElementStatus(false);
    if (AddLayoutElement) {
        cell->InitLayoutElement(scrollDirection,
                                (*_cellViewSizeArray)[cellIndex] - (cellIndex >= 1 ? LayoutSpacing() : 0));
    } else {
        cell->TryGetLayoutElement();
    }
    if (where == ListPositionEnum::First) {
        _activeCellViews->AddStart(cell);
        cell->GetTransform()->SetSiblingIndex(1);
    } else {
        _activeCellViews->Add(cell);
        // The cell is already a child, so ChildCount includes it. With 6 children it takes index
        // 4, and the last spacer ends up at 5.
        cell->GetTransform()->SetSiblingIndex(_container->ChildCount() - 2);
    }
    cellViewVisibilityChanged(cell);
    activeCellNumChanged();
}

void Tessaly::_RecycleCell(TessalyCellView& cell) {
    // Listeners still see the cell's indices here; by the second callback, at the end, they are 0
    // and active is false.
    cellViewWillRecycle(&cell);
    _activeCellViews->Remove(&cell);
    _recycledCellViews->Add(&cell);
    Transform& transform = *cell.GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + _farawayPos);
    // Without this the layout group would place the parked cell among the shown ones again.
    cell.SetLayoutElementStatus(true);
    cell.Reset();
    cell.cellIndex = 0;
    cell.dataIndex = 0;
    cell.active = false;
    cellViewVisibilityChanged(&cell);
}

void Tessaly::_SetPadders() {
    const SmallList<float>& sizes = *_cellViewSizeArray;
    const SmallList<float>& offsets = *_cellViewOffsetArray;
    const int start = _activeCellViewsStartIndex;
    const int end = _activeCellViewsEndIndex;
    if (NumberOfCells() == 0 || offsets.Count == 0 || !_firstPadder || !_lastPadder || end >= offsets.Count) {
        return;
    }
    // An offset marks where its cell ends, so taking off the size gives its start. Sizes 50, 60,
    // 60 give offsets 50, 110, 170; with only cell 1 shown, the spacers get 50 and 60.
    const float first = offsets[start] - sizes[start];
    const float last = offsets.Last() - offsets[end];
    if (scrollDirection == ScrollDirectionEnum::Vertical) {
        _firstPadder->SetMinHeight(first);
        _lastPadder->SetMinHeight(last);
        // A spacer of zero size is switched off, as the layout group would still put spacing
        // beside it.
        _firstPadder->GetGameObject()->SetActive(_firstPadder->MinHeight() > 0);
        _lastPadder->GetGameObject()->SetActive(_lastPadder->MinHeight() > 0);
    } else {
        _firstPadder->SetMinWidth(first);
        _lastPadder->SetMinWidth(last);
        _firstPadder->GetGameObject()->SetActive(_firstPadder->MinWidth() > 0);
        _lastPadder->GetGameObject()->SetActive(_lastPadder->MinWidth() > 0);
    }
}

Handle<TessalyCellView> Tessaly::GetCellView(Handle<TessalyCellView> cellPrefab) {
    if (!cellPrefab) {
        return nullptr;
    }
    const std::string& identifier = cellPrefab->cellIdentifier;
    for (int index = 0; _recycledCellViews && index < _recycledCellViews->Count; ++index) {
        TessalyCellView* cell = (*_recycledCellViews)[index];
        if (cell && cell->cellIdentifier == identifier) {
            // From here the cell is in neither list, and the Clear calls miss it until the
            // delegate hands it to the scroller.
            _recycledCellViews->RemoveAt(index);
            cell->SetLayoutElementStatus(false);
            return cell;
        }
    }
    const Handle<GameObject> copy = Instantiate(cellPrefab->GetGameObject(), _container, false);
    const Handle<TessalyCellView> cell = copy->GetComponent<TessalyCellView>();
    cell->GetTransform()->SetLocalPosition(Vector3::Zero());
    cell->GetTransform()->SetLocalRotation(Quaternion::Identity());
    return cell;
}

// The copy enters neither list, so it is not pooled and goes when its parent is destroyed.
Handle<TessalyCellView> Tessaly::GetGroupCellView(Handle<TessalyCellView> cellPrefab, Handle<Transform> parent) {
    if (!cellPrefab) {
        return nullptr;
    }
    const Handle<GameObject> copy = Instantiate(cellPrefab->GetGameObject(), parent, false);
    const Handle<TessalyCellView> cell = copy->GetComponent<TessalyCellView>();
    cell->GetTransform()->SetLocalPosition(Vector3::Zero());
    cell->GetTransform()->SetLocalRotation(Quaternion::Identity());
    return cell;
}

std::vector<Handle<TessalyCellView>> Tessaly::GetActiveCellViewList() const {
    std::vector<Handle<TessalyCellView>> cells;
    for (int index = 0; _activeCellViews && index < _activeCellViews->Count; ++index) {
        cells.push_back((*_activeCellViews)[index]);
    }
    return cells;
}

void Tessaly::DestroyAll(Cells& cells) {
    for (int index = 0; index < cells.Count; ++index) {
        if (TessalyCellView* cell = cells[index]) {
            DestroyImmediate(cell->GetGameObject());
        }
    }
    cells.Count = 0;
}

void Tessaly::ClearAll() {
    ClearActive();
    ClearRecycled();
}

// Fires no recycle callbacks. The next reset finds nothing kept and fills the whole range anew.
void Tessaly::ClearActive() {
    if (_activeCellViews) {
        DestroyAll(*_activeCellViews);
    }
}

void Tessaly::ClearRecycled() {
    if (_recycledCellViews) {
        DestroyAll(*_recycledCellViews);
    }
}

}  // namespace Corvex::Tessaly

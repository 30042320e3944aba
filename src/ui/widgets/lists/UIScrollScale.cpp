/*
 * Keeps one cell of a scroll view centred and scales cells by their distance from that centre.
 * Every placement follows one rule: the content sits at minus half a cell, minus one step (cell
 * plus gap) for each cell before the wanted one. Init measures the step and the cell count, on
 * which the later passes rely. Scroll events run ScalingPass; the end of a drag or of a SetCenter
 * journey runs DragEndPass, which snaps, shrinks the other cells and calls the script.
 */
#include "ui/widgets/lists/UIScrollScale.h"

#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "engine/math/Mathf.h"
#include "ui/widgets/lists/Tessaly.h"

using namespace engine;
using Corvex::Tessaly::TessalyCellView;

// The result indexes vector components, 0 for x and 1 for y, so one set of formulas serves both
// directions.
int UIScrollScale::Axis() const {
    switch (ScrollDirection) {
        case ScrollDirectionEnum::Vertical:
            return 1;
        case ScrollDirectionEnum::Horizontal:
            return 0;
    }
    throw std::out_of_range("UIScrollScale.ScrollDirection is neither vertical nor horizontal");
}

float UIScrollScale::CellLength() const {
    return Axis() == 0 ? CellSize.x : CellSize.y;
}

float UIScrollScale::ContentPosition() const {
    return _scrollRectContent ? _scrollRectContent->LocalPosition()[Axis()] : 0;
}

void UIScrollScale::PlaceContent(float position) {
    if (!_scrollRectContent) {
        return;
    }
    Vector3 place;
    place[Axis()] = position;
    _scrollRectContent->SetLocalPosition(place);
}

void UIScrollScale::Awake() {
    _scrollRect = GetComponent<ScrollRect>();
    _scrollRectContent = _scrollRect ? _scrollRect->content : nullptr;
    _isHorizontal = ScrollDirection == ScrollDirectionEnum::Horizontal;
    if (_scrollRect) {
        _scrollRect->horizontal = _isHorizontal;
        _scrollRect->vertical = !_isHorizontal;
        // Inertia would carry the content on after OnEndDrag has snapped it, and a clamping or
        // elastic movement type could pull it off the positions set here.
        _scrollRect->inertia = false;
        _scrollRect->movementType = ScrollRect::MovementType::Unrestricted;
    }
    if (awakeInit) {
        Init();
    }
}

void UIScrollScale::Start() {
    Init();
}

void UIScrollScale::OnEnable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged += Bind(this, &UIScrollScale::OnScrollValueChanged);
    }
    // The call goes by name, so the text must match the ByName entry in Describe. After a
    // re-enable it also measures afresh, since OnDisable cleared _start.
    Invoke("ResetPos", 0.1f);
}

void UIScrollScale::OnDisable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged -= Bind(this, &UIScrollScale::OnScrollValueChanged);
    }
    _start = false;
    _UpdatePos = false;
}

void UIScrollScale::Init() {
    // Awake, Start and ResetPos may all call this; the first call that has content does the work
    // until OnDisable clears _start.
    if (_start || !_scrollRectContent) {
        return;
    }
    _start = true;
    // Arms the single jump that CenterIndex makes to the default cell; a value below 1 means no
    // jump.
    _defautSelectIndex = DefautSelectIndex;
    ContentRect = _scrollRectContent->GetRect();
    Handle<HorizontalOrVerticalLayoutGroup> group;
    if (Axis() == 0) {
        group = _scrollRectContent->GetComponent<HorizontalLayoutGroup>();
    } else {
        group = _scrollRectContent->GetComponent<VerticalLayoutGroup>();
    }
    if (group) {
        CellSpace = group->Spacing();
    }
    const float step = Step();
    const float length = Axis() == 0 ? ContentRect.width : ContentRect.height;
    // Rounding up makes good the gap missing after the last cell: five cells of 500 with gaps of
    // 100 are 2900 long, and 2900 / 600 = 4.83 gives 5.
    CellNum = step > 0 && length > 0 ? Mathf::CeilToInt(length / step) : 0;
}

void UIScrollScale::ResetPos() {
    Init();
    ScalingPass();
    DragEndPass();
}

void UIScrollScale::MoveTo(int index) {
    // With cells of 500 and gaps of 100, index 1 gives -250 and index 3 gives -250 - 1200 = -1450.
    PlaceContent(-CellLength() * 0.5f - Step() * static_cast<float>(index - 1));
}

int UIScrollScale::CenterIndex(bool move) {
    // A pending default wins over the search: the content jumps even when `move` is false, and the
    // 0 means that no cell was looked up.
    if (_defautSelectIndex >= 1) {
        MoveTo(DefautSelectIndex);
        _defautSelectIndex = 0;
        return 0;
    }
    if (CellNum <= 0) {
        return 0;
    }
    const float position = ContentPosition();
    const float half = Step() * 0.5f;
    const float length = Axis() == 0 ? ContentRect.width : ContentRect.height;
    int found = 0;
    for (int index = 1; index <= CellNum && found < 1; ++index) {
        // The first cell within half a step is taken, so a tie goes to the lower index. With a
        // step of 600, position -700 lies 450 from cell 1 and 150 from cell 2, so 2 is found. Past
        // either end the last or first cell is used.
        if (std::abs(position + CellLength() * 0.5f + Step() * static_cast<float>(index - 1)) <= half) {
            found = index;
        } else if (position < -length) {
            found = CellNum;
        } else if (position > 0) {
            found = 1;
        }
    }
    if (move && found >= 1) {
        MoveTo(found);
    }
    return found;
}

float UIScrollScale::ScaleAt(int index) const {
    const float half = Step() * 0.5f;
    if (half <= 0) {
        return FromScale;
    }
    const float distance = std::abs(ContentPosition() + CellLength() * 0.5f + Step() * static_cast<float>(index - 1));
    // The factor is 1 at the centre and 0 half a step away: with half 300 and scales 1 to 1.5, a
    // cell 150 off centre gets 0.5, hence 1.25.
    return Mathf::Lerp(FromScale, ToScale, (half - distance) / half);
}

void UIScrollScale::ScalingPass() {
    if (!Scroller || !Scroller->GetActiveCellView()) {
        return;
    }
    const auto& shown = *Scroller->GetActiveCellView();
    if (forScaleAll) {
        for (int cell = 0; cell < shown.Count; ++cell) {
            if (TessalyCellView* view = shown[cell]) {
                const int place = Scroller->Reversed ? CellNum - view->cellIndex : view->cellIndex + 1;
                const float scale = ScaleAt(place);
                view->GetTransform()->SetLocalScale({scale, scale, scale});
            }
        }
        return;
    }
    // In this mode the centre cell alone is rescaled; the one it replaces keeps its size until
    // DragEndPass resets it.
    const int centre = CenterIndex(false);
    for (int cell = 0; cell < shown.Count; ++cell) {
        TessalyCellView* view = shown[cell];
        if (!view) {
            continue;
        }
        const int place = Scroller->Reversed ? CellNum - view->cellIndex + 1 : view->cellIndex + 1;
        if (place == centre) {
            const float scale = ScaleAt(centre);
            view->GetTransform()->SetLocalScale({scale, scale, scale});
        }
    }
}

void UIScrollScale::DragEndPass() {
    int centre = CenterIndex(true);
    if (Scroller && Scroller->Reversed) {
        // Turns a place into a cell number counted from the other end: of 5 cells, place 2 becomes
        // 4.
        centre = CellNum - centre + 1;
    }
    _currentSelectIndex = centre;
    if (Scroller && Scroller->GetActiveCellView()) {
        const auto& shown = *Scroller->GetActiveCellView();
        for (int cell = 0; cell < shown.Count; ++cell) {
            TessalyCellView* view = shown[cell];
            if (view && view->cellIndex + 1 != centre) {
                view->GetTransform()->SetLocalScale({FromScale, FromScale, FromScale});
            }
        }
    }
    onEndDragFunc.Call(centre, luaTable);
}

void UIScrollScale::SetCenter(int index, bool tweenPos) {
    const float target = -CellLength() * 0.5f - Step() * static_cast<float>(index - 1);
    if (!tweenPos) {
        PlaceContent(target);
        ScalingPass();
        return;
    }
    _TargetPosValue = target;
    _UpdatePos = true;
}

void UIScrollScale::Update() {
    if (!_UpdatePos) {
        return;
    }
    const float position = ContentPosition();
    // Travel covers twice MoveSpeed a second: 400 and a frame of 0.02 s give 16 units.
    const float stride = 2 * MoveSpeed * Time::DeltaTime();
    const bool isRising = _TargetPosValue > position;
    const float next = isRising ? position + stride : position - stride;
    // Reaching or passing the target lands exactly on it, so a long frame cannot overshoot and
    // swing back.
    if ((isRising && next >= _TargetPosValue) || (!isRising && next <= _TargetPosValue)) {
        PlaceContent(_TargetPosValue);
        _UpdatePos = false;
        DragEndPass();
        return;
    }
    PlaceContent(next);
}

void UIScrollScale::OnScrollValueChanged(Vector2 /*value*/) {
    ScalingPass();
}

void UIScrollScale::OnBeginDrag(PointerEventData& /*event*/) {
    // A new drag cancels a running journey; otherwise Update would keep pulling the content
    // against the drag.
    _UpdatePos = false;
}

void UIScrollScale::OnEndDrag(PointerEventData& /*event*/) {
    DragEndPass();
}

void UIScrollScale::Describe(ClassBuilder<UIScrollScale>& type) {
    using Self = UIScrollScale;
    BRASK_ENUM(ScrollDirectionEnum, Vertical, Horizontal);
    type.Field("luaTable", &Self::luaTable, Scripted)
        .Field("onEndDragFunc", &Self::onEndDragFunc, Scripted)
        .Field("Scroller", &Self::Scroller, Saved)
        .Field("DefautSelectIndex", &Self::DefautSelectIndex, Saved)
        .Field("ScrollDirection", &Self::ScrollDirection, Saved)
        .Field("CellSize", &Self::CellSize, Saved)
        .Field("FromScale", &Self::FromScale, Saved)
        .Field("ToScale", &Self::ToScale, Saved)
        .Field("MoveSpeed", &Self::MoveSpeed, Saved)
        .Field("forScaleAll", &Self::forScaleAll, Saved)
        .Field("awakeInit", &Self::awakeInit, Saved | Scripted)
        .Method("ResetPos", &Self::ResetPos, ByName)
        .Method("OnBeginDrag", &Self::OnBeginDrag, Scripted)
        .Method("OnEndDrag", &Self::OnEndDrag, Scripted)
        .Method("SetCenter", &Self::SetCenter, Scripted);
}

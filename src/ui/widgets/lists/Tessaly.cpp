/*
 * Lays a delegate's cells end to end along one axis of a scroll rect and works out which of them
 * are in view. _Resize asks the delegate for the sizes, turns them into running end offsets and
 * sets the content's length; positions, searches and loop jumps build on those offsets. Scrolling
 * arrives in OnScrollChanged, which stores the position, snaps or jumps, and resets the visible
 * cells when their range changes. Awake must run first, since it creates the arrays and finds the
 * container that the rest works on.
 */
#include "ui/widgets/lists/Tessaly.h"

#include <cmath>

#include "core/Debugger.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/controls/Scrollbar.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "engine/math/Mathf.h"
#include "ui/input/OnlyCollide.h"

namespace Corvex::Tessaly {

using namespace engine;

namespace {

/// Loop mode repeats short lists until they cover the view, as long as a copy stays within this many cells.
constexpr int kMostLoopCells = 1 << 16;

}  // namespace

void Tessaly::Awake() {
    _recycledCellViews = std::make_unique<Cells>();
    _cellViewOffsetArray = std::make_unique<SmallList<float>>();
    _cellViewSizeArray = std::make_unique<SmallList<float>>();
    _activeCellViews = std::make_unique<Cells>();

    _scrollRect = GetComponent<engine::ScrollRect>();
    if (!_scrollRect) {
        throw std::logic_error(Name() + ": a Tessaly needs a scroll rect on its object");
    }
    _scrollRectTransform = GetComponent<RectTransform>();
    if (!_scrollRect->content) {
        const Handle<GameObject> content = GameObject::Create("Content");
        const Handle<RectTransform> rect = content->AddComponent<RectTransform>();
        rect->SetParent(&_scrollRect->ViewRect(), false);
        _scrollRect->content = rect;
    }
    _container = _scrollRect->content;

    const bool vertical = scrollDirection == ScrollDirectionEnum::Vertical;
    // The pivot is the edge that stays put when _Resize changes the content's length: the top of a
    // vertical list, the left of a horizontal one, the opposite edge when Reversed. With
    // CenterLayout the content grows to both sides.
    Vector2 pivot = vertical ? Vector2(0.5f, Reversed ? 0.0f : 1.0f) : Vector2(Reversed ? 1.0f : 0.0f, 0.5f);
    if (CenterLayout) {
        pivot = {0.5f, 0.5f};
    }
    // Across the scroll axis the anchors stretch the content over the view. Along it both anchors
    // meet in the middle, so the length comes from the size that _Resize sets and not from the
    // view.
    _container->SetAnchorMin(vertical ? Vector2(0, 0.5f) : Vector2(0.5f, 0));
    _container->SetAnchorMax(vertical ? Vector2(1, 0.5f) : Vector2(0.5f, 1));
    _container->SetPivot(pivot);
    _container->SetOffsets(Vector2::Zero(), Vector2::Zero());
    _container->SetLocalPosition(Vector3::Zero());
    _container->SetLocalRotation(Quaternion::Identity());
    _container->SetLocalScale(Vector3::One());

    _scrollbar = vertical ? _scrollRect->VerticalScrollbar() : _scrollRect->HorizontalScrollbar();

    _layoutGroup = _container->GetComponent<HorizontalOrVerticalLayoutGroup>();
    if (!_layoutGroup) {
        throw std::logic_error(Name() + ": the content of a Tessaly needs a horizontal or vertical layout group");
    }
    _spacing = _layoutGroup->Spacing();
    _padding = _layoutGroup->Padding();

    _scrollRect->horizontal = !vertical;
    _scrollRect->vertical = vertical;

    for (Handle<LayoutElement>* padder : {&_firstPadder, &_lastPadder}) {
        const Handle<GameObject> object = GameObject::Create(padder == &_firstPadder ? "First Padder" : "Last Padder");
        object->AddComponent<RectTransform>()->SetParent(_container, false);
        *padder = object->AddComponent<LayoutElement>();
    }

    // Remembered here so that the first Update does not take the initial settings for a change.
    _lastScrollRectSize = ScrollRectSize();
    _lastLoop = loop;
    _lastScrollbarVisibility = scrollbarVisibility;
}

void Tessaly::OnEnable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged += Bind(this, &Tessaly::OnScrollChanged);
    }
}

void Tessaly::OnDisable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged -= Bind(this, &Tessaly::OnScrollChanged);
    }
    // Hiding the list ends a running snap jump, which will never complete.
    if (_snapJumping && !GetGameObject()->ActiveInHierarchy()) {
        EndSnapJump();
    }
}

// Looked up again on each call and not kept as a raw pointer, so callers must be ready for null
// when the object is gone.
ITessalyDelegate* Tessaly::GetDelegate() const {
    Object* object = _delegate.Get();
    return object ? object->As<ITessalyDelegate>() : nullptr;
}

int Tessaly::NumberOfCells() {
    ITessalyDelegate* source = GetDelegate();
    // A count below 0 shows nothing, as 0 does.
    return source ? std::max(source->GetNumberOfCells(*this), 0) : 0;
}

// In loop mode the cell views run on through several copies of the data, so the index is wrapped:
// with 5 cells, cell view 12 shows data 2. The empty case is split off to avoid a division by 0.
int Tessaly::StartDataIndex() const {
    const int count = const_cast<Tessaly*>(this)->NumberOfCells();
    return count == 0 ? 0 : _activeCellViewsStartIndex % count;
}

int Tessaly::EndDataIndex() const {
    const int count = const_cast<Tessaly*>(this)->NumberOfCells();
    return count == 0 ? 0 : _activeCellViewsEndIndex % count;
}

float Tessaly::ScrollRectSize() const {
    if (!_scrollRectTransform) {
        return 0;
    }
    const Rect& view = _scrollRectTransform->GetRect();
    return scrollDirection == ScrollDirectionEnum::Vertical ? view.height : view.width;
}

float Tessaly::ScrollSize() const {
    if (!_container || !_scrollRectTransform) {
        return 0;
    }
    const Rect& content = _container->GetRect();
    const float length = scrollDirection == ScrollDirectionEnum::Vertical ? content.height : content.width;
    // The distance that can be scrolled: content of 1000 in a view of 300 gives 700, and content
    // shorter than the view gives 0.
    return std::max(length - ScrollRectSize(), 0.0f);
}

float Tessaly::NormalizedScrollPosition() const {
    const float size = ScrollSize();
    return _scrollPosition > 0 && size > 0 ? _scrollPosition / size : 0;
}

Vector2 Tessaly::Velocity() const {
    return _scrollRect ? _scrollRect->velocity : Vector2::Zero();
}

void Tessaly::SetVelocity(Vector2 value) {
    if (_scrollRect) {
        _scrollRect->velocity = value;
    }
}

float Tessaly::LinearVelocity() const {
    const Vector2 velocity = Velocity();
    return scrollDirection == ScrollDirectionEnum::Vertical ? velocity.y : velocity.x;
}

void Tessaly::SetLinearVelocity(float value) {
    SetVelocity(scrollDirection == ScrollDirectionEnum::Vertical ? Vector2(0, value) : Vector2(value, 0));
}

float Tessaly::PaddingStart() const {
    return static_cast<float>(scrollDirection == ScrollDirectionEnum::Vertical ? _padding.top : _padding.left);
}

float Tessaly::LayoutSpacing() const {
    return _layoutGroup ? _layoutGroup->Spacing() : _spacing;
}

// The furthest position allowed, where the last cell starts. An empty list asks for index -1 and
// gets 0, which keeps the clamps that use this valid.
float Tessaly::LastStart() const {
    return _cellViewSizeArray
               ? GetScrollPositionForCellViewIndex(_cellViewSizeArray->Count - 1, CellViewPositionEnum::Before)
               : 0;
}

void Tessaly::SetScrollPosition(float value) {
    value = Mathf::Clamp(value, 0.0f, LastStart());
    if (Mathf::Approximately(value, _scrollPosition) || !_scrollRect) {
        return;
    }
    const float size = ScrollSize();
    const bool vertical = scrollDirection == ScrollDirectionEnum::Vertical;
    if (size <= 0) {
        // Everything fits: the only place is the start.
        _scrollPosition = 0;
        if (vertical) {
            _scrollRect->SetVerticalNormalizedPosition(1);
        } else {
            _scrollRect->SetHorizontalNormalizedPosition(0);
        }
        return;
    }
    // A vertical scroll rect counts from 1 at the top down to 0, hence the flip: 175 of 700 is set
    // as 0.75. The position is then read back, so that _scrollPosition agrees with what the scroll
    // rect really holds.
    if (vertical) {
        _scrollRect->SetVerticalNormalizedPosition(1 - value / size);
        _scrollPosition = (1 - _scrollRect->VerticalNormalizedPosition()) * size;
    } else {
        _scrollRect->SetHorizontalNormalizedPosition(value / size);
        _scrollPosition = _scrollRect->HorizontalNormalizedPosition() * size;
    }
}

void Tessaly::SetLoop(bool value) {
    if (value == loop) {
        return;
    }
    // Saved first, because _Resize moves the list to its start. The same cell lies
    // _loopFirstScrollPosition further on while looping. When looping is switched off, _Resize
    // leaves that value alone, so it can still be subtracted afterwards.
    const float position = _scrollPosition;
    loop = value;
    _Resize(false);
    SetScrollPosition(loop ? position + _loopFirstScrollPosition : position - _loopFirstScrollPosition);
    SetScrollbarVisibility(scrollbarVisibility);
}

void Tessaly::SetScrollbarVisibility(ScrollbarVisibilityEnum value) {
    scrollbarVisibility = value;
    if (!_scrollbar || !_cellViewOffsetArray || _cellViewOffsetArray->Count == 0) {
        return;
    }
    // A looping list has no real end, so it is treated like one that fits the view: only Always
    // shows the bar. Otherwise OnlyIfNeeded shows it as Always does. Before the first _Resize
    // there are no offsets to judge by, and the setting is merely stored.
    if (_cellViewOffsetArray->Last() < ScrollRectSize() || loop) {
        _scrollbar->GetGameObject()->SetActive(value == ScrollbarVisibilityEnum::Always);
    } else {
        _scrollbar->GetGameObject()->SetActive(value != ScrollbarVisibilityEnum::Never);
    }
}

void Tessaly::ReloadData(float scrollPositionFactor) {
    if (!_activeCellViews) {
        return;
    }
    // Takes the first cell until none is left, so it relies on _RecycleCell removing the cell from
    // _activeCellViews; otherwise it would not end.
    while (_activeCellViews->Count > 0) {
        // A cell that someone destroyed is only forgotten.
        if (TessalyCellView* cell = (*_activeCellViews)[0]) {
            _RecycleCell(*cell);
        } else {
            _activeCellViews->RemoveAt(0);
        }
    }
    _activeCellViewsStartIndex = 0;
    _activeCellViewsEndIndex = 0;
    if (GetDelegate()) {
        _Resize(false);
    }
    if (!_scrollRect || !_scrollRectTransform || !_container) {
        _scrollPosition = 0;
        return;
    }
    // The factor replaces the position that _Resize has just chosen, and has to come after it
    // because ScrollSize depends on the new content length. A factor of 0.25 over 700 gives
    // position 175 and a vertical normalized position of 0.75.
    _scrollPosition = Mathf::Clamp(scrollPositionFactor * ScrollSize(), 0.0f, LastStart());
    if (scrollDirection == ScrollDirectionEnum::Vertical) {
        _scrollRect->SetVerticalNormalizedPosition(1 - scrollPositionFactor);
    } else {
        _scrollRect->SetHorizontalNormalizedPosition(scrollPositionFactor);
    }
}

void Tessaly::RefreshActiveCellViews() {
    if (!_activeCellViews) {
        return;
    }
    for (int index = 0; index < _activeCellViews->Count; ++index) {
        if (const Handle<TessalyCellView> cell = (*_activeCellViews)[index]) {
            cell->RefreshCellView();
        }
    }
}

// Repeats the sizes present at the time of the call. Only the very first cell was stored without
// spacing, so its copies get it added: with a spacing of 10, the sizes 100, 60, 60 go on as 110,
// 60, 60.
void Tessaly::AppendCopy(int times) {
    SmallList<float>& sizes = *_cellViewSizeArray;
    const int count = sizes.Count;
    const float spacing = LayoutSpacing();
    for (int copy = 0; copy < times; ++copy) {
        for (int index = 0; index < count; ++index) {
            sizes.Add(index == 0 ? sizes[0] + spacing : sizes[index]);
        }
    }
}

void Tessaly::_Resize(bool keepPosition) {
    if (!_cellViewSizeArray) {
        return;
    }
    const float remembered = _scrollPosition;
    SmallList<float>& sizes = *_cellViewSizeArray;
    SmallList<float>& offsets = *_cellViewOffsetArray;
    ITessalyDelegate* source = GetDelegate();
    const float spacing = LayoutSpacing();
    const float viewLength = ScrollRectSize();

    sizes.Clear();
    float total = 0;
    for (int index = 0; source && index < source->GetNumberOfCells(*this); ++index) {
        const float size = source->GetCellViewSize(*this, index) + (index == 0 ? 0 : spacing);
        sizes.Add(size);
        total += size;
        // Fetched again because the size call runs the delegate's own code. If the delegate is
        // gone afterwards, the loop ends with the sizes collected so far.
        source = GetDelegate();
    }

    if (loop) {
        // A total of 0 could never cover the view, however often it were repeated, and a tiny one would need
        // millions of copies.
        if (total > 0 && total < viewLength) {
            // A total of 220 in a view of 500 gives 3 further copies, so 4 in all. The limit is
            // checked by dividing, which avoids overflowing the product of copies and cells.
            const int wanted = Mathf::CeilToInt(viewLength / total);
            if (wanted > kMostLoopCells / std::max(sizes.Count, 1)) {
                Debugger::LogError("{0}: {1} cells of {2} in all are too small to loop over a view of {3}", Name(),
                                   sizes.Count, total, viewLength);
            } else {
                AppendCopy(wanted);
            }
        }
        // The cells so far become the first of three runs, and the list is kept around the middle
        // one so that there is content on both sides. With 12 cells, the middle run is 12 to 23 of
        // 36.
        _loopFirstCellIndex = sizes.Count;
        _loopLastCellIndex = 2 * sizes.Count - 1;
        AppendCopy(2);
    }

    offsets.Clear();
    // Each offset is the end of its cell, without the padding: sizes 100, 60, 60 give 100, 160,
    // 220. GetCellViewIndexAtPosition needs them in ascending order.
    float sum = 0;
    for (int index = 0; index < sizes.Count; ++index) {
        sum += sizes[index];
        offsets.Add(sum);
    }

    const bool vertical = scrollDirection == ScrollDirectionEnum::Vertical;
    const float padding = static_cast<float>(vertical ? _padding.Vertical() : _padding.Horizontal());
    _container->SetSizeWithCurrentAnchors(vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                          offsets.Last() + padding);

    if (loop) {
        _loopFirstScrollPosition =
            GetScrollPositionForCellViewIndex(_loopFirstCellIndex, CellViewPositionEnum::Before) + _spacing * 0.5f;
        _loopLastScrollPosition = GetScrollPositionForCellViewIndex(_loopLastCellIndex, CellViewPositionEnum::After) -
                                  viewLength + _spacing * 0.5f;
        // The jumps wait until the list is a whole view length outside the middle run. With runs
        // of 1000, a spacing of 10, a view of 300 and no padding, the first and last positions are
        // 1005 and 1695, and the triggers 705 and 1995.
        _loopFirstJumpTrigger = _loopFirstScrollPosition - viewLength;
        _loopLastJumpTrigger = _loopLastScrollPosition + viewLength;
    }

    _ResetVisibleCellViews();
    SetScrollPosition(keepPosition ? remembered : loop ? _loopFirstScrollPosition : 0);
    SetScrollbarVisibility(scrollbarVisibility);
    // Raised last, so that listeners find the new offsets, position and scrollbar state in place.
    contentSizeChanged();
}

// With offsets 100, 160, 220, a spacing of 10 and a start padding of 5, cell 1 begins at 115 and
// ends at 165. The start of cell 0 counts as 0, padding included. An index past the end gives the
// last offset, and a negative one is treated as cell 0.
float Tessaly::GetScrollPositionForCellViewIndex(int cellViewIndex, CellViewPositionEnum insertPosition) const {
    if (const_cast<Tessaly*>(this)->NumberOfCells() == 0 || !_cellViewOffsetArray ||
        (cellViewIndex <= 0 && insertPosition == CellViewPositionEnum::Before)) {
        return 0;
    }
    const SmallList<float>& offsets = *_cellViewOffsetArray;
    if (offsets.Count == 0) {
        return 0;
    }
    cellViewIndex = std::max(cellViewIndex, 0);
    if (cellViewIndex >= offsets.Count) {
        return offsets[offsets.Count - 1];
    }
    if (insertPosition == CellViewPositionEnum::Before) {
        return offsets[cellViewIndex - 1] + _spacing + PaddingStart();
    }
    return offsets[cellViewIndex] + PaddingStart();
}

float Tessaly::GetScrollPositionForDataIndex(int dataIndex, CellViewPositionEnum insertPosition) {
    // While looping, the cell is looked for one list length further on, where there are copies
    // before it as well: data 2 of 5 becomes cell view 7.
    return GetScrollPositionForCellViewIndex(loop ? dataIndex + NumberOfCells() : dataIndex, insertPosition);
}

// Binary search for the first cell that ends at or after the position. With offsets 100, 160, 220
// and no padding, 130 finds cell 1, exactly 100 still finds cell 0, and 500 stops at the last
// cell. An empty list gives 0.
int Tessaly::GetCellViewIndexAtPosition(float position) const {
    if (!_cellViewOffsetArray) {
        return 0;
    }
    const SmallList<float>& offsets = *_cellViewOffsetArray;
    int low = 0;
    int high = offsets.Count - 1;
    const float paddingStart = PaddingStart();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (offsets[middle] + paddingStart < position) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

void Tessaly::OnScrollChanged(Vector2 value) {
    const float size = ScrollSize();
    const float position = scrollDirection == ScrollDirectionEnum::Vertical ? size * (1 - value.y) : size * value.x;
    _scrollPosition = Mathf::Clamp(position, 0.0f, LastStart());
    scrollerScrolled(this, value, _scrollPosition);

    // Snapping starts once the list has slowed to the threshold but is still moving, so a list at
    // rest is left alone. _snapJumping keeps the scroll events of a running jump from starting
    // another.
    if (snapping && !_snapJumping) {
        const float speed = LinearVelocity();
        if (std::abs(speed) <= snapVelocityThreshold && speed != 0) {
            Snap();
        }
    }

    // Each jump moves by exactly one run, so the same cells stay in view. With triggers at 705 and
    // 1995, first and last positions of 1005 and 1695 and a spacing of 10, position 695 becomes
    // 1695, and 2005 becomes 1005. The velocity is put back afterwards so that a fling carries on.
    if (loop) {
        if (_scrollPosition < _loopFirstJumpTrigger) {
            const Vector2 velocity = Velocity();
            SetScrollPosition(_loopLastScrollPosition - (_loopFirstJumpTrigger - _scrollPosition) + _spacing);
            SetVelocity(velocity);
        } else if (_scrollPosition > _loopLastJumpTrigger) {
            const Vector2 velocity = Velocity();
            SetScrollPosition(_loopFirstScrollPosition + (_scrollPosition - _loopLastJumpTrigger) - _spacing);
            SetVelocity(velocity);
        }
    }

    int start = 0;
    int end = 0;
    // Worked out after the snap and the jump, since both can change the position. While the same
    // cells stay in view, nothing is reset.
    VisibleRange(start, end);
    if (start != _activeCellViewsStartIndex || end != _activeCellViewsEndIndex) {
        _ResetVisibleCellViews();
    }
}

void Tessaly::VisibleRange(int& start, int& end) const {
    start = GetCellViewIndexAtPosition(_scrollPosition);
    end = GetCellViewIndexAtPosition(_scrollPosition + ScrollRectSize());
}

void Tessaly::AddDragCollide() {
    const Handle<Graphic> graphic = GetComponent<Graphic>();
    if (graphic && graphic->IsRaycastTarget()) {
        return;
    }
    GetGameObject()->AddComponent<OnlyCollide>();
}

void Tessaly::Update() {
    const float viewLength = ScrollRectSize();
    // Comparing with the values last seen also catches a loop field that was written without
    // SetLoop. The view length counts only while looping, because the number of copies and the
    // jump triggers are derived from it.
    if ((loop && (viewLength != _lastScrollRectSize || loop != _lastLoop)) || (!loop && _lastLoop)) {
        _Resize(true);
        _lastScrollRectSize = viewLength;
        _lastLoop = loop;
    }
    if (scrollbarVisibility != _lastScrollbarVisibility) {
        SetScrollbarVisibility(scrollbarVisibility);
        _lastScrollbarVisibility = scrollbarVisibility;
    }
    // The event is raised only when movement starts or stops, not on each frame in between.
    // Stopping means a speed of exactly 0.
    const float speed = LinearVelocity();
    if (speed != 0 && !IsScrolling) {
        IsScrolling = true;
        scrollerScrollingChanged(this, true);
    } else if (speed == 0 && IsScrolling) {
        IsScrolling = false;
        scrollerScrollingChanged(this, false);
    }
}

void Tessaly::Describe(ClassBuilder<Tessaly>& type) {
    using Self = Tessaly;
    BRASK_ENUM(ScrollDirectionEnum, Vertical, Horizontal);
    BRASK_ENUM(CellViewPositionEnum, Before, After);
    BRASK_ENUM(ScrollbarVisibilityEnum, OnlyIfNeeded, Always, Never);
    BRASK_ENUM(LoopJumpDirectionEnum, Closest, Up, Down);
    BRASK_ENUM(ListPositionEnum, First, Last);
    BRASK_ENUM(TweenType, immediate, linear, spring, easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic,
               easeInOutCubic, easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint,
               easeInSine, easeOutSine, easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo, easeInCirc, easeOutCirc,
               easeInOutCirc, easeInBounce, easeOutBounce, easeInOutBounce, easeInBack, easeOutBack, easeInOutBack,
               easeInElastic, easeOutElastic, easeInOutElastic);
    // Settings alone are registered. Sizes, offsets and jump triggers are left out, as _Resize
    // works them out from the delegate and the view.
    type.Field("scrollDirection", &Self::scrollDirection, Saved)
        .Field("Grid", &Self::Grid, Saved)
        .Field("RowOrColumn", &Self::RowOrColumn, Saved)
        .Field("GridSpacing", &Self::GridSpacing, Saved)
        .Field("CenterLayout", &Self::CenterLayout, Saved)
        .Field("Reversed", &Self::Reversed, Saved)
        .Field("AddLayoutElement", &Self::AddLayoutElement, Saved)
        .Field("UpdateCellSize", &Self::UpdateCellSize, Saved)
        .Field("loop", &Self::loop, Saved)
        .Field("scrollbarVisibility", &Self::scrollbarVisibility, Saved)
        .Field("snapping", &Self::snapping, Saved)
        .Field("snapVelocityThreshold", &Self::snapVelocityThreshold, Saved)
        .Field("snapWatchOffset", &Self::snapWatchOffset, Saved)
        .Field("snapJumpToOffset", &Self::snapJumpToOffset, Saved)
        .Field("snapCellCenterOffset", &Self::snapCellCenterOffset, Saved)
        .Field("snapUseCellSpacing", &Self::snapUseCellSpacing, Saved)
        .Field("snapTweenType", &Self::snapTweenType, Saved)
        .Field("snapTweenTime", &Self::snapTweenTime, Saved);
}

}  // namespace Corvex::Tessaly

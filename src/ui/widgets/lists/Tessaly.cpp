#include "ui/widgets/lists/Tessaly.h"

#include <cmath>
#include <numbers>

#include "core/Debugger.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/controls/Scrollbar.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Ease.h"
#include "ui/input/OnlyCollide.h"

namespace Corvex::Tessaly {

using namespace engine;

namespace {

/// The curves that the tweening library shares, by the scroller's numbers from `easeInQuad` on.
constexpr engine::Ease kLibraryCurves[] = {
    engine::Ease::InQuad,     engine::Ease::OutQuad,      engine::Ease::InOutQuad, engine::Ease::InCubic,
    engine::Ease::OutCubic,   engine::Ease::InOutCubic,   engine::Ease::InQuart,   engine::Ease::OutQuart,
    engine::Ease::InOutQuart, engine::Ease::InQuint,      engine::Ease::OutQuint,  engine::Ease::InOutQuint,
    engine::Ease::InSine,     engine::Ease::OutSine,      engine::Ease::InOutSine, engine::Ease::InExpo,
    engine::Ease::OutExpo,    engine::Ease::InOutExpo,    engine::Ease::InCirc,    engine::Ease::OutCirc,
    engine::Ease::InOutCirc,  engine::Ease::InBounce,     engine::Ease::OutBounce, engine::Ease::InOutBounce,
    engine::Ease::InBack,     engine::Ease::OutBack,      engine::Ease::InOutBack, engine::Ease::InElastic,
    engine::Ease::OutElastic, engine::Ease::InOutElastic,
};

/// The scroller's elastic curves all swing with this period; the tweening library widens it by half for in-out.
constexpr float kElasticPeriod = 0.3f;

float InOutElastic(float t) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    const float phase = kElasticPeriod / 4;
    const float half = 2 * t - 1;
    const float wave = std::sin((half - phase) * 2 * std::numbers::pi_v<float> / kElasticPeriod);
    return half < 0 ? -0.5f * std::exp2(10 * half) * wave : 0.5f * std::exp2(-10 * half) * wave + 1;
}

/// Loop mode repeats short lists until they cover the view, as long as a copy stays within this many cells.
constexpr int kMostLoopCells = 1 << 16;

std::string TextForm(const Object& object) {
    return object.Name() + " (" + object.GetClass().FullName() + ")";
}

}  // namespace

float Ease(TweenType type, float start, float end, float t) {
    const float change = end - start;
    switch (type) {
        case TweenType::immediate:
            return end;
        case TweenType::linear:
            return start + change * t;
        case TweenType::spring: {
            t = Mathf::Clamp01(t);
            const float wave = std::sin(t * std::numbers::pi_v<float> * (0.2f + 2.5f * t * t * t));
            return start + change * (wave * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
        }
        case TweenType::easeInOutElastic:
            return start + change * InOutElastic(t);
        default:
            break;
    }
    const int curve = static_cast<int>(type) - static_cast<int>(TweenType::easeInQuad);
    if (curve < 0 || curve >= static_cast<int>(std::size(kLibraryCurves))) {
        return end;
    }
    return start + change * engine::Evaluate(kLibraryCurves[curve], t);
}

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
    Vector2 pivot = vertical ? Vector2(0.5f, Reversed ? 0.0f : 1.0f) : Vector2(Reversed ? 1.0f : 0.0f, 0.5f);
    if (CenterLayout) {
        pivot = {0.5f, 0.5f};
    }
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

ITessalyDelegate* Tessaly::GetDelegate() const {
    Object* object = _delegate.Get();
    return object ? object->As<ITessalyDelegate>() : nullptr;
}

int Tessaly::NumberOfCells() {
    ITessalyDelegate* source = GetDelegate();
    // A count below 0 shows nothing, as 0 does.
    return source ? std::max(source->GetNumberOfCells(*this), 0) : 0;
}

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
        source = GetDelegate();
    }

    if (loop) {
        // A total of 0 could never cover the view, however often it were repeated, and a tiny one would need
        // millions of copies.
        if (total > 0 && total < viewLength) {
            const int wanted = Mathf::CeilToInt(viewLength / total);
            if (wanted > kMostLoopCells / std::max(sizes.Count, 1)) {
                Debugger::LogError("{0}: {1} cells of {2} in all are too small to loop over a view of {3}", Name(),
                                   sizes.Count, total, viewLength);
            } else {
                AppendCopy(wanted);
            }
        }
        _loopFirstCellIndex = sizes.Count;
        _loopLastCellIndex = 2 * sizes.Count - 1;
        AppendCopy(2);
    }

    offsets.Clear();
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
        _loopFirstJumpTrigger = _loopFirstScrollPosition - viewLength;
        _loopLastJumpTrigger = _loopLastScrollPosition + viewLength;
    }

    _ResetVisibleCellViews();
    SetScrollPosition(keepPosition ? remembered : loop ? _loopFirstScrollPosition : 0);
    SetScrollbarVisibility(scrollbarVisibility);
    contentSizeChanged();
}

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
    return GetScrollPositionForCellViewIndex(loop ? dataIndex + NumberOfCells() : dataIndex, insertPosition);
}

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

    if (snapping && !_snapJumping) {
        const float speed = LinearVelocity();
        if (std::abs(speed) <= snapVelocityThreshold && speed != 0) {
            Snap();
        }
    }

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
    VisibleRange(start, end);
    if (start != _activeCellViewsStartIndex || end != _activeCellViewsEndIndex) {
        _ResetVisibleCellViews();
    }
}

void Tessaly::VisibleRange(int& start, int& end) const {
    start = GetCellViewIndexAtPosition(_scrollPosition);
    end = GetCellViewIndexAtPosition(_scrollPosition + ScrollRectSize());
}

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
            continue;
        }
        if (UpdateCellSize) {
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
    const int dataIndex = cellIndex % count;
    const Handle<TessalyCellView> found = source->GetCellView(*this, dataIndex, cellIndex);
    TessalyCellView* cell = found.Get();
    if (!cell) {
        return;
    }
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
        cell->GetTransform()->SetSiblingIndex(_container->ChildCount() - 2);
    }
    cellViewVisibilityChanged(cell);
    activeCellNumChanged();
}

void Tessaly::_RecycleCell(TessalyCellView& cell) {
    cellViewWillRecycle(&cell);
    _activeCellViews->Remove(&cell);
    _recycledCellViews->Add(&cell);
    Transform& transform = *cell.GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + _farawayPos);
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
    const float first = offsets[start] - sizes[start];
    const float last = offsets.Last() - offsets[end];
    if (scrollDirection == ScrollDirectionEnum::Vertical) {
        _firstPadder->SetMinHeight(first);
        _lastPadder->SetMinHeight(last);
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

void Tessaly::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                              TweenType tweenType, float tweenTime, Action<> jumpComplete,
                              LoopJumpDirectionEnum loopJumpDirection) {
    if (!_scrollRectTransform) {
        Debugger::LogWarning(TextForm(*this) + " 还没Awake，不能执行JumpToDataIndex！");
        return;
    }
    const int count = NumberOfCells();
    float offset = 0;
    if (cellOffset != 0) {
        ITessalyDelegate* source = GetDelegate();
        float size = source ? source->GetCellViewSize(*this, dataIndex) : 0;
        if (useSpacing) {
            size += _spacing;
            if (dataIndex > 0 && dataIndex < count - 1) {
                size += _spacing;
            }
        }
        offset = size * cellOffset;
    }
    if (scrollerOffset == 1) {
        offset += static_cast<float>(_padding.bottom);
    }
    offset -= ScrollRectSize() * scrollerOffset;

    float target = 0;
    if (!loop) {
        target = GetScrollPositionForDataIndex(dataIndex, CellViewPositionEnum::Before) + offset;
    } else {
        const float first = GetScrollPositionForCellViewIndex(dataIndex, CellViewPositionEnum::Before) + offset;
        const float middle =
            GetScrollPositionForCellViewIndex(dataIndex + count, CellViewPositionEnum::Before) + offset;
        const float last =
            GetScrollPositionForCellViewIndex(dataIndex + 2 * count, CellViewPositionEnum::Before) + offset;
        switch (loopJumpDirection) {
            case LoopJumpDirectionEnum::Closest: {
                target = middle;
                float best = std::abs(_scrollPosition - middle);
                if (std::abs(_scrollPosition - first) < best) {
                    target = first;
                    best = std::abs(_scrollPosition - first);
                }
                if (std::abs(_scrollPosition - last) <= best) {
                    target = last;
                }
                break;
            }
            case LoopJumpDirectionEnum::Up:
                target = first;
                break;
            case LoopJumpDirectionEnum::Down:
                target = last;
                break;
        }
    }
    target = Mathf::Clamp(target, 0.0f, LastStart());
    if (useSpacing) {
        target = Mathf::Clamp(target - _spacing, 0.0f, LastStart());
    }
    if (target == _scrollPosition) {
        jumpComplete();
        return;
    }
    if (!GetGameObject()->ActiveSelf() || !GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    StartRoutine(TweenPosition(tweenType, tweenTime, ScrollPosition(), target, std::move(jumpComplete)));
}

Routine Tessaly::TweenPosition(TweenType tweenType, float time, float start, float end, Action<> jumpComplete) {
    if (tweenType == TweenType::immediate || time == 0) {
        SetScrollPosition(end);
    } else {
        SetVelocity(Vector2::Zero());
        IsTweening = true;
        scrollerTweeningChanged(this, true);
        _tweenTimeLeft = 0;
        while (_tweenTimeLeft < time) {
            float position = Ease(tweenType, start, end, _tweenTimeLeft / time);
            if (loop) {
                if (end > start && position > _loopLastJumpTrigger) {
                    position = _loopFirstScrollPosition + (position - _loopLastJumpTrigger);
                } else if (start > end && position < _loopFirstJumpTrigger) {
                    position = _loopLastScrollPosition - (_loopFirstJumpTrigger - position);
                }
            }
            SetScrollPosition(position);
            _tweenTimeLeft += Time::UnscaledDeltaTime();
            co_await NextFrame();
        }
        SetScrollPosition(end);
    }
    jumpComplete();
    IsTweening = false;
    scrollerTweeningChanged(this, false);
}

void Tessaly::Snap() {
    const int count = NumberOfCells();
    if (count == 0 || !_scrollRect) {
        return;
    }
    _snapJumping = true;
    SetLinearVelocity(0);
    _snapInertia = _scrollRect->inertia;
    _scrollRect->inertia = false;
    const float watch = _scrollPosition + ScrollRectSize() * Mathf::Clamp01(snapWatchOffset);
    _snapCellViewIndex = GetCellViewIndexAtPosition(watch);
    _snapDataIndex = _snapCellViewIndex % count;
    JumpToDataIndex(_snapDataIndex, snapJumpToOffset, snapCellCenterOffset, snapUseCellSpacing, snapTweenType,
                    snapTweenTime, Bind(this, &Tessaly::SnapJumpComplete), LoopJumpDirectionEnum::Closest);
    // The jump cannot run on an inactive list, and nothing will complete it.
    if (_snapJumping && !GetGameObject()->ActiveInHierarchy()) {
        EndSnapJump();
    }
}

void Tessaly::EndSnapJump() {
    _snapJumping = false;
    if (_scrollRect) {
        _scrollRect->inertia = _snapInertia;
    }
}

void Tessaly::SnapJumpComplete() {
    EndSnapJump();
    Handle<TessalyCellView> snapped;
    for (int index = 0; _activeCellViews && index < _activeCellViews->Count; ++index) {
        const Handle<TessalyCellView> cell = (*_activeCellViews)[index];
        if (cell && cell->dataIndex == _snapDataIndex) {
            snapped = cell;
            break;
        }
    }
    scrollerSnapped(this, _snapCellViewIndex, _snapDataIndex, snapped);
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

void Tessaly::AddDragCollide() {
    const Handle<Graphic> graphic = GetComponent<Graphic>();
    if (graphic && graphic->IsRaycastTarget()) {
        return;
    }
    GetGameObject()->AddComponent<OnlyCollide>();
}

void Tessaly::Update() {
    const float viewLength = ScrollRectSize();
    if ((loop && (viewLength != _lastScrollRectSize || loop != _lastLoop)) || (!loop && _lastLoop)) {
        _Resize(true);
        _lastScrollRectSize = viewLength;
        _lastLoop = loop;
    }
    if (scrollbarVisibility != _lastScrollbarVisibility) {
        SetScrollbarVisibility(scrollbarVisibility);
        _lastScrollbarVisibility = scrollbarVisibility;
    }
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

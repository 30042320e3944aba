#pragma once

#include "engine/math/RectOffset.h"
#include "engine/object/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "ui/widgets/lists/SmallList.h"
#include "ui/widgets/lists/TessalyCellView.h"

namespace engine {
class HorizontalOrVerticalLayoutGroup;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Scrollbar;
}  // namespace engine

namespace Corvex::Tessaly {

class Tessaly;

enum class CellViewPositionEnum { Before, After };
enum class ScrollbarVisibilityEnum { OnlyIfNeeded, Always, Never };
enum class LoopJumpDirectionEnum { Closest, Up, Down };
enum class ListPositionEnum { First, Last };
// clang-format off
enum class TweenType {
    immediate, linear, spring,
    easeInQuad, easeOutQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine,
    easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc,
    easeInBounce, easeOutBounce, easeInOutBounce,
    easeInBack, easeOutBack, easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic,
};
// clang-format on

/// From `start` to `end` at `t` in 0..1.
float Ease(TweenType type, float start, float end, float t);

/// The data source of a scroller. It is a component, found on the scroller's delegate object.
class ITessalyDelegate {
public:
    virtual int GetNumberOfCells(Tessaly& scroller) = 0;
    /// Along the scroll axis.
    virtual float GetCellViewSize(Tessaly& scroller, int dataIndex) = 0;
    /// May give none; that cell then stays empty.
    virtual engine::Handle<TessalyCellView> GetCellView(Tessaly& scroller, int dataIndex, int cellIndex) = 0;

protected:
    ~ITessalyDelegate() = default;
};

using CellViewVisibilityChangedDelegate = engine::Action<engine::Handle<TessalyCellView>>;
using CellViewWillRecycleDelegate = engine::Action<engine::Handle<TessalyCellView>>;
using ScrollerScrolledDelegate = engine::Action<engine::Handle<Tessaly>, engine::Vector2, float>;
using ScrollerSnappedDelegate = engine::Action<engine::Handle<Tessaly>, int, int, engine::Handle<TessalyCellView>>;
using ScrollerScrollingChangedDelegate = engine::Action<engine::Handle<Tessaly>, bool>;
using ScrollerTweeningChangedDelegate = engine::Action<engine::Handle<Tessaly>, bool>;

/// Shows a long list or grid with the few cells that meet the viewport. It keeps every cell's size and running offset,
/// recycles the cells that leave the view, and stands for the others with two spacers, so that the content's layout
/// group places the live cells where they belong. It can loop endlessly, snap, and jump to a data index.
///
/// It sits on the object of a scroll rect whose content has a horizontal or vertical layout group. Cells stay children
/// of the content for the scroller's life; only the `Clear` calls destroy them.
class Tessaly : public engine::Behaviour {
    BRASK_CLASS(Tessaly, engine::Behaviour)

public:
    /// Added to a free cell's local position.
    static constexpr engine::Vector3 _farawayPos{2000, 2000, 0};

    engine::Handle<engine::Object> Delegate() const { return _delegate; }
    /// A component that implements `ITessalyDelegate`, or none.
    void SetDelegate(engine::Handle<engine::Object> value) { _delegate = value; }

    float ScrollPosition() const { return _scrollPosition; }
    /// Clamped to the start of the last cell.
    void SetScrollPosition(float value);
    /// Stores the field only.
    void SetScrollPositionField(float value) { _scrollPosition = value; }
    float ScrollSize() const;
    float NormalizedScrollPosition() const;
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    void ToggleLoop() { SetLoop(!loop); }
    ScrollbarVisibilityEnum ScrollbarVisibility() const { return scrollbarVisibility; }
    void SetScrollbarVisibility(ScrollbarVisibilityEnum value);
    engine::Vector2 Velocity() const;
    void SetVelocity(engine::Vector2 value);
    float LinearVelocity() const;
    void SetLinearVelocity(float value);
    int StartCellViewIndex() const { return _activeCellViewsStartIndex; }
    int EndCellViewIndex() const { return _activeCellViewsEndIndex; }
    int StartDataIndex() const;
    int EndDataIndex() const;
    int NumberOfCells();
    engine::Handle<engine::ScrollRect> ScrollRect() const { return _scrollRect; }
    float ScrollRectSize() const;
    engine::Handle<engine::RectTransform> Container() const { return _container; }

    /// Rebuilds from the delegate, and scrolls to that fraction: 0 the start, 1 the end.
    void ReloadData(float scrollPositionFactor = 0);
    /// Rebuilds the sizes and the shown cells where the list stands.
    void ReFresh() { _Resize(true); }
    void RefreshActiveCellViews();

    /// A free cell of the template's identifier, else a new one.
    engine::Handle<TessalyCellView> GetCellView(engine::Handle<TessalyCellView> cellPrefab);
    /// Always a new one, under `parent`.
    engine::Handle<TessalyCellView> GetGroupCellView(engine::Handle<TessalyCellView> cellPrefab,
                                                     engine::Handle<engine::Transform> parent);

    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                         TweenType tweenType = TweenType::immediate, float tweenTime = 0,
                         engine::Action<> jumpComplete = nullptr,
                         LoopJumpDirectionEnum loopJumpDirection = LoopJumpDirectionEnum::Closest);
    void Snap();

    float GetScrollPositionForCellViewIndex(int cellViewIndex, CellViewPositionEnum insertPosition) const;
    float GetScrollPositionForDataIndex(int dataIndex, CellViewPositionEnum insertPosition);
    int GetCellViewIndexAtPosition(float position) const;

    /// The live lists. Null before start-up.
    SmallList<engine::Handle<TessalyCellView>>* GetActiveCellView() { return _activeCellViews.get(); }
    SmallList<engine::Handle<TessalyCellView>>* GetRecycleCellView() { return _recycledCellViews.get(); }
    std::vector<engine::Handle<TessalyCellView>> GetActiveCellViewList() const;

    void ClearAll();
    void ClearActive();
    void ClearRecycled();

    /// Lets empty parts of the list catch drags.
    void AddDragCollide();

    ScrollDirectionEnum scrollDirection = ScrollDirectionEnum::Vertical;
    engine::RectOffset _padding;
    float _spacing = 0;
    bool Grid = false;
    int RowOrColumn = 1;
    float GridSpacing = 0;
    bool CenterLayout = false;
    bool Reversed = false;
    bool AddLayoutElement = true;
    bool UpdateCellSize = true;
    bool loop = false;
    ScrollbarVisibilityEnum scrollbarVisibility = ScrollbarVisibilityEnum::OnlyIfNeeded;
    bool snapping = false;
    float snapVelocityThreshold = 0;
    float snapWatchOffset = 0;
    float snapJumpToOffset = 0;
    float snapCellCenterOffset = 0;
    bool snapUseCellSpacing = false;
    TweenType snapTweenType = TweenType::immediate;
    float snapTweenTime = 0;

    CellViewVisibilityChangedDelegate cellViewVisibilityChanged;
    CellViewWillRecycleDelegate cellViewWillRecycle;
    ScrollerScrolledDelegate scrollerScrolled;
    ScrollerSnappedDelegate scrollerSnapped;
    ScrollerScrollingChangedDelegate scrollerScrollingChanged;
    ScrollerTweeningChangedDelegate scrollerTweeningChanged;
    engine::Action<> contentSizeChanged;
    engine::Action<> activeCellNumChanged;

    bool IsScrolling = false;
    bool IsTweening = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    using Cells = SmallList<engine::Handle<TessalyCellView>>;

    ITessalyDelegate* GetDelegate() const;
    float PaddingStart() const;
    float LastStart() const;
    float LayoutSpacing() const;
    void _Resize(bool keepPosition);
    /// Appends the sizes as they stand, `times` over; each copy of cell 0 gains the spacing before it.
    void AppendCopy(int times);
    void _ResetVisibleCellViews();
    void VisibleRange(int& start, int& end) const;
    void _AddCellView(int cellIndex, ListPositionEnum where);
    void _RecycleCell(TessalyCellView& cell);
    void _SetPadders();
    void OnScrollChanged(engine::Vector2 value);
    void SnapJumpComplete();
    /// Ends the snap jump and gives the scroll rect its inertia back.
    void EndSnapJump();
    engine::Routine TweenPosition(TweenType tweenType, float time, float start, float end,
                                  engine::Action<> jumpComplete);
    static void DestroyAll(Cells& cells);

    engine::Handle<engine::ScrollRect> _scrollRect;
    engine::Handle<engine::RectTransform> _scrollRectTransform;
    engine::Handle<engine::Scrollbar> _scrollbar;
    engine::Handle<engine::RectTransform> _container;
    engine::Handle<engine::HorizontalOrVerticalLayoutGroup> _layoutGroup;
    engine::Handle<engine::Object> _delegate;
    std::unique_ptr<Cells> _recycledCellViews;
    engine::Handle<engine::LayoutElement> _firstPadder;
    engine::Handle<engine::LayoutElement> _lastPadder;
    std::unique_ptr<SmallList<float>> _cellViewSizeArray;
    std::unique_ptr<SmallList<float>> _cellViewOffsetArray;
    float _scrollPosition = 0;
    std::unique_ptr<Cells> _activeCellViews;
    int _activeCellViewsStartIndex = 0;
    int _activeCellViewsEndIndex = 0;
    int _loopFirstCellIndex = 0;
    int _loopLastCellIndex = 0;
    float _loopFirstScrollPosition = 0;
    float _loopLastScrollPosition = 0;
    float _loopFirstJumpTrigger = 0;
    float _loopLastJumpTrigger = 0;
    float _lastScrollRectSize = 0;
    bool _lastLoop = false;
    int _snapCellViewIndex = 0;
    int _snapDataIndex = 0;
    bool _snapJumping = false;
    bool _snapInertia = false;
    ScrollbarVisibilityEnum _lastScrollbarVisibility = ScrollbarVisibilityEnum::OnlyIfNeeded;
    float _tweenTimeLeft = 0;
};

}  // namespace Corvex::Tessaly

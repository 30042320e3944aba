/*
 * Declares a scroll panel that works in pages, with positions measured as distance from the start
 * of the content. Indices passed to the jump methods count from 0, while the current page counts
 * from 1, so index 2 is page 3.
 */
#pragma once

#include <limits>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"
#include "engine/tween/Tween.h"

namespace engine {
class HorizontalOrVerticalLayoutGroup;
class ScrollRect;
}  // namespace engine

/// Pages over a fixed array of item rectangles: tells the script which page is under its watch point, and snaps to
/// pages with an out-cubic tween.
class UIScrollPanel : public engine::Behaviour, public engine::IDragHandler, public engine::IEndDragHandler {
    BRASK_CLASS(UIScrollPanel, engine::Behaviour)

public:
    void Init();
    /// The next use measures the content again.
    void ResetContentSize() { _contentSize = 0; }
    void SnapTo();
    void JumpToIndex(int index, float duration);
    float GetScrollPositionByIndex(int index) const;
    void StopTweener();

    float GetScrollPosition() const { return _scrollPosition; }
    void SetScrollPosition(float position);
    /// From 1.
    int GetCurPage() const { return _curPage; }
    void SetCurPage(int page);

    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    engine::LuaTable m_LuaTable;
    engine::LuaFunction m_PageChangeFunc;
    std::vector<engine::Handle<engine::RectTransform>> Items;
    engine::Handle<engine::ScrollRect> ScrollRect;
    engine::RectTransform::Axis Axis = engine::RectTransform::Axis::Horizontal;
    bool Snap = false;
    // Fraction of the view, limited to 0 to 1 when used, that sets how far past the scroll
    // position the page lookup looks. With a view of 300, 0.5 looks 150 further on.
    float SnapWatchOffset = 0;
    float Duraton = 0;
    // Has an effect only together with `Snap`: a release then moves by one page instead of to the
    // page under the watch point.
    bool EasySnap = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsVertical() const;
    void MeasureContent();
    void OnScrollValueChanged(engine::Vector2 value);
    int PageIndexAt(float position) const;

    // Stays 0 until `Init` sets it to 1 without telling the script.
    int _curPage = 0;
    engine::Handle<engine::RectTransform> _contentRectTransform;
    // Content length minus view length. NaN means never measured.
    float _contentSize = std::numeric_limits<float>::quiet_NaN();
    float _scrollSize = 0;
    bool _snapping = false;
    int _currentJumpedIndex = 0;
    engine::Handle<engine::HorizontalOrVerticalLayoutGroup> _layoutGroup;
    float _scrollPosition = 0;
    // Far end of each item, spacing included, in ascending order as the page search requires.
    std::vector<float> _cellOffsetList;
    engine::TweenPtr _tweener;
};

/*
 * Turns a scroll rect into pages, one for each entry of `Items`. `Init` measures the content and
 * records where each item ends; page lookup and jumps both work from those offsets, so it must run
 * again after `Items` or their sizes change. Scrolling updates the position and looks up the page
 * under the watch point, and the script hears of it only when the page changes. Releasing a drag
 * can start a tween, which moves the rect through `SetScrollPosition`.
 */
#include "ui/widgets/lists/UIScrollPanel.h"

#include <cmath>

#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

using namespace engine;

bool UIScrollPanel::IsVertical() const {
    switch (Axis) {
        case RectTransform::Axis::Horizontal:
            return false;
        case RectTransform::Axis::Vertical:
            return true;
    }
    // `Axis` is open to saved data and scripts, so a value outside the enum can arrive here; it
    // throws instead of picking a direction.
    throw std::out_of_range("UIScrollPanel.Axis is neither horizontal nor vertical");
}

// Stores the distance the content can travel, not its length: content of 1000 in a view of 300
// gives 700. A positive result is kept until `ResetContentSize`. NaN, zero or less is measured
// again on each call, so content that had no size yet gets another chance.
void UIScrollPanel::MeasureContent() {
    if (!std::isnan(_contentSize) && _contentSize > 0) {
        return;
    }
    if (!ScrollRect || !ScrollRect->content) {
        return;
    }
    _contentRectTransform = ScrollRect->content;
    const Rect& content = _contentRectTransform->GetRect();
    const Rect& view = ScrollRect->GetComponent<RectTransform>()->GetRect();
    const bool vertical = IsVertical();
    _contentSize = vertical ? content.height - view.height : content.width - view.width;
    _scrollSize = vertical ? view.height : view.width;
}

void UIScrollPanel::Start() {
    Init();
}

void UIScrollPanel::Init() {
    _curPage = 1;
    // Must come before the layout group lookup, because it is what sets `_contentRectTransform`.
    MeasureContent();
    _layoutGroup =
        _contentRectTransform ? _contentRectTransform->GetComponent<HorizontalOrVerticalLayoutGroup>() : nullptr;
    const float spacing = _layoutGroup ? _layoutGroup->Spacing() : 0;
    const bool vertical = IsVertical();
    // Each entry is the far end of its item. Three items of 300 with a spacing of 20 give 300, 620
    // and 940. An empty handle counts as length 0 but keeps its entry, so indices still match
    // `Items`.
    _cellOffsetList.clear();
    float sum = 0;
    for (size_t index = 0; index < Items.size(); ++index) {
        const float length =
            Items[index] ? (vertical ? Items[index]->GetRect().height : Items[index]->GetRect().width) : 0;
        sum += length + (index == 0 ? 0 : spacing);
        _cellOffsetList.push_back(sum);
    }
}

void UIScrollPanel::SetScrollPosition(float position) {
    _scrollPosition = position;
    MeasureContent();
    if (!ScrollRect) {
        return;
    }
    // Content that fits the view has no distance to divide by and stays at 0. The vertical
    // position is flipped because a scroll rect counts 1 as the top, while this position grows
    // downwards.
    const float fraction = _contentSize > 0 ? position / _contentSize : 0;
    if (IsVertical()) {
        ScrollRect->SetVerticalNormalizedPosition(1 - fraction);
    } else {
        ScrollRect->SetHorizontalNormalizedPosition(fraction);
    }
}

void UIScrollPanel::OnScrollValueChanged(Vector2 /*value*/) {
    if (!ScrollRect || !ScrollRect->content) {
        return;
    }
    const Vector2 anchored = ScrollRect->content->AnchoredPosition();
    // Content scrolled forwards moves left, to a negative x, so the sign is turned to make the
    // position grow in both directions.
    _scrollPosition = IsVertical() ? anchored.y : -anchored.x;
    SetCurPage(PageIndexAt(_scrollPosition + _scrollSize * Mathf::Clamp01(SnapWatchOffset)) + 1);
}

// Binary search for the first item whose end is at or past the position. With ends 300, 620 and
// 940, position 300 gives 0, 301 gives 1 and 2000 gives the last, 2. Without items the result is
// 0.
int UIScrollPanel::PageIndexAt(float position) const {
    int low = 0;
    int high = static_cast<int>(std::min(Items.size(), _cellOffsetList.size())) - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (position <= _cellOffsetList[static_cast<size_t>(middle)]) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return std::max(low, 0);
}

// Only records and reports the page; it does not scroll. The equality test keeps the script from
// being called for every scroll event within one page.
void UIScrollPanel::SetCurPage(int page) {
    if (page == _curPage) {
        return;
    }
    _curPage = page;
    if (m_PageChangeFunc && m_LuaTable) {
        m_PageChangeFunc.Call(m_LuaTable, page);
    }
}

void UIScrollPanel::OnDrag(PointerEventData& /*event*/) {
    if (_snapping) {
        StopTweener();
    }
}

void UIScrollPanel::OnEndDrag(PointerEventData& event) {
    if (!Snap || _snapping) {
        return;
    }
    const float delta = IsVertical() ? event.delta.y : event.delta.x;
    if (EasySnap && delta != 0) {
        // Steps one page from the last jump target, not from the page under the watch point. A
        // step past either end is dropped. A release without movement goes on to `SnapTo` instead.
        const int target = _currentJumpedIndex + (delta > 0 ? 1 : -1);
        if (target >= 0 && target <= static_cast<int>(Items.size()) - 1) {
            JumpToIndex(target, Duraton);
        }
        return;
    }
    SnapTo();
}

void UIScrollPanel::SnapTo() {
    // Set before the jump, since `JumpToIndex` clears it at once when the panel already stands on
    // the target.
    _snapping = true;
    JumpToIndex(PageIndexAt(_scrollPosition + _scrollSize * Mathf::Clamp01(SnapWatchOffset)), Duraton);
}

void UIScrollPanel::StopTweener() {
    if (_tweener) {
        _tweener->Kill();
    }
    _snapping = false;
}

// A page starts where the item before it ends: with ends 300, 620 and 940, index 2 gives 620. Zero
// or less gives 0, and an index beyond the number of offsets throws.
float UIScrollPanel::GetScrollPositionByIndex(int index) const {
    if (index <= 0) {
        return 0;
    }
    if (index - 1 >= static_cast<int>(_cellOffsetList.size())) {
        throw std::out_of_range("UIScrollPanel has no page " + std::to_string(index));
    }
    return _cellOffsetList[static_cast<size_t>(index - 1)];
}

void UIScrollPanel::JumpToIndex(int index, float duration) {
    const float end = GetScrollPositionByIndex(index);
    if (Mathf::Approximately(_scrollPosition, end)) {
        // No tween starts here, so no completion would clear the flag.
        _snapping = false;
        return;
    }
    if (_tweener) {
        _tweener->Kill();
    }
    _tweener = Tweens::To<float>(Bind(this, &UIScrollPanel::GetScrollPosition),
                                 Bind(this, &UIScrollPanel::SetScrollPosition), end, duration, this);
    _tweener->SetEase(Ease::OutCubic)->SetAutoKill(true)->OnComplete(Bind(this, [this, index] {
        _snapping = false;
        // The lookup counts an exact end as the earlier item. Landing on 620 for index 2 with a
        // watch offset of 0 finds index 1, and this line then sets page 3.
        SetCurPage(index + 1);
    }));
    _currentJumpedIndex = index;
}

void UIScrollPanel::OnEnable() {
    if (ScrollRect) {
        ScrollRect->onValueChanged += Bind(this, &UIScrollPanel::OnScrollValueChanged);
    }
}

void UIScrollPanel::OnDisable() {
    if (ScrollRect) {
        ScrollRect->onValueChanged -= Bind(this, &UIScrollPanel::OnScrollValueChanged);
    }
}

void UIScrollPanel::Describe(ClassBuilder<UIScrollPanel>& type) {
    using Self = UIScrollPanel;
    constexpr MemberFlags kOpen = Saved | Scripted;
    // These strings are the names that saved data and scripts use, so they must stay as spelled
    // even if a C++ member is renamed.
    type.Field("m_LuaTable", &Self::m_LuaTable, Scripted)
        .Field("m_PageChangeFunc", &Self::m_PageChangeFunc, Scripted)
        .Field("Items", &Self::Items, kOpen)
        .Field("ScrollRect", &Self::ScrollRect, kOpen)
        .Field("Axis", &Self::Axis, kOpen)
        .Field("Snap", &Self::Snap, kOpen)
        .Field("SnapWatchOffset", &Self::SnapWatchOffset, kOpen)
        .Field("Duraton", &Self::Duraton, kOpen)
        .Field("EasySnap", &Self::EasySnap, kOpen)
        .Property("ScrollPosition", &Self::GetScrollPosition, &Self::SetScrollPosition, Scripted)
        .Property("CurPage", &Self::GetCurPage, &Self::SetCurPage, Scripted)
        .Method("Init", &Self::Init, Scripted)
        .Method("ResetContentSize", &Self::ResetContentSize, Scripted)
        .Method("SnapTo", &Self::SnapTo, Scripted)
        .Method("JumpToIndex", &Self::JumpToIndex, Scripted)
        .Method("GetScrollPositionByIndex", &Self::GetScrollPositionByIndex, Scripted);
}

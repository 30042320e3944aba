/*
 * Keeps a vertical scroll rect settled on one of its cells and tells the script which one,
 * counting from 1. `Init` derives the number of cells and the scroll limits from the content
 * height. A released drag only notes the nearest target in `waitNext`; `LateUpdate` picks it up
 * later and starts the tween. `_anim` and `beginD` keep the limit check quiet while a tween or a
 * drag moves the content.
 */
#include "ui/widgets/lists/UIScrollPos.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void UIScrollPos::Awake() {
    _scrollRect = GetComponent<ScrollRect>();
    // Taken once, so content assigned to the scroll rect later is not picked up.
    _scrollRectContent = _scrollRect ? _scrollRect->content : nullptr;
}

void UIScrollPos::Start() {
    Init();
}

void UIScrollPos::OnEnable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged += Bind(this, &UIScrollPos::OnScrollValueChanged);
    }
    // Measures again shortly after each enabling. On the first one `Start` may already have done
    // so, and `_start` then turns this call into nothing; `OnDisable` clears the flag for the
    // next.
    Invoke("Init", 0.1f);
}

void UIScrollPos::OnDisable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged -= Bind(this, &UIScrollPos::OnScrollValueChanged);
    }
    _start = false;
}

void UIScrollPos::Init() {
    if (_start || !_scrollRectContent) {
        return;
    }
    _start = true;
    ContentHeight = _scrollRectContent->GetRect().height;
    const Handle<VerticalLayoutGroup> group = _scrollRectContent->GetComponent<VerticalLayoutGroup>();
    CellSpace = group ? group->Spacing() : 0;
    const float step = CellHeight + CellSpace;
    // Counted at once rather than step by step: a step of nothing, or of almost nothing, would never use the content
    // up.
    CellNum = step > 0 && ContentHeight > 0 ? Mathf::CeilToInt(ContentHeight / step) : 0;
    startPos = CellHeight * 0.5f;
    endPos =
        CellHeight * static_cast<float>(CellNum - 1) + CellHeight * 0.5f + CellSpace * static_cast<float>(CellNum - 1);
}

// Indices above `CellNum` are cut to it, and those below 1 count as 1. With cells of 100, index 3
// gives a y of 250. `force` tweens there; otherwise the content is placed at once. The script is
// told in both cases.
void UIScrollPos::SetPosByIndex(int index, bool force) {
    _anim = false;
    _animIndex = 0;
    int selected = std::min(CellNum, index);
    const float y = CellHeight * 0.5f + CellHeight * static_cast<float>(selected < 2 ? 0 : selected - 1);
    selected = std::max(selected, 1);
    if (force) {
        StartRoutine(Settle(y, selected));
        return;
    }
    _selectIndex = selected;
    if (_scrollRectContent) {
        _scrollRectContent->SetLocalPosition({0, y, 0});
    }
    onSelectFunc.Call(selected, luaTable);
}

void UIScrollPos::KillTweens() {
    for (const TweenPtr& tween : m_tweens) {
        tween->Kill();
    }
    m_tweens.clear();
}

Routine UIScrollPos::Settle(float y, int index) {
    KillTweens();
    onSelectFunc.Call(index, luaTable);
    if (!_scrollRectContent) {
        co_return;
    }
    const TweenPtr tween = Tweens::LocalMove(*_scrollRectContent, {0, y + 1, 0}, kSettleSeconds);
    m_tweens.push_back(tween);
    // While this is set, the scroll events caused by the tween do not trigger the limit check.
    _anim = true;
    while (tween->IsActive() && !tween->IsComplete()) {
        co_await NextFrame();
    }
    _anim = false;
    _animIndex = 0;
    _selectIndex = index;
}

void UIScrollPos::OnScrollValueChanged(Vector2 value) {
    if (_anim || beginD || !_scrollRectContent) {
        return;
    }
    lastvalue = value.y;
    iValue = value.y;
    const float y = _scrollRectContent->LocalPosition().y;
    // Placing at cell 1 lands exactly on `startPos`, which is not below it, so that move does not
    // trigger the same correction again.
    if (y < startPos) {
        SetPosByIndex(1, false);
    } else if (y > endPos) {
        SetPosByIndex(CellNum, false);
    }
}

void UIScrollPos::OnBeginDrag(PointerEventData& /*event*/) {
    beginD = true;
}

void UIScrollPos::OnEndDrag(PointerEventData& /*event*/) {
    beginD = false;
    if (!_scrollRectContent) {
        return;
    }
    // A cell under one unit would divide by zero.
    const int cell = std::max(static_cast<int>(CellHeight), 1);
    // Both values are whole numbers, so the division drops the rest: y 250 with cells of 100 gives
    // 2, plus 1 is cell 3.
    int index = static_cast<int>(_scrollRectContent->LocalPosition().y) / cell + 1;
    index = index < 1 ? 1 : std::min(CellNum, index);
    _animIndex = index;
    waitNext = index;
}

void UIScrollPos::LateUpdate() {
    // Pending targets are looked at only once the frame count has run out. If several drags end
    // before that, the last target replaces the earlier ones.
    if (waitFrame <= kFramesBetweenSettles) {
        ++waitFrame;
        return;
    }
    waitFrame = 0;
    if (waitNext > 0) {
        SetPosByIndex(waitNext, true);
        waitNext = 0;
    }
}

void UIScrollPos::Describe(ClassBuilder<UIScrollPos>& type) {
    using Self = UIScrollPos;
    // `Init` is registered by name because `OnEnable` schedules it through `Invoke` with that
    // string.
    type.Field("luaTable", &Self::luaTable, Scripted)
        .Field("onSelectFunc", &Self::onSelectFunc, Scripted)
        .Field("CellHeight", &Self::CellHeight, Saved)
        .Field("isUp", &Self::isUp, Saved)
        .Method("Init", &Self::Init, ByName)
        .Method("SetPosByIndex", &Self::SetPosByIndex, Scripted)
        .Method("OnBeginDrag", &Self::OnBeginDrag, Scripted)
        .Method("OnEndDrag", &Self::OnEndDrag, Scripted);
}

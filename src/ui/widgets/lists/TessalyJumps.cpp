/*
 * Moves the scroller to a given cell, either in one step or over time, and snaps it to the cell
 * found under a watch point. JumpToDataIndex turns an index and two fractional offsets into a
 * clamped scroll position, then starts the TweenPosition coroutine, which asks Ease for the
 * position on each frame. Snap uses the same route with SnapJumpComplete as its callback, and
 * holds inertia off until EndSnapJump puts the saved value back. On a looping list the same data
 * index exists in three copies, so a jump first has to choose one of them.
 */
#include "ui/widgets/lists/Tessaly.h"

#include <cmath>
#include <numbers>

#include "core/Debugger.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"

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

// The two halves mirror each other and meet in the middle. At t = 0.5, half is 0 and the sine's
// argument is -0.075 * 2 * pi / 0.3 = -pi / 2, so wave is -1 and the result is 0.5 * 1 * -1 + 1 =
// 0.5. The ends return exactly 0 and 1, because the damped wave alone would only come close to
// them.
float InOutElastic(float t) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    const float phase = kElasticPeriod / 4;
    const float half = 2 * t - 1;
    const float wave = std::sin((half - phase) * 2 * std::numbers::pi_v<float> / kElasticPeriod);
    return half < 0 ? -0.5f * std::exp2(10 * half) * wave : 0.5f * std::exp2(-10 * half) * wave + 1;
}

std::string TextForm(const Object& object) {
    return object.Name() + " (" + object.GetClass().FullName() + ")";
}

}  // namespace

// Maps t, normally 0 to 1, to a value between start and end, though some curves overshoot. Curves
// that differ from the tweening library are computed here and the rest go through kLibraryCurves.
// A type that neither knows gives end, so the scroller still arrives.
float Ease(TweenType type, float start, float end, float t) {
    const float change = end - start;
    switch (type) {
        case TweenType::immediate:
            return end;
        case TweenType::linear:
            return start + change * t;
        case TweenType::spring: {
            // Without the clamp, a t above 1 would give std::pow a negative base with a fractional
            // exponent, which is NaN. At t = 1 the wave is multiplied by 0 and the result is
            // exactly end.
            t = Mathf::Clamp01(t);
            const float wave = std::sin(t * std::numbers::pi_v<float> * (0.2f + 2.5f * t * t * t));
            return start + change * (wave * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
        }
        case TweenType::easeInOutElastic:
            return start + change * InOutElastic(t);
        default:
            break;
    }
    // The table is indexed by distance from easeInQuad, so its order has to follow the enum's:
    // easeInQuad gives 0, the next enumerator 1, and so on. Inserting an enumerator in that range
    // shifts every curve after it.
    const int curve = static_cast<int>(type) - static_cast<int>(TweenType::easeInQuad);
    if (curve < 0 || curve >= static_cast<int>(std::size(kLibraryCurves))) {
        return end;
    }
    return start + change * engine::Evaluate(kLibraryCurves[curve], t);
}

// scrollerOffset is a fraction of the viewport and cellOffset a fraction of the cell. For a cell
// of size 100 that starts at 500 in a viewport of 400, 0.5 for both gives 500 + 50 - 200 = 350,
// which centres the cell. The callback runs at once if the list is already there, and not at all
// if the jump cannot start.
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
            // An inner cell counts the spacing on both sides, the first and last only on one. With
            // size 100 and spacing 10 that is 120 against 110.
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
        // A looping list lays its data out three times, so with 10 cells data index 3 is found at
        // cell views 3, 13 and 23.
        const float first = GetScrollPositionForCellViewIndex(dataIndex, CellViewPositionEnum::Before) + offset;
        const float middle =
            GetScrollPositionForCellViewIndex(dataIndex + count, CellViewPositionEnum::Before) + offset;
        const float last =
            GetScrollPositionForCellViewIndex(dataIndex + 2 * count, CellViewPositionEnum::Before) + offset;
        switch (loopJumpDirection) {
            case LoopJumpDirectionEnum::Closest: {
                target = middle;
                float best = std::abs(_scrollPosition - middle);
                // The comparisons settle ties: the middle copy wins over the first at equal
                // distance, and the last copy wins over both.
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
        // The spacing comes off after the first clamp, so a target past the end stops one spacing
        // short of it: with LastStart 1000 and spacing 10, 1200 becomes 1000 and then 990. The
        // second clamp keeps a target near 0 from going negative.
        target = Mathf::Clamp(target - _spacing, 0.0f, LastStart());
    }
    if (target == _scrollPosition) {
        jumpComplete();
        return;
    }
    // The tween is a coroutine and needs an active object. Returning here leaves jumpComplete
    // uncalled, which is why Snap checks for this case itself.
    if (!GetGameObject()->ActiveSelf() || !GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    StartRoutine(TweenPosition(tweenType, tweenTime, ScrollPosition(), target, std::move(jumpComplete)));
}

// Sets the position once for an immediate type or zero time, which also avoids dividing by zero.
// In both cases jumpComplete runs before IsTweening is cleared and before listeners hear that
// tweening is over.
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
                // Past a jump trigger the position carries on in another copy of the data with the
                // overshoot kept: with the trigger at 900 and the first position at 300, 920
                // becomes 320. Position is computed afresh from start and end on each frame, so
                // the wrap has to be applied each time.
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
        // The loop stops before it evaluates the curve at full time, so this line is what lands
        // exactly on the target.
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
    // The flag and the saved inertia must be set before the jump, since JumpToDataIndex may call
    // SnapJumpComplete before it returns.
    _snapJumping = true;
    SetLinearVelocity(0);
    _snapInertia = _scrollRect->inertia;
    _scrollRect->inertia = false;
    const float watch = _scrollPosition + ScrollRectSize() * Mathf::Clamp01(snapWatchOffset);
    _snapCellViewIndex = GetCellViewIndexAtPosition(watch);
    // On a looping list the cell view index runs over all copies: with 10 cells, view 23 is data
    // index 3.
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

// The snap state is ended first, so a scrollerSnapped listener sees inertia restored. If no active
// cell has the data index, listeners get a null cell.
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

}  // namespace Corvex::Tessaly

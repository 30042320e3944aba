/*
 * Animates a change of number digit by digit. `SetNumChildRoll` splits both numbers, shows the
 * first one and stores the settings; `Play` then starts at the rightmost digit. The digits roll
 * one after another, as the completion of each tween starts the next one to the left, and past
 * `m_endIndex` the end callback runs. Since that callback may set up a new roll, code that
 * continues after it compares `m_rolls` first.
 */
#include "ui/widgets/ScrollNumberMgr.h"

#include <algorithm>

#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "ui/widgets/ScrollNumber.h"

using namespace engine;

namespace {

constexpr float kFullTurn = 10;

/// Most significant first. A negative number has negative digits.
std::vector<int> GetSplitNum(int number) {
    // 407 gives {4, 0, 7} and -12 gives {-1, -2}. The loop tests at its end so that 0 still yields
    // one digit.
    std::vector<int> digits;
    do {
        digits.insert(digits.begin(), number % 10);
        number /= 10;
    } while (number != 0);
    return digits;
}

void PadLeft(std::vector<int>& digits, size_t length) {
    // The maximum keeps the unsigned difference from wrapping when the list is already longer.
    digits.insert(digits.begin(), std::max(length, digits.size()) - digits.size(), 0);
}

}  // namespace

void ScrollNumberMgr::SetNumChildRoll(int curNum, int endNum, float showTime, bool autoHide,
                                      const LuaFunction& luaFunction) {
    StopAni();
    GetGameObject()->SetActive(true);
    m_start = GetSplitNum(curNum);
    m_end = GetSplitNum(endNum);
    // One of the two calls does the padding, and both lists end up equally long: 95 and 103 become
    // {0, 9, 5} and {1, 0, 3}.
    PadLeft(m_start, m_end.size());
    PadLeft(m_end, m_start.size());
    LayOutDigits();

    m_endCallback = luaFunction;
    m_showTime = showTime;
    m_autoHide = autoHide;
    // From 127 to 135 this is 1, so two digits roll. For equal numbers it is the digit count, and
    // `Play` goes straight to the callback.
    m_endIndex = static_cast<int>(std::ranges::mismatch(m_start, m_end).in1 - m_start.begin());
}

void ScrollNumberMgr::Play() {
    StopAni();
    AnimateNum(static_cast<int>(m_start.size()) - 1);
}

void ScrollNumberMgr::LayOutDigits() {
    if (m_nums.empty()) {
        m_nums.push_back(m_number);
    }
    while (m_nums.size() < m_start.size()) {
        m_nums.push_back(Instantiate(m_number, m_number->GetTransform()->Parent()));
    }
    // Surplus digits from a longer number are hidden and kept for reuse.
    for (size_t index = 0; index < m_nums.size(); ++index) {
        const bool isUsed = index < m_start.size();
        if (isUsed) {
            m_nums[index]->SetValue(static_cast<float>(m_start[index]));
        }
        m_nums[index]->GetGameObject()->SetActive(isUsed);
    }
}

void ScrollNumberMgr::AnimateNum(int index) {
    if (index < m_endIndex) {
        const unsigned roll = m_rolls;
        m_endCallback.Call(Handle(GetGameObject()));
        // A roll that the script has just set up stays in view.
        if (m_autoHide && roll == m_rolls) {
            GetGameObject()->SetActive(false);
        }
        return;
    }
    const Handle<ScrollNumber> digit = m_nums.at(index);
    const auto start = static_cast<float>(m_start[index]);
    const auto onComplete = [this, index, digit, end = m_end[index]] {
        const unsigned roll = m_rolls;
        AnimateNum(index - 1);
        // The end callback may have set up another roll, which may use this digit.
        if (roll == m_rolls) {
            SettleDigit(digit, end);
        }
    };
    // The turn ends on the digit it began with, since `ScrollNumber` keeps the remainder by 10: 7
    // runs to 17 and shows 7 again. `SettleDigit` then sets the final digit.
    m_tweeners.push_back(Tweens::Between(start, start + kFullTurn, m_showTime, Bind(digit, &ScrollNumber::SetValue))
                             ->SetEase(Ease::Linear)
                             ->OnComplete(Bind(this, onComplete)));
}

void ScrollNumberMgr::SettleDigit(Handle<ScrollNumber> digit, int value) const {
    digit->SetValue(static_cast<float>(value));
    if (m_autoHide) {
        digit->GetGameObject()->SetActive(false);
    }
}

void ScrollNumberMgr::StopAni() {
    // Tells a caller further up the stack that its roll is no longer the current one.
    ++m_rolls;
    for (const TweenPtr& tween : std::exchange(m_tweeners, {})) {
        tween->Kill();
    }
}

void ScrollNumberMgr::Describe(ClassBuilder<ScrollNumberMgr>& type) {
    type.Field("m_number", &ScrollNumberMgr::m_number, Saved)
        .Method("SetNumChildRoll", &ScrollNumberMgr::SetNumChildRoll, Scripted)
        .Defaults({nullptr})
        .Method("Play", &ScrollNumberMgr::Play, Scripted);
}

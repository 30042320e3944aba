#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/tween/Tween.h"

class ScrollNumber;

/// Rolls a row of digits from one number to another: a full turn each, from the right up to the first that differs.
class ScrollNumberMgr : public engine::Behaviour {
    BRASK_CLASS(ScrollNumberMgr, engine::Behaviour)

public:
    /// Shows `curNum`. `showTime` is for one digit. At the end of `Play` the function is given this object.
    void SetNumChildRoll(int curNum, int endNum, float showTime, bool autoHide, const engine::LuaFunction& luaFunction);
    void Play();

    engine::Handle<ScrollNumber> m_number;  ///< The first digit. Further ones are copies of it.

private:
    void LayOutDigits();
    void AnimateNum(int index);
    void SettleDigit(engine::Handle<ScrollNumber> digit, int value) const;
    void StopAni();

    std::vector<int> m_start;  ///< Most significant first, like the next two.
    std::vector<int> m_end;
    std::vector<engine::Handle<ScrollNumber>> m_nums;
    std::vector<engine::TweenPtr> m_tweeners;
    engine::LuaFunction m_endCallback;
    bool m_autoHide = false;
    float m_showTime = 0;
    int m_endIndex = 0;  ///< The leftmost digit that rolls.
    unsigned m_rolls =
        0;  ///< Counts the rolls set up or started, so that the end of one sees whether its callback began another.
};

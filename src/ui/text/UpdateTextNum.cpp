/*
 * Counts a displayed number up or down to a target, one step per `Update`. `ShowNum` fixes the
 * step from distance and duration; `Update` then waits out the delay, steps, shows the number and,
 * on the target, stops and calls the Lua function. `SetNum` jumps straight to a number and drops a
 * running count without that call. Both do nothing until `Awake` has found the text.
 */
#include "ui/text/UpdateTextNum.h"

#include <algorithm>
#include <limits>

#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "ui/input/LuaListener.h"

using namespace engine;

namespace {

// Steps are counted in updates, not measured in time, so the duration holds at 50 updates a
// second.
constexpr float kFrameSeconds = 0.02f;

}  // namespace

void UpdateTextNum::SetNum(int64_t num) {
    if (_text) {
        _curNum = num;
        _bUpdate = false;
        Show();
    }
}

void UpdateTextNum::ShowNum(int64_t num, float delayTime, const LuaFunction& luaFunction, const LuaTable& luaTable) {
    if (!_text) {
        return;
    }
    _delayTime = delayTime;
    _targetNum = num;
    // The negated comparison also catches NaN, along with zero and negative durations.
    if (!(m_totalTime > std::numeric_limits<float>::denorm_min())) {
        m_totalTime = 1;
    }
    if (isZoreStart) {
        _curNum = 0;
    }
    // Less than a frame's time is one jump.
    const uint64_t frames = std::max(1, Mathf::ToInt(m_totalTime / kFrameSeconds));
    // From 0 to 1030 in 1 second makes 50 frames and a step of 20. The division drops the
    // remainder, so it takes 51 full steps and a last one of 10. A distance below 50 would give 0,
    // hence the minimum of 1.
    _addNum = std::max<uint64_t>(1, DistanceLeft() / frames);
    _luaEndCallBack = luaFunction;
    _luaTable = luaTable;
    _bUpdate = true;
    Show();
}

void UpdateTextNum::Awake() {
    _text = GetComponent<TextGraphic>();
    Show();
}

void UpdateTextNum::Update() {
    if (!_bUpdate) {
        return;
    }
    if (_delayTime > 0) {
        _delayTime -= Time::UnscaledDeltaTime();
        // The update that uses up the delay does not step yet.
        return;
    }
    Step();
    Show();
    if (_curNum == _targetNum) {
        // Cleared before the call, so that the Lua function can start a new count.
        _bUpdate = false;
        CallLuaListener(_luaEndCallBack, _luaTable);
    }
}

uint64_t UpdateTextNum::DistanceLeft() const {
    const auto [low, high] = std::minmax(_curNum, _targetNum);
    // Unsigned, because the distance between two `int64_t` values can exceed the signed range.
    return static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
}

void UpdateTextNum::Step() {
    // The limit keeps the last step from passing the target, which `Update` tests for equality.
    const uint64_t step = std::min(_addNum, DistanceLeft());
    const auto current = static_cast<uint64_t>(_curNum);
    const bool isAdd = _targetNum >= _curNum;
    _curNum = static_cast<int64_t>(isAdd ? current + step : current - step);
}

void UpdateTextNum::Show() {
    if (_text) {
        _text->SetText(Format(strFormat, _curNum));
    }
}

void UpdateTextNum::Describe(ClassBuilder<UpdateTextNum>& type) {
    type.Field("m_totalTime", &UpdateTextNum::m_totalTime, Saved | Scripted)
        .Field("strFormat", &UpdateTextNum::strFormat, Saved | Scripted)
        .Field("isZoreStart", &UpdateTextNum::isZoreStart, Saved)
        .Method("SetNum", &UpdateTextNum::SetNum, Scripted)
        .Method("ShowNum", &UpdateTextNum::ShowNum, Scripted)
        .Defaults({0.0f, nullptr, nullptr});
}

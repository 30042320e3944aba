/*
 * Compares the distance between two touches with the one recorded before and turns the difference
 * into a signed step. The wheel goes through the same Step, which calls the script function first
 * and then the event's listeners. A recorded distance of 0 means that there is nothing to compare
 * with yet.
 */
#include "camera/views/TouchZoom.h"

#include "engine/device/Input.h"

using namespace engine;

namespace BraskEngine {

void TouchZoom::Update() {
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.size() != 2) {
        // The next pinch then only records its first distance, instead of jumping by the
        // difference from the last one.
        _preDistance = 0;
        return;
    }
    const Touch& last = touches[1];
    const Touch& other = touches[0];
    if (last.phase != TouchPhase::Moved && other.phase != TouchPhase::Moved) {
        return;
    }
    const float spread = Vector2::Distance(last.position, other.position);
    if (_preDistance != 0) {
        // With a sensitivity of 5 and 200 recorded, 204 gives no step and 206 gives one.
        if (spread > _preDistance + m_sensitivity) {
            Step(-m_stepDistance);
        } else if (spread < _preDistance - m_sensitivity) {
            Step(m_stepDistance);
        }
    }
    // Also stored when no step was made, so small changes do not add up.
    _preDistance = spread;
}

void TouchZoom::MouseScrollWheel() {
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel < 0) {
        Step(m_stepDistance);
    } else if (wheel > 0) {
        Step(-m_stepDistance);
    }
}

void TouchZoom::Step(float step) {
    if (_onLuaChangeFunc) {
        _onLuaChangeFunc.Call(step, _luaTable);
    }
    OnChenges(step);
}

void TouchZoom::OnDestroy() {
    _onLuaChangeFunc = nullptr;
    _luaTable = nullptr;
}

void TouchZoom::Describe(ClassBuilder<TouchZoom>& type) {
    using Self = TouchZoom;
    type.Field("m_sensitivity", &Self::m_sensitivity, Saved | Scripted)
        .Field("m_stepDistance", &Self::m_stepDistance, Saved | Scripted)
        .Field("m_OnLuaClickFunc", &Self::_onLuaChangeFunc, Scripted)
        .Field("m_LuaTable", &Self::_luaTable, Scripted);
}

}  // namespace BraskEngine

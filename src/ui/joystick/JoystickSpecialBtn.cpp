/*
 * Forwards each touch on the button to the stick's view, so that a drag can start on the button
 * and still steer. On release it first decides whether the touch was a tap, calls the script if
 * so, and only then tells the view. Without a view nothing happens at all.
 */
#include "ui/joystick/JoystickSpecialBtn.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "ui/joystick/JoystickView.h"

using namespace engine;

void JoystickSpecialBtn::OnBeginDrag(PointerEventData& event) {
    if (m_view) {
        m_view->OnBeginDrag(event);
    }
}

void JoystickSpecialBtn::OnDrag(PointerEventData& event) {
    if (m_view) {
        m_view->OnDrag(event);
    }
}

void JoystickSpecialBtn::OnEndDrag(PointerEventData& event) {
    if (m_view) {
        m_view->OnEndDrag(event);
    }
}

void JoystickSpecialBtn::OnPointerDown(PointerEventData& event) {
    if (m_view) {
        m_view->OnPointerDown(event);
    }
}

void JoystickSpecialBtn::OnPointerUp(PointerEventData& event) {
    const float now = Time::RealtimeSinceStartup();
    // IsDrag has to be read before the release is forwarded, because the view clears it there.
    // With `m_cd` at 0.5, a tap at 10.0 blocks taps until 10.5, and one at exactly 10.5 counts.
    if (m_view && !m_view->IsDrag && now >= m_time) {
        // The wait starts even when no script is set.
        m_time = now + m_cd;
        if (m_luaCallBack && m_luaTable) {
            CallTap();
        }
    }
    if (m_view) {
        m_view->OnPointerUp(event);
    }
}

void JoystickSpecialBtn::CallTap() const {
    // A failing script must not keep the release from the stick, which would stay held.
    try {
        m_luaCallBack.Call(m_luaTable);
    } catch (const std::exception& error) {
        Log::Error(Concat("The special button's tap function failed: ", error.what()));
    }
}

void JoystickSpecialBtn::SetLuaCallBack(LuaFunction luaFunction, LuaTable luaTable) {
    m_luaCallBack = std::move(luaFunction);
    m_luaTable = std::move(luaTable);
}

void JoystickSpecialBtn::Describe(ClassBuilder<JoystickSpecialBtn>& type) {
    type.Field("m_view", &JoystickSpecialBtn::m_view, Saved)
        .Field("m_cd", &JoystickSpecialBtn::m_cd, Saved | Scripted)
        .Method("SetLuaCallBack", &JoystickSpecialBtn::SetLuaCallBack, Scripted);
}

/*
 * Turns touches on a map into script calls. Pans and taps come from pointer events, while a pinch
 * is polled from the touch list after each frame's updates, since it needs both fingers at once. A
 * drag flag joins the pointer handlers: a drag step sets it, the end of the drag clears it, and a
 * release in between does not count as a tap.
 */
#include "ui/input/LocalMapHandle.h"

#include "engine/device/Input.h"
#include "ui/input/EventPassing.h"
#include "ui/input/LuaListener.h"

using namespace engine;

void LocalMapHandle::OnBeginDrag(PointerEventData& /*event*/) {
    if (Input::TouchCount() <= 1) {
        CallLuaListener(m_OnBeginDragFunc, m_LuaTable);
    }
}

void LocalMapHandle::OnDrag(PointerEventData& event) {
    if (Input::TouchCount() <= 1) {
        m_bDragging = true;
        CallLuaListener(m_OnDragFunc, m_LuaTable, event.delta);
    }
}

void LocalMapHandle::OnEndDrag(PointerEventData& /*event*/) {
    // The end is reported whatever the number of touches, so a pan that a second finger interrupts
    // still ends for the script.
    m_bDragging = false;
    CallLuaListener(m_OnEndDragFunc, m_LuaTable);
}

void LocalMapHandle::OnPointerUp(PointerEventData& event) {
    // The flag holds back a pan's release only if that release arrives before OnEndDrag, which
    // clears it.
    if (event.IsPrimary() && !m_bDragging) {
        CallLuaListener(m_OnClickFunc, m_LuaTable, event.pressPosition);
        EventPassing::PassBehind(*this, &IPointerUpHandler::OnPointerUp, event);
    }
}

void LocalMapHandle::LateUpdate() {
    if (m_bCloseScale) {
        return;
    }
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.size() != 2) {
        // Zero makes the next two-finger step store its distance without reporting a jump from an
        // earlier pinch.
        m_PreDistance = 0;
    } else if (touches[0].phase == TouchPhase::Moved || touches[1].phase == TouchPhase::Moved) {
        Pinch(touches[0].position, touches[1].position);
    }
}

void LocalMapHandle::Pinch(Vector2 first, Vector2 second) {
    const float distance = Vector2::Distance(first, second);
    // Fingers 200 apart store 200 and report nothing; at 230 on the next step the script gets 30.
    const float before = std::exchange(m_PreDistance, distance);
    if (before != 0 && distance != before) {
        m_PressPos = (first + second) / 2;
        CallLuaListener(m_OnScaleFunc, m_LuaTable, distance - before, m_PressPos);
    }
}

void LocalMapHandle::Describe(ClassBuilder<LocalMapHandle>& type) {
    using Self = LocalMapHandle;
    type.Field("m_LuaTable", &Self::m_LuaTable, Scripted)
        .Field("m_OnClickFunc", &Self::m_OnClickFunc, Scripted)
        .Field("m_OnBeginDragFunc", &Self::m_OnBeginDragFunc, Scripted)
        .Field("m_OnEndDragFunc", &Self::m_OnEndDragFunc, Scripted)
        .Field("m_OnDragFunc", &Self::m_OnDragFunc, Scripted)
        .Field("m_OnScaleFunc", &Self::m_OnScaleFunc, Scripted)
        .Field("m_bCloseScale", &Self::m_bCloseScale, Saved | Scripted);
}

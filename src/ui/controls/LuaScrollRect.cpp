/*
 * Reports the start, the movement and the end of a drag to script functions, each time after
 * ScrollRect has handled the event, so the script runs when the view has already dealt with it.
 */
#include "ui/controls/LuaScrollRect.h"

#include "ui/input/LuaListener.h"

namespace BraskEngine {

using namespace engine;

void LuaScrollRect::OnBeginDrag(PointerEventData& event) {
    ScrollRect::OnBeginDrag(event);
    CallLuaListener(m_OnBeginDragFunc, m_LuaTable, event.delta);
}

void LuaScrollRect::OnDrag(PointerEventData& event) {
    ScrollRect::OnDrag(event);
    CallLuaListener(m_OnDragFunc, m_LuaTable, event.delta);
}

void LuaScrollRect::OnEndDrag(PointerEventData& event) {
    ScrollRect::OnEndDrag(event);
    CallLuaListener(m_OnEndDragFunc, m_LuaTable, event.delta);
}

void LuaScrollRect::Describe(ClassBuilder<LuaScrollRect>& type) {
    // Scripts set these fields directly, so a new function or table counts from the next drag
    // event.
    type.Field("m_LuaTable", &LuaScrollRect::m_LuaTable, Scripted)
        .Field("m_OnBeginDragFunc", &LuaScrollRect::m_OnBeginDragFunc, Scripted)
        .Field("m_OnEndDragFunc", &LuaScrollRect::m_OnEndDragFunc, Scripted)
        .Field("m_OnDragFunc", &LuaScrollRect::m_OnDragFunc, Scripted);
}

}  // namespace BraskEngine

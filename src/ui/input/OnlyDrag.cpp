/*
 * Reports pointer events on an object to a script and, when passing is switched on, first offers
 * them to what lies behind. Drags and hovers share that path through PassOn, while clicks go to
 * the script alone. A flag set at the start of a drag and cleared at its end keeps a click in
 * between from being reported.
 */
#include "ui/input/OnlyDrag.h"

#include "ui/input/EventPassing.h"
#include "ui/input/LuaListener.h"

using namespace engine;

// The method is the handler to call on the object behind, so one template serves drag and hover
// interfaces alike. It is defined here because only this file uses it.
template <class Method>
void OnlyDrag::PassOn(Method method, PointerEventData& event) {
    if (IsPassEvent) {
        EventPassing::PassBehind(*this, method, event);
    }
}

void OnlyDrag::OnBeginDrag(PointerEventData& event) {
    m_isDrag = true;
    // Passing comes before the script call, so a script that throws cannot keep the event from
    // what lies behind.
    PassOn(&IBeginDragHandler::OnBeginDrag, event);
    CallLuaListener(m_OnBeginDragFunc, m_LuaTable, event.delta);
}

void OnlyDrag::OnDrag(PointerEventData& event) {
    PassOn(&IDragHandler::OnDrag, event);
    CallLuaListener(m_OnDragFunc, m_LuaTable, event.delta);
}

void OnlyDrag::OnEndDrag(PointerEventData& event) {
    // Cleared before the calls below, so the next click counts again even if one of them throws.
    m_isDrag = false;
    PassOn(&IEndDragHandler::OnEndDrag, event);
    CallLuaListener(m_OnEndDragFunc, m_LuaTable);
}

void OnlyDrag::OnPointerEnter(PointerEventData& event) {
    PassOn(&IPointerEnterHandler::OnPointerEnter, event);
    CallLuaListener(m_OnPointerEnterFunc, m_LuaTable);
}

void OnlyDrag::OnPointerExit(PointerEventData& event) {
    PassOn(&IPointerExitHandler::OnPointerExit, event);
    CallLuaListener(m_OnPointerExitFunc, m_LuaTable);
}

void OnlyDrag::OnPointerClick(PointerEventData& /*event*/) {
    // This filters the click that ends a drag only when it arrives before OnEndDrag; after that
    // the flag is already down.
    if (!m_isDrag) {
        CallLuaListener(m_OnClickFunc, m_LuaTable);
    }
}

void OnlyDrag::Describe(ClassBuilder<OnlyDrag>& type) {
    type.Field("m_LuaTable", &OnlyDrag::m_LuaTable, Scripted)
        .Field("m_OnBeginDragFunc", &OnlyDrag::m_OnBeginDragFunc, Scripted)
        .Field("m_OnEndDragFunc", &OnlyDrag::m_OnEndDragFunc, Scripted)
        .Field("m_OnDragFunc", &OnlyDrag::m_OnDragFunc, Scripted)
        .Field("m_OnPointerEnterFunc", &OnlyDrag::m_OnPointerEnterFunc, Scripted)
        .Field("m_OnPointerExitFunc", &OnlyDrag::m_OnPointerExitFunc, Scripted)
        .Field("m_OnClickFunc", &OnlyDrag::m_OnClickFunc, Scripted)
        .Field("IsPassEvent", &OnlyDrag::IsPassEvent, Saved | Scripted)
        .Method("OnPointerUp", &OnlyDrag::OnPointerUp, Scripted)
        .Method("OnPointerClick", &OnlyDrag::OnPointerClick, Scripted)
        .Method("OnPointerEnter", &OnlyDrag::OnPointerEnter, Scripted);
}

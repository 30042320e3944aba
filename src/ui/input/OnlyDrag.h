#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

/// Hands an object's drags, hovers and clicks to a script. It can pass all but the clicks on to what lies behind.
class OnlyDrag : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
    BRASK_CLASS(OnlyDrag, engine::Behaviour)

public:
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
    /// These two only keep the press from the object's ancestors.
    void OnPointerDown(engine::PointerEventData& /*event*/) override {}
    void OnPointerUp(engine::PointerEventData& /*event*/) override {}
    void OnPointerClick(engine::PointerEventData& event) override;

    engine::LuaTable m_LuaTable;
    engine::LuaFunction m_OnBeginDragFunc;
    engine::LuaFunction m_OnEndDragFunc;
    engine::LuaFunction m_OnDragFunc;
    engine::LuaFunction m_OnPointerEnterFunc;
    engine::LuaFunction m_OnPointerExitFunc;
    engine::LuaFunction m_OnClickFunc;
    bool IsPassEvent = false;

private:
    template <class Method>
    void PassOn(Method method, engine::PointerEventData& event);

    bool m_isDrag = false;
};

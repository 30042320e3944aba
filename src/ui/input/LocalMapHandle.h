#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

/// The input surface of a map. It reports a pan with one finger, a pinch with two and a tap to a script, and passes
/// the tap's release on to what lies behind.
class LocalMapHandle : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
    BRASK_CLASS(LocalMapHandle, engine::Behaviour)

public:
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnPointerDown(engine::PointerEventData& /*event*/) override {}
    void OnPointerUp(engine::PointerEventData& event) override;

    engine::LuaTable m_LuaTable;
    engine::LuaFunction m_OnClickFunc;
    engine::LuaFunction m_OnBeginDragFunc;
    engine::LuaFunction m_OnEndDragFunc;
    engine::LuaFunction m_OnDragFunc;
    engine::LuaFunction m_OnScaleFunc;  ///< Takes the pixels by which the fingers parted, and their middle.
    bool m_bCloseScale = false;

protected:
    void LateUpdate() override;

private:
    void Pinch(engine::Vector2 first, engine::Vector2 second);

    float m_PreDistance = 0;  ///< 0 while there is no pinch.
    bool m_bDragging = false;
    engine::Vector2 m_PressPos;  ///< The centre of the last pinch step, on the screen.
};

#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

class JoystickView;

/// A button drawn over the movement stick. Every touch goes on to the stick's view; a plain tap also calls a script,
/// at most once in `m_cd` seconds of real time.
class JoystickSpecialBtn : public engine::Behaviour,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
    BRASK_CLASS(JoystickSpecialBtn, engine::Behaviour)

public:
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    /// Either may be empty; the script is called only when both are set, with the table as its argument.
    void SetLuaCallBack(engine::LuaFunction luaFunction, engine::LuaTable luaTable);

    engine::Handle<JoystickView> m_view;
    float m_cd = 0.5f;  ///< Seconds between two calls.

private:
    void CallTap() const;

    engine::LuaFunction m_luaCallBack;
    engine::LuaTable m_luaTable;
    float m_time = 0;  ///< Real time since start-up before which no call is made.
};

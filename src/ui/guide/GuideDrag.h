#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

class JoystickView;

/// Passes the drags and presses of a guide's screen on to the real joystick, or to the camera's zoom area, and tells
/// the Lua guide when the guided drag or press is done.
class GuideDrag : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
    BRASK_CLASS(GuideDrag, engine::Behaviour)

public:
    /// Retries every half second until the Lua host exists.
    void Init();
    void SetTarget(engine::Handle<engine::GameObject> targetObj);

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    engine::Handle<JoystickView> m_targetD;
    /// The camera's zoom area, when the target has no joystick.
    engine::Handle<engine::Component> m_CameraZ;

    static inline engine::LuaFunction GuideComplete;
    static inline engine::LuaFunction BanMove;
    static inline engine::LuaFunction RemoveEffect;

protected:
    void Awake() override { Init(); }
};

#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"

/// The keep-run zone of the movement stick: it tells whether the pointer is inside. The stick's controller, which lies
/// in a higher folder, listens to `KeepAreaChanged`.
class JoystickKeepRun : public engine::Behaviour,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
    BRASK_CLASS(JoystickKeepRun, engine::Behaviour)

public:
    /// True when the pointer enters the zone, false when it leaves.
    static inline engine::Event<bool> KeepAreaChanged;

    void OnPointerEnter(engine::PointerEventData& /*event*/) override { KeepAreaChanged(true); }
    void OnPointerExit(engine::PointerEventData& /*event*/) override { KeepAreaChanged(false); }
};

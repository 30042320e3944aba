#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class EventSystem;
}

/// Widens the event system's drag threshold on dense screens.
class DynamicPixelDragThreshold : public engine::Behaviour {
    BRASK_CLASS(DynamicPixelDragThreshold, engine::Behaviour)

public:
    /// The one on its own object, unless it is given another.
    engine::Handle<engine::EventSystem> CurrentEventSystem;

protected:
    void Awake() override;
};

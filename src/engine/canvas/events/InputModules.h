#pragma once

#include "engine/canvas/events/EventData.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Pointers;

/// A source of UI events for the `EventSystem` on its object, which uses the enabled one of the highest priority.
class InputModule : public Behaviour {
    BRASK_CLASS(InputModule, Behaviour)

public:
    virtual int Priority() const = 0;
    /// `keyTarget` is the selected object, unless that has used this frame's keys itself.
    virtual void Process(Pointers& pointers, Handle<GameObject> keyTarget) = 0;
};

/// Fingers and the mouse, without the keyboard. It takes over when the standard module is disabled.
class TouchInputModule : public InputModule {
    BRASK_CLASS(TouchInputModule, InputModule)

public:
    int Priority() const override { return 0; }
    void Process(Pointers& pointers, Handle<GameObject> keyTarget) override;
};

/// Fingers and the mouse, and the keys that move the selection, submit and cancel.
class StandardInputModule : public InputModule {
    BRASK_CLASS(StandardInputModule, InputModule)

public:
    int Priority() const override { return 1; }
    void Process(Pointers& pointers, Handle<GameObject> keyTarget) override;

private:
    void Navigate(Handle<GameObject> target);

    float m_repeatDelay = 0.5f;  ///< Seconds before a held direction repeats.
    float m_repeatPeriod = 0.1f;
    MoveDirection m_heldDirection = MoveDirection::None;
    double m_nextMoveTime = 0;
};

}  // namespace engine

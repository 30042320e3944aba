#pragma once

#include "engine/canvas/events/Pointer.h"

#include <map>

namespace engine {

class EventSystem;
struct Touch;

/// The fingers and mouse buttons that an event system follows.
class Pointers {
public:
    explicit Pointers(EventSystem& system) : m_system(system) {}

    /// Sends the events of this frame's touches, mouse and wheel.
    void Process();
    void WithdrawAll();

    bool IsOverGraphic() const;
    bool IsOverGraphic(int pointerId) const;

private:
    /// A handler may withdraw a pointer while it is being processed.
    using PointerPtr = std::shared_ptr<Pointer>;

    PointerPtr Follow(int id, InputButton button, Vector2 position);
    void WithdrawIf(bool (*isGone)(int id));
    void ProcessTouch(const Touch& touch);
    void ProcessMouse();
    void Press(Pointer& pointer);

    EventSystem& m_system;
    std::map<int, PointerPtr> m_pointers;
    bool m_isMouseInUse = false;

    Handle<GameObject> m_lastPressed;
    double m_lastPressTime = 0;
    int m_clickCount = 0;
};

}  // namespace engine

#pragma once

#include "engine/canvas/events/EventData.h"

namespace engine {

/// One finger or mouse button, which turns its moves, presses and releases into UI events.
/// A handler may call any method in the middle of another.
class Pointer {
public:
    Pointer(int id, InputButton button, Vector2 position);

    PointerEventData& Data() const { return *m_event; }

    /// Sends nothing.
    void MoveTo(Vector2 position, const RaycastResult& hit);
    /// Sends the exits and enters that the last move calls for.
    void Hover() { HoverOver(m_event->pointerCurrentRaycast.gameObject); }
    /// The object that a press would now go to.
    Handle<GameObject> PressTarget() const;
    void Press(int clickCount);
    /// Begins or goes on with a drag, if the last move calls for it.
    void Drag(int threshold);
    void Release() { EndPress(true); }
    /// Ends the press without a click or a drop, and leaves all objects.
    void Withdraw();

private:
    void HoverOver(Handle<GameObject> target);
    void EndPress(bool isDeliberate);

    // Shared, because handlers and scripts keep it.
    std::shared_ptr<PointerEventData> m_event = std::make_shared<PointerEventData>();
    std::vector<Handle<GameObject>> m_hovered;  ///< The object under it, then that one's ancestors.
    Handle<GameObject> m_clickTarget;
    bool m_isPressed = false;
};

}  // namespace engine

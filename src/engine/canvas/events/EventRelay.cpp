/*
 * Registers the names of the event kinds, in the order of the enum, and opens `Execute` to
 * scripts.
 */
#include "engine/canvas/events/EventRelay.h"

namespace engine {

void EventRelay::Describe(ClassBuilder<EventRelay>& type) {
    BRASK_ENUM(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll,
               UpdateSelected, Select, Deselect, Move, InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel);
    type.Method("Execute", &EventRelay::Execute, Scripted);
}

}  // namespace engine

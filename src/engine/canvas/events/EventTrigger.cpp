/*
 * Keeps listeners for each kind of event and calls those of the kind that `Execute` gets.
 */
#include "engine/canvas/events/EventTrigger.h"

#include "engine/base/Error.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType id, Callback callback) {
    ListenersOf(id) += callback;
}

void EventTrigger::RemoveListener(EventTriggerType id, const Callback& callback) {
    ListenersOf(id) -= callback;
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& event) {
    // Without listeners the event is not shared, which spares a copy of one on the stack.
    if (const auto& listeners = ListenersOf(id)) {
        listeners(event.Share());
    }
}

Event<std::shared_ptr<BaseEventData>>& EventTrigger::ListenersOf(EventTriggerType id) {
    // The cast turns a negative id into a huge number, so this one comparison catches both ends:
    // -1 fails as surely as `kKindCount`.
    if (static_cast<size_t>(id) >= kKindCount) {
        throw Error("{} is no kind of UI event", static_cast<int>(id));
    }
    return m_listeners[static_cast<size_t>(id)];
}

void EventTrigger::Describe(ClassBuilder<EventTrigger>& type) {
    type.Method("AddListener", &EventTrigger::AddListener, Scripted)
        .Method("RemoveListener", &EventTrigger::RemoveListener, Scripted)
        .Method("RemoveAllListeners", &EventTrigger::RemoveAllListeners, Scripted);
}

}  // namespace engine

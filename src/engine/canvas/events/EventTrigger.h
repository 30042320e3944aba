#pragma once

#include "engine/canvas/events/EventRelay.h"
#include "engine/object/Event.h"

namespace engine {

/// Lets code and scripts listen to any UI event of an object.
class EventTrigger : public EventRelay {
    BRASK_CLASS(EventTrigger, EventRelay)

public:
    using Callback = Action<std::shared_ptr<BaseEventData>>;

    /// Listeners of one kind are called in the order they were added.
    void AddListener(EventTriggerType id, Callback callback);
    void RemoveListener(EventTriggerType id, const Callback& callback);
    void RemoveAllListeners() { m_listeners = {}; }

    void Execute(EventTriggerType id, BaseEventData& event) override;

private:
    static constexpr size_t kKindCount = static_cast<size_t>(EventTriggerType::Cancel) + 1;

    Event<std::shared_ptr<BaseEventData>>& ListenersOf(EventTriggerType id);

    std::array<Event<std::shared_ptr<BaseEventData>>, kKindCount> m_listeners;
};

}  // namespace engine

/*
 * Keeps an event's listeners in a shared list that is copied before a change whenever someone else
 * holds it. `InvokeWith` holds it during a call, so listeners may add or remove others without
 * disturbing the loop; such changes count from the next call.
 */
#include "engine/object/Event.h"

#include <algorithm>

namespace engine {

std::vector<DelegateBase>& EventBase::Unshared() {
    if (!m_listeners) {
        m_listeners = std::make_shared<std::vector<DelegateBase>>();
    } else if (m_listeners.use_count() > 1) {
        m_listeners = std::make_shared<std::vector<DelegateBase>>(*m_listeners);
    }
    return *m_listeners;
}

void EventBase::AddListener(const DelegateBase& listener) {
    if (!listener) {
        return;
    }
    std::vector<DelegateBase>& listeners = Unshared();
    // Only when the list would grow, so that adding stays cheap however many listen.
    if (listeners.size() == listeners.capacity()) {
        std::erase_if(listeners, [](const DelegateBase& each) { return !each; });
    }
    listeners.push_back(listener);
}

void EventBase::RemoveListener(const DelegateBase& listener) {
    if (!m_listeners) {
        return;
    }
    // Searching backwards removes the latest of equal listeners: from A, B, A it erases index 2.
    const auto last = std::find(m_listeners->rbegin(), m_listeners->rend(), listener);
    if (last != m_listeners->rend()) {
        // The position is taken as an index because `Unshared` may switch to a new vector, where
        // the old iterator would not apply.
        const auto index = std::prev(last.base()) - m_listeners->begin();
        std::vector<DelegateBase>& listeners = Unshared();
        listeners.erase(listeners.begin() + index);
    }
}

int EventBase::Count() const {
    const auto lives = [](const DelegateBase& listener) { return static_cast<bool>(listener); };
    return m_listeners ? static_cast<int>(std::ranges::count_if(*m_listeners, lives)) : 0;
}

void EventBase::InvokeWith(void** arguments) const {
    const auto listeners = m_listeners;
    if (!listeners) {
        return;
    }
    for (const DelegateBase& listener : *listeners) {
        // Checked at each turn, as an earlier listener may have ended this one's owner.
        if (listener) {
            listener.Target()->Invoke(arguments, nullptr);
        }
    }
}

}  // namespace engine

#include "engine/object/Event.h"

#include <algorithm>

namespace engine {

void EventBase::AddListener(const DelegateBase& listener) {
    if (!listener) {
        return;
    }
    auto listeners = m_listeners ? *m_listeners : std::vector<DelegateBase>();
    std::erase_if(listeners, [](const DelegateBase& each) { return !each; });
    listeners.push_back(listener);
    m_listeners = std::make_shared<const std::vector<DelegateBase>>(std::move(listeners));
}

void EventBase::RemoveListener(const DelegateBase& listener) {
    if (!m_listeners) {
        return;
    }
    auto listeners = *m_listeners;
    const auto last = std::find(listeners.rbegin(), listeners.rend(), listener);
    if (last != listeners.rend()) {
        listeners.erase(std::next(last).base());
        m_listeners = std::make_shared<const std::vector<DelegateBase>>(std::move(listeners));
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
        if (listener) {
            listener.Target()->Invoke(arguments, nullptr);
        }
    }
}

}  // namespace engine

#pragma once

#include <memory>
#include <vector>

#include "engine/object/Delegate.h"

namespace engine {

/// What all events are underneath, for code that knows their signature only at run time.
class EventBase {
public:
    void AddListener(const DelegateBase& listener);
    /// Removes the last listener that is equal.
    void RemoveListener(const DelegateBase& listener);
    void Clear() { m_listeners.reset(); }

    /// The listeners that still live.
    int Count() const;
    explicit operator bool() const { return Count() > 0; }

    /// `arguments` points at each argument.
    void InvokeWith(void** arguments) const;

private:
    /// The list to change: a new one when a call in progress, or a copy of the event, shares the present one.
    std::vector<DelegateBase>& Unshared();

    // A call holds its list, so that changes during the call leave it alone.
    std::shared_ptr<std::vector<DelegateBase>> m_listeners;
};

/// A list of delegates, called in the order they were added. A call reaches those that were listed when it began and
/// still live; listeners may change, raise or destroy the event meanwhile. An exception ends the call and passes on.
template <class... Args>
class Event : public EventBase {
public:
    using Listener = Action<Args...>;

    void Add(const Listener& listener) { AddListener(listener); }
    void Remove(const Listener& listener) { RemoveListener(listener); }
    void operator+=(const Listener& listener) { AddListener(listener); }
    void operator-=(const Listener& listener) { RemoveListener(listener); }

    void operator()(Args... arguments) const {
        void* addresses[] = {detail::AddressOf(arguments)..., nullptr};
        InvokeWith(addresses);
    }
};

}  // namespace engine

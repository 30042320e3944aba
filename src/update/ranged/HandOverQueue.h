/*
 * Passes shared objects between threads, with each operation under one mutex. Items must not be
 * null, because `PushUnique` and `Remove` compare the objects themselves with `==`, and `Pop` and
 * `Peek` use null to say that nothing waits. Two calls in a row are not one step: a `Peek`
 * followed by `Pop` gives the same item only if no other thread takes or removes items in between.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>

namespace ZelvaneGT {

/// A first-in, first-out list of shared objects that threads pass to each other. An empty one gives null.
template <class T>
class HandOverQueue {
public:
    using Item = std::shared_ptr<T>;

    void Push(Item item) {
        const std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(item));
    }

    /// Does nothing while an equal object waits.
    void PushUnique(Item item) {
        const std::lock_guard lock(m_mutex);
        if (std::ranges::none_of(m_items, [&](const Item& other) { return *other == *item; })) {
            m_items.push_back(std::move(item));
        }
    }

    Item Peek() const {
        const std::lock_guard lock(m_mutex);
        return m_items.empty() ? nullptr : m_items.front();
    }

    Item Pop() {
        const std::lock_guard lock(m_mutex);
        if (m_items.empty()) {
            return nullptr;
        }
        Item item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }

    // Removes every equal object, not just the first.
    void Remove(const T& item) {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_items, [&](const Item& other) { return *other == item; });
    }

    // The items are released under the lock, so their destructors must not use this queue.
    void Clear() {
        const std::lock_guard lock(m_mutex);
        m_items.clear();
    }

    // A snapshot: other threads may change the number before the caller acts on it.
    int Count() const {
        const std::lock_guard lock(m_mutex);
        return static_cast<int>(m_items.size());
    }

private:
    mutable std::mutex m_mutex;
    std::deque<Item> m_items;
};

}  // namespace ZelvaneGT

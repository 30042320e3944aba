#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace BraskClient::Net {

/// A queue between threads, whose taker waits while it is empty.
template <class T>
class BlockQueue {
public:
    void Enqueue(T item) {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(item));
        }
        m_filled.notify_all();
    }

    /// Takes all that waits, oldest first: at least one item.
    std::deque<T> Dequeue() {
        std::deque<T> items;
        std::unique_lock lock(m_mutex);
        m_filled.wait(lock, [this] { return !m_queue.empty(); });
        items.swap(m_queue);
        return items;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_filled;
    std::deque<T> m_queue;
};

}  // namespace BraskClient::Net

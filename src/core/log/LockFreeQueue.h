#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

/// A bounded ring for any number of producing threads and one consuming thread.
template <class T>
class LockFreeQueue {
public:
    explicit LockFreeQueue(size_t capacity = 64) : m_items(capacity), m_capacity(capacity) {}

    size_t Count() const {
        const uint64_t head = m_head;
        return m_tail - head;
    }
    bool IsEmpty() const { return Count() == 0; }
    bool IsFull() const { return Count() >= m_capacity; }

    /// Leaves `item` alone when the ring is full.
    bool TryEnqueue(T& item) {
        uint64_t tail = m_tail;
        do {
            if (tail >= m_head + m_capacity) {
                return false;
            }
        } while (!m_tail.compare_exchange_weak(tail, tail + 1));

        Slot& slot = m_items[tail % m_capacity];
        slot.item = std::move(item);
        slot.isStored.store(true, std::memory_order_release);
        return true;
    }

    void Enqueue(T item) {
        while (!TryEnqueue(item)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// For the consumer. Nothing when the ring is empty, or its oldest item is still being stored.
    std::optional<T> Dequeue() {
        Slot& slot = m_items[m_head % m_capacity];
        if (!slot.isStored.exchange(false, std::memory_order_acquire)) {
            return std::nullopt;
        }
        std::optional<T> item = std::move(slot.item);
        ++m_head;
        return item;
    }

    /// For the consumer.
    void Clear() {
        while (Dequeue()) {
        }
    }

private:
    struct Slot {
        std::atomic<bool> isStored = false;
        T item;
    };

    std::vector<Slot> m_items;
    const size_t m_capacity;
    std::atomic<uint64_t> m_head = 0;  ///< Items taken.
    std::atomic<uint64_t> m_tail = 0;  ///< Slots given out.
};

#pragma once

#include <deque>
#include <mutex>
#include <span>
#include <utility>

#include "net/wire/NetworkPacket.h"

namespace BraskEngine::Net {

/// Carries packets to the main thread, in order. Any thread may `Put`; one thread does the rest.
class NetMsgQueue {
public:
    /// Takes the packets out of their pointers.
    void Put(std::span<PacketPtr> packets) {
        const std::lock_guard lock(m_mutex);
        for (PacketPtr& packet : packets) {
            m_msgQueue.push_back(std::move(packet));
        }
    }

    /// The oldest packet; null when there is none.
    PacketPtr Get() {
        if (Empty()) {
            return nullptr;
        }
        PacketPtr packet = std::move(m_taken.front());
        m_taken.pop_front();
        return packet;
    }

    bool Empty() {
        if (m_taken.empty()) {
            const std::lock_guard lock(m_mutex);
            m_taken.swap(m_msgQueue);
        }
        return m_taken.empty();
    }

private:
    std::mutex m_mutex;
    std::deque<PacketPtr> m_msgQueue;
    /// The taker's own: it locks once for each burst, and not for each packet.
    std::deque<PacketPtr> m_taken;
};

}  // namespace BraskEngine::Net

#pragma once

#include <mutex>
#include <span>
#include <utility>
#include <vector>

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
        return std::move(m_taken[m_next++]);
    }

    bool Empty() {
        if (m_next == m_taken.size()) {
            m_taken.clear();
            m_next = 0;
            const std::lock_guard lock(m_mutex);
            m_taken.swap(m_msgQueue);
        }
        return m_next == m_taken.size();
    }

private:
    std::mutex m_mutex;
    std::vector<PacketPtr> m_msgQueue;
    /// The taker's own: it locks once for each burst, and not for each packet. The two trade their room.
    std::vector<PacketPtr> m_taken;
    size_t m_next = 0;  ///< The first in `m_taken` not yet taken.
};

}  // namespace BraskEngine::Net

/*
 * Turns a stream that arrives in arbitrary pieces into packets, by alternating between filling a
 * header and filling a body. The derived class reads the size from the header and fills in the
 * packet. `m_stage`, `m_position` and the two buffers carry an unfinished frame from one
 * `ParsePacket` to the next, and completed packets wait in `m_queue` until they are taken.
 */
#include "net/wire/NetworkPacketParserBase.h"

#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Settings.h"
#include "net/wire/MemCache.h"
#include "net/wire/NetworkPacketPool.h"

namespace BraskClient::Net {
namespace {

constexpr int kDefaultMaxBodySize = 64 << 20;

}  // namespace

NetworkPacketParserBase::NetworkPacketParserBase(size_t headSize)
    : m_maxBodySize(engine::Settings::GetInt("network.maxBodySize", kDefaultMaxBodySize)),
      m_pool(BraskEngine::Net::NetworkPacketPool::Instance()),
      m_headBuff(headSize, '\0') {}

void NetworkPacketParserBase::ParsePacket(std::string_view data) {
    // Clearing waits until all packets are taken, so those left over stay in front of the new
    // ones. It also ends the span from `TakePackets`.
    if (m_next == m_queue.size()) {
        m_queue.clear();
        m_next = 0;
    }
    while (!data.empty()) {
        // A header begun in an earlier read has `m_position` above 0 and must be finished through
        // `Fill`.
        if (m_stage == Stage::FillHead && m_position == 0 && data.size() >= m_headBuff.size()) {
            TakeHead(data);
        } else if (m_stage == Stage::FillHead && Fill(m_headBuff.data(), m_headBuff.size(), data)) {
            BeginBody(m_headBuff);
        }
        // Tried right after the header too: an empty body is full at once, and its frame completes
        // even when `data` has run out.
        if (m_stage == Stage::FillBody && Fill(m_bodyBuff.data(), m_bodySize, data)) {
            CompleteFrame(m_headBuff);
        }
    }
}

PacketPtr NetworkPacketParserBase::FatchPacket() {
    if (m_next == m_queue.size()) {
        m_queue.clear();
        m_next = 0;
        return nullptr;
    }
    return std::move(m_queue[m_next++]);
}

std::span<PacketPtr> NetworkPacketParserBase::TakePackets() {
    const std::span<PacketPtr> packets = std::span(m_queue).subspan(m_next);
    // Marks the packets as taken but leaves them in place, as the caller still has to move them
    // out.
    m_next = m_queue.size();
    return packets;
}

// Most reads hold many frames whole, whose headers need not be copied aside first.
void NetworkPacketParserBase::TakeHead(std::string_view& data) {
    const std::string_view head = data.substr(0, m_headBuff.size());
    BeginBody(head);
    data.remove_prefix(head.size());
    if (data.size() < static_cast<size_t>(m_bodySize)) {
        // The frame will be completed in a later call, when the bytes behind `head` may be gone.
        head.copy(m_headBuff.data(), head.size());
        return;
    }
    data.copy(m_bodyBuff.data(), m_bodySize);
    data.remove_prefix(m_bodySize);
    CompleteFrame(head);
}

bool NetworkPacketParserBase::Fill(char* buffer, size_t size, std::string_view& data) {
    // Continues at `m_position`: for a header of 16 bytes, a read of 10 is used up, and the next
    // read gives 6 and keeps its rest for the body.
    const size_t count = data.copy(buffer + m_position, size - m_position);
    data.remove_prefix(count);
    m_position += count;
    return m_position == size;
}

int NetworkPacketParserBase::CheckedBodySize(std::string_view head) const {
    const int64_t size = ReadBodySize(head);
    // Checked in 64 bits before the cast, and before a buffer of that size is requested.
    if (size < 0 || size > m_maxBodySize) {
        throw engine::Error("The peer announced a body of {} bytes, outside the range from 0 to {}.", size,
                            m_maxBodySize);
    }
    return static_cast<int>(size);
}

void NetworkPacketParserBase::BeginBody(std::string_view head) {
    m_bodySize = CheckedBodySize(head);
    // May be larger than asked: a body of 10 bytes gets a buffer of 16. That is why `m_bodySize`
    // is kept and passed on separately.
    m_bodyBuff = MemCache::Get(m_bodySize);
    m_stage = Stage::FillBody;
    m_position = 0;
}

void NetworkPacketParserBase::CompleteFrame(std::string_view head) {
    m_stage = Stage::FillHead;
    m_position = 0;
    PacketPtr packet = m_pool->GetOneNetworkPacket();
    Parse(head, std::exchange(m_bodyBuff, {}), m_bodySize, *packet);
    m_queue.push_back(std::move(packet));
}

}  // namespace BraskClient::Net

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
    while (!data.empty()) {
        if (m_stage == Stage::FillHead && Fill(m_headBuff.data(), m_headBuff.size(), data)) {
            BeginBody();
        }
        if (m_stage == Stage::FillBody && Fill(m_bodyBuff.data(), m_bodySize, data)) {
            CompleteFrame();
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

bool NetworkPacketParserBase::Fill(char* buffer, size_t size, std::string_view& data) {
    const size_t count = data.copy(buffer + m_position, size - m_position);
    data.remove_prefix(count);
    m_position += count;
    return m_position == size;
}

void NetworkPacketParserBase::BeginBody() {
    const int64_t size = ReadBodySize(m_headBuff);
    if (size < 0 || size > m_maxBodySize) {
        throw engine::Error("The peer announced a body of {} bytes, outside the range from 0 to {}.", size,
                            m_maxBodySize);
    }
    m_bodySize = static_cast<int>(size);
    m_bodyBuff = MemCache::Get(m_bodySize);
    m_stage = Stage::FillBody;
    m_position = 0;
}

void NetworkPacketParserBase::CompleteFrame() {
    m_stage = Stage::FillHead;
    m_position = 0;
    PacketPtr packet = m_pool->GetOneNetworkPacket();
    Parse(m_headBuff, std::exchange(m_bodyBuff, {}), m_bodySize, *packet);
    m_queue.push_back(std::move(packet));
}

}  // namespace BraskClient::Net

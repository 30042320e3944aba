/*
 * Moves a body's buffer into a packet and, on reset, out to `MemCache`, leaving the packet ready
 * for its next message or event.
 */
#include "net/wire/NetworkPacket.h"

#include <utility>

#include "net/wire/MemCache.h"

namespace BraskEngine::Net {

void NetworkPacket::SetBuffData(uint32_t opcode, std::vector<char> data, int length) {
    Opcode = opcode;
    m_data = std::move(data);
    m_dataLength = length;
}

void NetworkPacket::Reset() {
    BraskClient::Net::MemCache::Recycle(std::exchange(m_data, {}));
    m_dataLength = 0;
    Type = NetMsgType::MsgType_None;
    Error.reset();
}

}  // namespace BraskEngine::Net

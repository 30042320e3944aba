#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire/NetworkPacket.h"

namespace BraskEngine::Net {
class NetworkPacketPool;
}

namespace BraskClient::Net {

using BraskEngine::Net::PacketPtr;

/// Cuts one connection's stream into packets, and writes the headers of its outgoing frames. A frame is a header of
/// fixed size and a body whose size the header gives, up to the setting "network.maxBodySize".
/// One thread parses; any thread may write a header meanwhile.
class NetworkPacketParserBase {
public:
    virtual ~NetworkPacketParserBase() = default;

    /// The header that goes before `data`.
    virtual std::string ToMessageData(uint32_t opcode, std::string_view data) const = 0;
    /// Takes the next bytes of the stream, cut anywhere. After it has thrown, the stream is beyond repair.
    virtual void ParsePacket(std::string_view data);
    /// The oldest completed packet; null when none waits.
    PacketPtr FatchPacket();
    /// All completed packets, oldest first, for the caller to move out. They are forgotten at the next `ParsePacket`.
    std::span<PacketPtr> TakePackets();

protected:
    explicit NetworkPacketParserBase(size_t headSize);

    /// As the peer gives it: unchecked.
    virtual int64_t ReadBodySize(std::string_view head) const = 0;
    /// Fills in the packet of a completed frame, whose body is the first `bodySize` bytes of `body`.
    virtual void Parse(std::string_view head, std::vector<char> body, int bodySize,
                       BraskEngine::Net::NetworkPacket& packet) const = 0;

private:
    enum class Stage { FillHead, FillBody };

    /// Moves bytes from `data` into the buffer. True once it holds `size` of them.
    bool Fill(char* buffer, size_t size, std::string_view& data);
    /// Takes a whole header from `data`, and the frame's body too when `data` holds all of it.
    void TakeHead(std::string_view& data);
    int CheckedBodySize(std::string_view head) const;
    void BeginBody(std::string_view head);
    void CompleteFrame(std::string_view head);

    const int m_maxBodySize;
    const std::shared_ptr<BraskEngine::Net::NetworkPacketPool> m_pool;
    Stage m_stage = Stage::FillHead;
    size_t m_position = 0;
    std::string m_headBuff;
    std::vector<char> m_bodyBuff;
    int m_bodySize = 0;
    /// Completed packets, from `m_next` on; the room is kept for the next bytes.
    std::vector<PacketPtr> m_queue;
    size_t m_next = 0;
};

}  // namespace BraskClient::Net

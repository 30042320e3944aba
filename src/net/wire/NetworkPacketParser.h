#pragma once

#include "net/wire/NetworkPacketParserBase.h"

namespace BraskClient::Net {

/// The game server's frame, big-endian: the total length, the opcode, 8 reserved bytes and the body. Outgoing frames
/// of the opcodes 30000 to 40000 also carry the server's time before the body, and need a `SceneServerTimesManager`.
class NetworkPacketParser final : public NetworkPacketParserBase {
public:
    /// Throws for a frame that is too short to have one.
    static uint32_t OpcodeOf(std::string_view frame);

    NetworkPacketParser();

    std::string ToMessageData(uint32_t opcode, std::string_view data) const override;

private:
    int64_t ReadBodySize(std::string_view head) const override;
    void Parse(std::string_view head, std::vector<char> body, int bodySize,
               BraskEngine::Net::NetworkPacket& packet) const override;
};

}  // namespace BraskClient::Net

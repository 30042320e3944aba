#pragma once

#include "net/wire/NetworkPacketParserBase.h"

namespace BraskClient::Net {

/// The PC SDK's frame, little-endian: the opcode, the body's length and the body. Every received body is decrypted with
/// the `ChannelKey`.
class PCSDKNetworkPacketParser final : public NetworkPacketParserBase {
public:
    PCSDKNetworkPacketParser();

    std::string ToMessageData(uint32_t opcode, std::string_view data) const override;
    void ParsePacket(std::string_view data) override;

private:
    int64_t ReadBodySize(std::string_view head) const override;
    void Parse(std::string_view head, std::vector<char> body, int bodySize,
               BraskEngine::Net::NetworkPacket& packet) const override;
};

}  // namespace BraskClient::Net

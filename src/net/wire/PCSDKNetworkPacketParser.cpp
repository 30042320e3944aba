/*
 * Handles frames with a header of 8 bytes, the opcode and then the length of the body. Incoming
 * bodies are decrypted into their own buffer before the packet is queued, so whoever takes the
 * packet sees plaintext. Outgoing ones are not encrypted here: the header describes the body as
 * the caller passes it, which for a covered opcode is what `Session::Send` has already encrypted.
 */
#include "net/wire/PCSDKNetworkPacketParser.h"

#include "core/Debugger.h"
#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "net/crypto/ChannelKey.h"

namespace BraskClient::Net {

using BraskEngine::Net::NetworkPacket;
using namespace engine;

PCSDKNetworkPacketParser::PCSDKNetworkPacketParser() : NetworkPacketParserBase(NetworkPacket::PCSDKRecvHeaderSize) {}

std::string PCSDKNetworkPacketParser::ToMessageData(uint32_t opcode, std::string_view data) const {
    // Counts the body alone, without the header, and so must be the size of the encrypted bytes if
    // there was encryption.
    const auto length = static_cast<int32_t>(data.size());
    Debugger::Log("---PCSDKNetworkManager send msg: opcodeByte.Length:{0} ,dataLenByte.Length:{1}", sizeof(opcode),
                  sizeof(length));
    Debugger::Log("---PCSDKNetworkManager send msg: NetworkPacket.PCSDKHeaderSize:{0} ,dataLength:{1} ,opcode:{2}",
                  NetworkPacket::PCSDKHeaderSize, length, opcode);
    ByteWriter head;
    head.Write(opcode);
    head.Write(length);
    return head.Take();
}

void PCSDKNetworkPacketParser::ParsePacket(std::string_view data) {
    Debugger::Log("---PCSDKNetworkManager receive msg HeadSize:{0}", NetworkPacket::PCSDKHeaderSize);
    NetworkPacketParserBase::ParsePacket(data);
}

int64_t PCSDKNetworkPacketParser::ReadBodySize(std::string_view head) const {
    // Skips the opcode. Nothing is subtracted, as the length leaves out the header; a negative one
    // is refused by `CheckedBodySize`.
    const auto size = ByteReader(head.substr(sizeof(uint32_t))).Read<int32_t>();
    Debugger::Log("---PCSDKNetworkManager receive msg headBuffLen:{0} ,m_bodySize:{1}", head.size(), size);
    return size;
}

void PCSDKNetworkPacketParser::Parse(std::string_view head, std::vector<char> body, int bodySize,
                                     NetworkPacket& packet) const {
    Debugger::LogForce(
        Concat("---PCSDKNetworkManager before bodySize:", bodySize, ",bodyBuff array size:", body.size()));
    // The buffer's size is a power of two, so 100 received bytes lie in one of 128. The rest may
    // be left from an earlier message and must not reach the decryption.
    const std::string_view encrypted(body.data(), bodySize);
    Debugger::LogForce(Concat("---PCSDKNetworkManager after remove invalid bodySize:", encrypted.size()));
    const std::string plain = ChannelKey::Decrypt(encrypted);
    Debugger::LogForce(Concat("---PCSDKNetworkManager after decrypt bodySize:", plain.size()));

    // The plaintext is never the longer one, and this way the buffer finds its way back to the cache.
    plain.copy(body.data(), plain.size());
    // The packet learns the plaintext's length, while the vector is not shrunk to it:
    // `MemCache::Recycle` would drop a buffer whose size is no power of two.
    packet.SetBuffData(ByteReader(head).Read<uint32_t>(), std::move(body), static_cast<int>(plain.size()));
}

}  // namespace BraskClient::Net

/*
 * Writes and reads the game server's header of 16 bytes. Outgoing, it builds everything that
 * precedes the body; incoming, it supplies the base class with the body's size and the opcode,
 * while the base class does the cutting and the range check.
 */
#include "net/wire/NetworkPacketParser.h"

#include "engine/base/Error.h"
#include "net/SceneServerTimesManager.h"
#include "net/wire/BigEndianUIntHelper.h"

namespace BraskClient::Net {

using namespace BraskEngine::Net;

namespace {

constexpr size_t kOpcodeOffset = 4;
constexpr size_t kReservedSize = 8;
constexpr uint32_t kFirstTimedOpcode = 30000;
constexpr uint32_t kLastTimedOpcode = 40000;

}  // namespace

uint32_t NetworkPacketParser::OpcodeOf(std::string_view frame) {
    if (frame.size() < kOpcodeOffset + sizeof(uint32_t)) {
        throw engine::Error("A frame of {} bytes has no opcode. Pass the whole frame, with its header.", frame.size());
    }
    return static_cast<uint32_t>(BigEndianUIntHelper::ToInt32(frame, kOpcodeOffset));
}

NetworkPacketParser::NetworkPacketParser() : NetworkPacketParserBase(NetworkPacket::RecvHeaderSize) {}

std::string NetworkPacketParser::ToMessageData(uint32_t opcode, std::string_view data) const {
    const bool isTimed = opcode >= kFirstTimedOpcode && opcode <= kLastTimedOpcode;
    // The length counts the whole frame: a body of 10 bytes gives 26, or 30 when the opcode is a
    // timed one.
    const size_t totalLength = NetworkPacket::HeaderSize + (isTimed ? sizeof(uint32_t) : 0) + data.size();

    std::string head;
    // The connection appends the body.
    head.reserve(totalLength);
    BigEndianUIntHelper::WriteBytes(head, static_cast<uint32_t>(totalLength));
    BigEndianUIntHelper::WriteBytes(head, opcode);
    head.append(kReservedSize, '\0');
    if (isTimed) {
        // Follows the 16 bytes of the header, so the receiver finds these four bytes at the start
        // of what the length counts as body.
        BigEndianUIntHelper::WriteBytes(head, SceneServerTimesManager::RegisteredTime());
    }
    return head;
}

int64_t NetworkPacketParser::ReadBodySize(std::string_view head) const {
    // An announced total of 26 leaves a body of 10. A total below 16 gives a negative size, which
    // `CheckedBodySize` refuses; the subtraction is signed, so it cannot wrap to a huge one.
    return BigEndianUIntHelper::ToInt32(head) - std::ssize(head);
}

void NetworkPacketParser::Parse(std::string_view head, std::vector<char> body, int bodySize,
                                NetworkPacket& packet) const {
    packet.SetBuffData(OpcodeOf(head), std::move(body), bodySize);
}

}  // namespace BraskClient::Net

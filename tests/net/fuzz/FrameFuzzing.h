#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Settings.h"
#include "net/wire/NetworkPacketPool.h"

namespace test {

/// The packets of a stream that arrives in pieces of this size, as one text; nothing when the parser refuses it.
template <class Parser>
std::optional<std::string> ParseInPieces(std::string_view stream, size_t pieceSize) {
    Parser parser;
    std::string packets;
    try {
        for (size_t start = 0; start < stream.size(); start += pieceSize) {
            parser.ParsePacket(stream.substr(start, pieceSize));
        }
    } catch (const engine::Error&) {
        return std::nullopt;
    }
    while (BraskEngine::Net::PacketPtr packet = parser.FatchPacket()) {
        packets += engine::Concat(packet->Opcode, " ", packet->DataLength(), " ", packet->Body());
        BraskEngine::Net::NetworkPacketPool::Instance()->Recycle(std::move(packet));
    }
    return packets;
}

/// However a stream is cut, it must give the same packets. The first byte chooses the cut.
template <class Parser>
void FuzzFrames(const uint8_t* data, size_t size) {
    if (size == 0) {
        return;
    }
    engine::Settings::Set("network.maxBodySize", 1 << 16);
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (ParseInPieces<Parser>(stream, size) != ParseInPieces<Parser>(stream, data[0] + 1)) {
        std::abort();
    }
}

}  // namespace test

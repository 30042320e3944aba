/*
 * Builds frames by hand and reads the client's bytes. The two kinds of frame differ in byte order
 * and in what the length counts.
 */
#include "tests/net/support/Peer.h"

namespace test {
namespace {

std::string LowByteFirst(size_t number) {
    return {char(number), char(number >> 8), char(number >> 16), char(number >> 24)};
}

std::string HighByteFirst(size_t number) {
    return {char(number >> 24), char(number >> 16), char(number >> 8), char(number)};
}

}  // namespace

std::string Peer::GameFrame(uint32_t opcode, std::string_view body) {
    // The length counts the 16 header bytes too: a body of 3 gives 19, sent as 0, 0, 0, 19.
    return HighByteFirst(16 + body.size()) + HighByteFirst(opcode) + std::string(8, '\0') + std::string(body);
}

std::string Peer::PCFrame(uint32_t opcode, std::string_view body) {
    // Here the length is the body's alone.
    return LowByteFirst(opcode) + LowByteFirst(body.size()) + std::string(body);
}

std::string Peer::Read(size_t count) {
    std::string bytes(count, '\0');
    return m_socket->ReadExactly(bytes) ? bytes : "closed";
}

}  // namespace test

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/TcpSocket.h"

namespace test {

/// The far end of a channel, worked byte by byte from the test's own thread.
class Peer {
public:
    /// A frame of the game server's, and one of the PC SDK's, spelled out apart from the client's own writers.
    static std::string GameFrame(uint32_t opcode, std::string_view body = {});
    static std::string PCFrame(uint32_t opcode, std::string_view body = {});

    int Port() const { return m_listener.Port(); }

    /// Waits for the client's next connection, and forgets the last one.
    void Accept() { m_socket = m_listener.Accept(); }
    void Write(std::string_view bytes) { m_socket->Write(bytes); }
    /// Waits for that many bytes; "closed" when the client hangs up first.
    std::string Read(size_t count);
    void Drop() { m_socket.reset(); }
    /// Later connections are refused.
    void StopListening() { m_listener.Shutdown(); }

private:
    engine::TcpListener m_listener;
    std::unique_ptr<engine::TcpSocket> m_socket;
};

}  // namespace test

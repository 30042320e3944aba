#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/lifetime/DisposableObject.h"
#include "net/wire/NetworkPacketParserBase.h"

namespace engine {
class TcpSocket;
}

namespace BraskClient::Net {

class Connection;
class Connector;

/// One attempt to connect, and the connection that comes of it, speaking in messages instead of bytes.
/// Any thread may send. Sending does nothing without a connection.
class NetClient final : public DisposableObject {
public:
    /// None of them runs once `Dispose` has returned.
    struct Callbacks {
        std::function<void(std::optional<NetError>)> m_onConnect;  ///< On the connect thread.
        std::function<void(std::span<PacketPtr>)> m_onReceive;     ///< On the receive thread; it takes the packets.
        std::function<void()> m_onDisconnect;                      ///< In `Connection::DoMainUpdate`.
    };

    NetClient(Callbacks callbacks, std::unique_ptr<NetworkPacketParserBase> parser);
    ~NetClient() override;

    void Connect(std::string host, int port);
    void Send(uint32_t opcode, std::string_view body);
    void SendImmediately(uint32_t opcode, std::string_view body);

    /// Null until the attempt has succeeded; from then on it lasts as long as the client.
    Connection* GetConnection() const { return m_published; }

private:
    void DisposeManaged() override;

    void OnConnect(std::unique_ptr<engine::TcpSocket> socket, std::optional<NetError> failure);
    void OnReceive(std::string_view bytes);
    std::string Frame(uint32_t opcode, std::string_view body) const;

    const Callbacks m_callbacks;
    const std::unique_ptr<NetworkPacketParserBase> m_packParser;
    std::unique_ptr<Connector> m_connector;
    std::unique_ptr<Connection> m_connection;
    std::atomic<Connection*> m_published = nullptr;
};

}  // namespace BraskClient::Net

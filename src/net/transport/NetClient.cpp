/*
 * Joins the connector, the connection and the parser of one attempt. The connector hands a socket
 * or a failure to `OnConnect`, which builds the connection around the socket and then reports.
 * Bytes received go through the parser and leave as packets by `m_onReceive`. A message to send is
 * framed on the caller's thread, and dropped while `m_published` is null.
 */
#include "net/transport/NetClient.h"

#include "net/transport/Connection.h"
#include "net/transport/Connector.h"

namespace BraskClient::Net {

NetClient::NetClient(Callbacks callbacks, std::unique_ptr<NetworkPacketParserBase> parser)
    : m_callbacks(std::move(callbacks)), m_packParser(std::move(parser)) {}

NetClient::~NetClient() {
    Dispose();
}

void NetClient::Connect(std::string host, int port) {
    m_connector = std::make_unique<Connector>(
        Connector::ConnectParams{std::move(host), port, std::bind_front(&NetClient::OnConnect, this)});
}

void NetClient::Send(uint32_t opcode, std::string_view body) {
    if (Connection* connection = GetConnection()) {
        connection->Send(Frame(opcode, body));
    }
}

void NetClient::SendImmediately(uint32_t opcode, std::string_view body) {
    if (Connection* connection = GetConnection()) {
        connection->SendImmediately(Frame(opcode, body));
    }
}

// The connector goes first, so that no connection can appear afterwards.
void NetClient::DisposeManaged() {
    SafeDispose(m_connector);
    // Disposed but not destroyed here, as another thread may still hold the pointer it got from
    // `GetConnection`.
    if (Connection* connection = GetConnection()) {
        connection->Dispose();
    }
}

void NetClient::OnConnect(std::unique_ptr<engine::TcpSocket> socket, std::optional<NetError> failure) {
    if (socket) {
        m_connection = std::make_unique<Connection>(std::move(socket), std::bind_front(&NetClient::OnReceive, this),
                                                    m_callbacks.m_onDisconnect);
        // Comes after `m_connection` is set, so that a sender sees either null or a complete
        // connection, and before the callback, which can therefore send already.
        m_published = m_connection.get();
    }
    m_callbacks.m_onConnect(std::move(failure));
}

void NetClient::OnReceive(std::string_view bytes) {
    m_packParser->ParsePacket(bytes);
    // The span points into the parser's own queue and ends with the next `ParsePacket`, so the
    // callback has to move the packets out before it returns.
    m_callbacks.m_onReceive(m_packParser->TakePackets());
}

std::string NetClient::Frame(uint32_t opcode, std::string_view body) const {
    std::string frame = m_packParser->ToMessageData(opcode, body);
    frame += body;
    return frame;
}

}  // namespace BraskClient::Net

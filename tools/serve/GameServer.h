#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/base/TcpSocket.h"

namespace brask::serve {

/// A small game server on the loopback address. It speaks the client's frame and answers heartbeats; what other opcodes
/// mean is up to its handlers, and one without a handler is ignored.
///
/// Handlers run one at a time, on the server's threads, so what they share needs no lock. They, and any other thread,
/// may call every member. A client is dropped for a bad frame, when it stops reading, and when its handler throws.
class GameServer {
public:
    /// Never reused.
    using ClientId = int;

    struct Message {
        ClientId client = 0;
        uint32_t opcode = 0;
        std::optional<uint32_t> time;  ///< The server's time as the client sees it, for the opcodes 30000 to 40000.
        std::string body;
    };

    using Handler = std::function<void(const Message&)>;
    using ClientHandler = std::function<void(ClientId)>;

    /// Listens at once; port 0 picks a free one. Throws `engine::SocketError` when the port is in use.
    explicit GameServer(int port = 0);
    /// Drops all clients, without telling the handlers. What those use must last until it has returned.
    ~GameServer();

    int Port() const { return m_listener.Port(); }

    /// Each replaces an earlier handler. An empty one ignores its opcode.
    void Handle(uint32_t opcode, Handler handler);
    void HandleJoin(ClientHandler handler);
    void HandleLeave(ClientHandler handler);

    /// Both do nothing for a client that has left.
    void Send(ClientId client, uint32_t opcode, std::string_view body = {});
    void Disconnect(ClientId client);
    void Broadcast(uint32_t opcode, std::string_view body = {});

private:
    struct Client {
        std::unique_ptr<engine::TcpSocket> socket;
        std::thread reader;
        bool hasLeft = false;
    };

    void AcceptClients();
    void JoinDepartedClients();
    void Serve(ClientId id, Client& client);
    void Notify(const ClientHandler& handler, ClientId client);
    void Dispatch(const Message& message);

    engine::TcpListener m_listener;
    std::recursive_mutex m_mutex;
    std::map<uint32_t, Handler> m_handlers;
    ClientHandler m_onJoin;
    ClientHandler m_onLeave;
    std::map<ClientId, Client> m_clients;
    std::thread m_acceptor;
};

}  // namespace brask::serve

/*
 * Accepts clients on one thread and reads each client's frames on a thread of its own, handing
 * messages to the handler registered for their opcode. `m_mutex` guards the handlers and the
 * client table and is held while a handler runs, so handlers do not overlap. Handlers may call
 * `Send`, and `Broadcast` does, so the same thread must be able to lock it again. A client's entry
 * outlives its connection: the reader marks it as left, and the acceptor removes it when the next
 * client arrives.
 */
#include "tools/serve/GameServer.h"

#include <array>

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Log.h"

namespace brask::serve {

using namespace engine;

namespace {

constexpr uint32_t kHeartbeat = 10007;
constexpr uint32_t kHeartbeatReply = 10008;
// Messages with opcodes from here to the last one, both included, carry a four-byte time before
// their body.
constexpr uint32_t kFirstTimedOpcode = 30000;
constexpr uint32_t kLastTimedOpcode = 40000;
constexpr uint32_t kHeaderSize = 16;
constexpr uint32_t kMaxFrameSize = 16 << 20;
constexpr int kWriteTimeoutSeconds = 5;

/// Nothing once the client has gone.
std::optional<GameServer::Message> ReadMessage(TcpSocket& socket, GameServer::ClientId client) {
    std::array<char, kHeaderSize> head;
    if (!socket.ReadExactly(head)) {
        return std::nullopt;
    }
    ByteReader header({head.data(), head.size()}, ByteOrder::Big);
    const auto length = header.Read<uint32_t>();
    // The length counts the header, so 16 means an empty body. Checking first keeps the
    // subtraction below from wrapping and limits the allocation to 16 MiB.
    if (length < kHeaderSize || length > kMaxFrameSize) {
        throw Error("A frame cannot have {} bytes.", length);
    }
    GameServer::Message message = {.client = client, .opcode = header.Read<uint32_t>()};
    message.body.resize(length - kHeaderSize);
    if (!socket.ReadExactly(message.body)) {
        return std::nullopt;
    }
    if (message.opcode >= kFirstTimedOpcode && message.opcode <= kLastTimedOpcode) {
        // The time is moved out of the body: opcode 30005 with 12 bytes leaves the handler 8.
        message.time = ByteReader(message.body, ByteOrder::Big).Read<uint32_t>();
        message.body.erase(0, sizeof(uint32_t));
    }
    return message;
}

std::string MakeFrame(uint32_t opcode, std::string_view body) {
    ByteWriter frame(ByteOrder::Big);
    // A body of 5 bytes gives a length of 21.
    frame.Write(static_cast<uint32_t>(kHeaderSize + body.size()));
    frame.Write(opcode);
    frame.Write(uint64_t{0});
    frame.WriteBytes(body);
    return frame.Take();
}

// Used around thread work, because an exception that left a thread's function would end the
// process.
void WarnOnFailure(std::string_view subject, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("{}: {}", subject, error.what()));
    }
}

}  // namespace

GameServer::GameServer(int port) : m_listener(port) {
    // Registered before the acceptor starts, so even the first client's heartbeat is answered.
    Handle(kHeartbeat, [this](const Message& message) { Send(message.client, kHeartbeatReply); });
    m_acceptor =
        std::thread([this] { WarnOnFailure("The game server takes no more clients", [this] { AcceptClients(); }); });
}

GameServer::~GameServer() {
    // The order matters. Once the acceptor is joined, the table gains and loses no entries, and
    // the loop can run without the lock, which the readers need to finish. Clearing the leave
    // handler first keeps it from being called for the clients shut down here.
    m_listener.Shutdown();
    m_acceptor.join();
    HandleLeave({});
    for (auto& [id, client] : m_clients) {
        client.socket->Shutdown();
        client.reader.join();
    }
}

void GameServer::Handle(uint32_t opcode, Handler handler) {
    const std::lock_guard lock(m_mutex);
    m_handlers[opcode] = std::move(handler);
}

void GameServer::HandleJoin(ClientHandler handler) {
    const std::lock_guard lock(m_mutex);
    m_onJoin = std::move(handler);
}

void GameServer::HandleLeave(ClientHandler handler) {
    const std::lock_guard lock(m_mutex);
    m_onLeave = std::move(handler);
}

void GameServer::Send(ClientId client, uint32_t opcode, std::string_view body) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_clients.find(client);
    if (found == m_clients.end() || !found->second.socket->IsOpen()) {
        return;
    }
    try {
        found->second.socket->Write(MakeFrame(opcode, body));
    } catch (const SocketError&) {
        // This closes the socket but keeps the entry, so the loop in `Broadcast` stays valid; the
        // client's reader then notices and reports the leave.
        Disconnect(client);
    }
}

void GameServer::Disconnect(ClientId client) {
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_clients.find(client); found != m_clients.end()) {
        found->second.socket->Shutdown();
    }
}

void GameServer::Broadcast(uint32_t opcode, std::string_view body) {
    const std::lock_guard lock(m_mutex);
    for (const auto& [id, client] : m_clients) {
        Send(id, opcode, body);
    }
}

void GameServer::AcceptClients() {
    ClientId lastId = 0;
    while (std::unique_ptr<TcpSocket> socket = m_listener.Accept()) {
        socket->SetWriteTimeout(kWriteTimeoutSeconds);
        // Held until `reader` is assigned; the new thread needs this lock before it can report the
        // join.
        const std::lock_guard lock(m_mutex);
        JoinDepartedClients();
        Client& client = m_clients[++lastId];
        client.socket = std::move(socket);
        client.reader = std::thread(&GameServer::Serve, this, lastId, std::ref(client));
    }
}

// Needs the lock held by the caller. Setting `hasLeft` is a reader's last step under that lock, so
// the join does not wait for one that still needs it.
void GameServer::JoinDepartedClients() {
    for (auto& [id, client] : m_clients) {
        if (client.hasLeft) {
            client.reader.join();
        }
    }
    std::erase_if(m_clients, [](const auto& entry) { return entry.second.hasLeft; });
}

void GameServer::Serve(ClientId id, Client& client) {
    const std::string name = fmt::format("Client {}", id);
    WarnOnFailure(name, [&] {
        Notify(m_onJoin, id);
        while (const std::optional<Message> message = ReadMessage(*client.socket, id)) {
            Dispatch(*message);
        }
    });
    client.socket->Shutdown();
    WarnOnFailure(name, [&] { Notify(m_onLeave, id); });

    // Comes last, since the entry may be erased once the flag is seen.
    const std::lock_guard lock(m_mutex);
    client.hasLeft = true;
}

// This and `Dispatch` call a copy, as a handler may replace itself.
void GameServer::Notify(const ClientHandler& handler, ClientId client) {
    const std::lock_guard lock(m_mutex);
    if (const ClientHandler copy = handler) {
        copy(client);
    }
}

void GameServer::Dispatch(const Message& message) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_handlers.find(message.opcode);
    // An opcode without a handler gives an empty function, and the message is dropped.
    if (const Handler copy = found == m_handlers.end() ? Handler() : found->second) {
        copy(message);
    }
}

}  // namespace brask::serve

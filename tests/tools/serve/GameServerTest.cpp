/*
 * Checks the server's framing with raw bytes over local sockets. A frame starts with its length in
 * four bytes, most significant first and counting the whole frame, then the message number in four
 * and eight reserved bytes, so the shortest is 16 long. Join has to come first, as its answered
 * heartbeat proves that the server knows the client.
 */
#include "tools/serve/GameServer.h"

#include <gtest/gtest.h>

namespace {

using brask::serve::GameServer;
using namespace engine;
using namespace std::string_literals;

const std::string kReserved(8, '\0');

std::string Read(TcpSocket& socket, size_t count) {
    std::string bytes(count, '\0');
    return socket.ReadExactly(bytes) ? bytes : "closed";
}

/// Returns once the server has answered a heartbeat, and so knows the client.
std::unique_ptr<TcpSocket> Join(const GameServer& server) {
    std::unique_ptr<TcpSocket> client = TcpSocket::Connect("127.0.0.1", server.Port());
    // The s suffix is needed: without it the string would end at its first zero byte.
    client->Write("\0\0\0\x10\0\0\x27\x17"s + kReserved);
    EXPECT_EQ(Read(*client, 16), "\0\0\0\x10\0\0\x27\x18"s + kReserved);
    return client;
}

TEST(GameServer, HandlersGetTheTimeApartFromTheBodyAndReachAllClients) {
    GameServer server;
    server.Handle(30000, [&server](const GameServer::Message& message) {
        server.Broadcast(101, fmt::format("{} {} {}", message.client, message.time.value(), message.body));
    });
    const auto first = Join(server);
    const auto second = Join(server);

    // Message 100 has no handler, and the server has to step over its 17 bytes to reach the next
    // frame in the same write.
    const std::string unhandled = "\0\0\0\x11\0\0\0\x64"s + kReserved + "x";
    // The length 0x16 is 22: the 16 of the header, four of time and two of "hi". The time 0x100
    // comes out as 256.
    second->Write(unhandled + "\0\0\0\x16\0\0\x75\x30"s + kReserved + "\0\0\x01\0hi"s);
    for (TcpSocket* client : {first.get(), second.get()}) {
        EXPECT_EQ(Read(*client, 24), "\0\0\0\x18\0\0\0\x65"s + kReserved + "2 256 hi");
    }
}

TEST(GameServer, ABadFrameDropsOnlyItsSender) {
    GameServer server;
    server.HandleLeave([&server](GameServer::ClientId) { server.Broadcast(102); });
    const auto bystander = Join(server);
    // Shorter than a header, beyond the limit, and timed without a time.
    for (const std::string& start : {"\0\0\0\x08\0\0\0\x64"s, "\x7f\0\0\0\0\0\0\x64"s, "\0\0\0\x10\0\0\x75\x30"s}) {
        const auto sender = Join(server);
        sender->Write(start + kReserved);
        EXPECT_EQ(Read(*sender, 1), "closed");
        // The broadcast made on leaving reaches the bystander, which shows that the sender was
        // dropped and the bystander was not.
        EXPECT_EQ(Read(*bystander, 16), "\0\0\0\x10\0\0\0\x66"s + kReserved);
    }
}

TEST(GameServer, RefusesAPortInUse) {
    const GameServer server;
    EXPECT_THROW(GameServer second(server.Port()), SocketError);
}

}  // namespace

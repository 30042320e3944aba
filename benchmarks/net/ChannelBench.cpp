/*
 * Times two hundred thousand messages in each direction between a peer and Lua, through
 * NetworkManager and through a bare TcpSocket. Both sides run the same script, whose onSockets
 * counts what arrives and whose SendAll sends. For receiving, one thread writes the whole stream
 * while the timing thread pumps until Lua has counted it all. For sending, a thread drains the
 * peer while Lua writes. The plain receiver also has a reader thread, which passes packets to the
 * Lua thread through a locked queue and gets them back through a pool.
 */
#include <array>
#include <deque>
#include <lua.hpp>
#include <mutex>
#include <thread>

#include "benchmarks/support/Comparison.h"
#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Stopwatch.h"
#include "engine/scene/FrameLoop.h"
#include "net/NetworkManager.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/net/support/Peer.h"

namespace {

using BraskClient::Net::NetworkManager;
using test::Peer;
using namespace engine;

constexpr int kMessageCount = 200'000;
constexpr size_t kHeaderSize = 16;
constexpr size_t kBodySize = 64;
// 200,000 messages of 80 bytes make 16,000,000 bytes, which is how much the peer reads in each
// sending pass.
constexpr size_t kStreamSize = kMessageCount * (kHeaderSize + kBodySize);
constexpr size_t kBatchSize = 5;

// A batch alternates opcode and body, so the bodies sit at the even keys. Each adds its length
// divided by 64, which counts as one message only while bodies are kBodySize long.
constexpr const char* kScript = R"(
    Received = 0
    Network = {}
    function Network.onSockets(batch)
        for key = 1, #batch, 2 do
            Received = Received + #batch[key + 1] / 64
        end
    end
    function SendAll(send, count)
        local body = string.rep("x", 64)
        for _ = 1, count do
            send(500, body)
        end
    end)";

/// Times the way of all messages from the peer's first write until `pump` has seen them reach Lua.
template <class Pump>
void TimeReceiving(benchmark::State& state, Peer& peer, Pump pump) {
    std::string stream;
    for (int message = 0; message < kMessageCount; ++message) {
        // Message 9, for example, has opcode 501 and a body of "9" followed by 63 spaces.
        stream += Peer::GameFrame(500 + message % 8, fmt::format("{:<64}", message));
    }
    int expected = 0;
    const auto receiveAll = [&] {
        const Stopwatch watch;
        const std::jthread writer([&] { peer.Write(stream); });
        // The script never resets Received, so the target grows along with it: 200,000 for the
        // first pass, 400,000 for the second.
        for (expected += kMessageCount; pump() < expected;) {
            std::this_thread::yield();
        }
        // The time is read before the writer is joined on leaving the scope, so the join is not
        // part of it.
        return watch.Seconds();
    };
    // The first pass fills the pools, on both sides of the comparison.
    receiveAll();
    for (auto _ : state) {
        state.SetIterationTime(receiveAll());
    }
}

template <class SendAll>
void TimeSending(benchmark::State& state, Peer& peer, SendAll sendAll) {
    for (auto _ : state) {
        // Reading alongside keeps the socket's buffers from filling up while sendAll writes. The
        // thread is joined at the end of the iteration, so a pass lasts until the peer's read is
        // done.
        const std::jthread reader([&] { peer.Read(kStreamSize); });
        sendAll();
    }
}

struct Client {
    // The peer is a member, so it exists before this body asks for its port. The port must be set
    // before Retry.
    Client() {
        GameObject::Create()->AddComponent<NetworkManager>();
        NetworkManager::PortStr() = ToText(peer.Port());
        NetworkManager::Retry();
        peer.Accept();
        while (!NetworkManager::IsConnect()) {
            std::this_thread::yield();
        }
    }
    // The manager is destroyed here, before the members, so it goes while the peer and the Lua
    // host still exist.
    ~Client() { DestroyImmediate(NetworkManager::Instance()->GetGameObject()); }

    Peer peer;
    test::LuaHost lua{kScript};
};

void Receive(benchmark::State& state) {
    Client client;
    const LuaTable globals = client.lua.Lua().Globals();
    TimeReceiving(state, client.peer, [&] {
        FrameLoop::RunFrame(0.001);
        return globals.Get<int>("Received");
    });
}

void Send(benchmark::State& state) {
    Client client;
    const LuaFunction sendAll = client.lua.Lua().Load("SendAll(BraskClient.Net.NetworkManager.SendNetMessage, ...)");
    TimeSending(state, client.peer, [&] { sendAll.Call(kMessageCount); });
}

struct PlainClient {
    PlainClient() {
        peer.Accept();
        luaL_openlibs(L);
        luaL_dostring(L, kScript);
    }
    ~PlainClient() { lua_close(L); }

    Peer peer;
    // Members are initialised in order of declaration: the peer comes first because its port is
    // needed here, and the connection is made before the constructor's body accepts it.
    std::unique_ptr<TcpSocket> socket = TcpSocket::Connect("127.0.0.1", peer.Port());
    lua_State* L = luaL_newstate();
};

class PlainReceiver {
public:
    explicit PlainReceiver(PlainClient& client) : m_socket(*client.socket), L(client.L) {
        // The three results stay at the bottom of the stack, in the places that StackPlace names.
        // The stack must be empty beforehand.
        luaL_dostring(L, "return Network.onSockets, require('table.clear'), {}");
    }
    // Shutting the socket down ends the reader's wait in Read; without that, joining m_reader
    // afterwards could block.
    ~PlainReceiver() { m_socket.Shutdown(); }

    /// Returns the number of messages that Lua has seen.
    int Pump() {
        while (DeliverBatch()) {
        }
        lua_getglobal(L, "Received");
        const auto received = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return received;
    }

private:
    enum StackPlace { kOnSockets = 1, kClear, kTable };

    struct Packet {
        uint32_t opcode = 0;
        std::string body;
    };

    /// A locked queue; it serves as the pool too.
    class Packets {
    public:
        void Put(std::unique_ptr<Packet> packet) {
            const std::lock_guard lock(m_mutex);
            m_packets.push_back(std::move(packet));
        }

        std::unique_ptr<Packet> Take() {
            const std::lock_guard lock(m_mutex);
            if (m_packets.empty()) {
                return nullptr;
            }
            std::unique_ptr<Packet> packet = std::move(m_packets.front());
            m_packets.pop_front();
            return packet;
        }

    private:
        std::mutex m_mutex;
        std::deque<std::unique_ptr<Packet>> m_packets;
    };

    void ReadAll() {
        std::array<char, 8192> buffer;
        std::string pending;
        while (const size_t count = m_socket.Read(buffer)) {
            pending.append(buffer.data(), count);
            // Only whole frames are removed. With 200 bytes pending and frames of 80, Split leaves
            // 40, so the first 160 are erased and the rest waits for the next read.
            pending.erase(0, pending.size() - Split(pending).size());
        }
    }

    /// Returns what is left after the whole frames.
    std::string_view Split(std::string_view bytes) {
        while (bytes.size() >= kHeaderSize) {
            ByteReader header(bytes, ByteOrder::Big);
            const auto length = header.Read<uint32_t>();
            // The length counts the header too. A frame that is not all there yet stays in place
            // until more bytes arrive.
            if (length > bytes.size()) {
                break;
            }
            std::unique_ptr<Packet> packet = m_pool.Take();
            if (!packet) {
                packet = std::make_unique<Packet>();
            }
            packet->opcode = header.Read<uint32_t>();
            // Assigning to a pooled packet's body can reuse the memory the string already has.
            packet->body = bytes.substr(kHeaderSize, length - kHeaderSize);
            m_queue.Put(std::move(packet));
            bytes.remove_prefix(length);
        }
        return bytes;
    }

    bool DeliverBatch() {
        int key = 0;
        // The room is checked before a packet is taken, so a full batch of ten entries never
        // removes a sixth packet from the queue.
        for (std::unique_ptr<Packet> packet; key < int{2 * kBatchSize} && (packet = m_queue.Take());) {
            lua_pushinteger(L, packet->opcode);
            lua_rawseti(L, kTable, ++key);
            lua_pushlstring(L, packet->body.data(), packet->body.size());
            lua_rawseti(L, kTable, ++key);
            m_pool.Put(std::move(packet));
        }
        if (key == 0) {
            return false;
        }
        // The batch goes to onSockets first and is then emptied by table.clear, so one table
        // serves all batches. The pushes are copies, which keeps the three places below intact.
        for (const int function : {kOnSockets, kClear}) {
            lua_pushvalue(L, function);
            lua_pushvalue(L, kTable);
            lua_pcall(L, 1, 0, 0);
        }
        return true;
    }

    TcpSocket& m_socket;
    lua_State* L;
    Packets m_queue;
    Packets m_pool;
    // Declared last, so the thread starts once the queue and pool exist, and is joined before they
    // are destroyed.
    std::jthread m_reader{[this] { ReadAll(); }};
};

void ReceivePlainly(benchmark::State& state) {
    PlainClient client;
    PlainReceiver receiver(client);
    TimeReceiving(state, client.peer, [&] { return receiver.Pump(); });
}

int WriteFrame(lua_State* L) {
    size_t size = 0;
    const char* body = lua_tolstring(L, 2, &size);
    ByteWriter frame(ByteOrder::Big);
    // The header is a length of 4 bytes, an opcode of 4 and 8 zero bytes, 16 in all; a body of 64
    // gives a length of 80.
    frame.Write(static_cast<uint32_t>(kHeaderSize + size));
    frame.Write(static_cast<uint32_t>(lua_tointeger(L, 1)));
    frame.Write(uint64_t{0});
    frame.WriteBytes({body, size});
    static_cast<TcpSocket*>(lua_touserdata(L, lua_upvalueindex(1)))->Write(frame.Bytes());
    return 0;
}

void SendPlainly(benchmark::State& state) {
    PlainClient client;
    TimeSending(state, client.peer, [&] {
        lua_getglobal(client.L, "SendAll");
        // Light userdata is a bare pointer that Lua does not own; WriteFrame finds it as its first
        // upvalue.
        lua_pushlightuserdata(client.L, client.socket.get());
        lua_pushcclosure(client.L, WriteFrame, 1);
        lua_pushinteger(client.L, kMessageCount);
        lua_call(client.L, 2, 0);
    });
}

const bench::Comparison kReceive("net/receive", 1.5, Receive, ReceivePlainly, bench::Clock::Manual);
const bench::Comparison kSend("net/send", 0.5, Send, SendPlainly);

}  // namespace

/*
 * Collects what the network's threads report in one queue, and runs the session's callbacks from
 * it in `DispatchMessageArray`. The result of connecting, a disconnect and a message all travel as
 * pooled packets, told apart by `Type`. A data packet goes from the queue to `_listPacket`,
 * through `OnProcessMsgArray` to `m_delivered`, and back to the pool; an event skips both lists.
 * Sending bypasses the queue: the body is encrypted if its opcode calls for it, and passed to the
 * client.
 */
#include "net/transport/Session.h"

#include <algorithm>
#include <iterator>

#include "core/CustomTimer.h"
#include "core/Debugger.h"
#include "engine/scene/FrameLoop.h"
#include "net/NetSwitches.h"
#include "net/crypto/ChannelKey.h"
#include "net/transport/Connection.h"
#include "net/transport/NetClient.h"
#include "net/wire/NetworkPacketPool.h"

namespace BraskClient::Net {

using namespace BraskEngine::Net;
using namespace engine;
using enum NetMsgType;

namespace {

constexpr size_t kBatchSize = 5;
// Reached after 50 full batches in one dispatch; the packets then go back under a single lock, and
// the list starts anew.
constexpr size_t kMostKeptFromPool = 250;

}  // namespace

Session::Session() : m_pool(NetworkPacketPool::Instance()) {}

Session::~Session() {
    Dispose();
}

void Session::Connect(std::string host, int port, std::unique_ptr<NetworkPacketParserBase> parser) {
    if (m_netClient) {
        throw Error("A session connects only once. Make a new one.");
    }
    // These run on the threads named in `NetClient::Callbacks`, so they do nothing but fill the
    // queue, which has its own lock.
    NetClient::Callbacks callbacks = {
        .m_onConnect = [this](std::optional<NetError> error) { PutEvent(MsgType_Connected, std::move(error)); },
        .m_onReceive = [this](std::span<PacketPtr> packets) { PutMessages(packets); },
        .m_onDisconnect = [this] { PutEvent(MsgType_Error, NetError{0, "disconnect"}); },
    };
    m_netClient = std::make_unique<NetClient>(std::move(callbacks), std::move(parser));
    m_netClient->Connect(std::move(host), port);
}

void Session::Send(uint32_t opcode, std::optional<std::string_view> body) {
    // Comes before the check of the body, so a covered opcode without one does not throw here: the
    // message is just dropped.
    if (!m_netClient || Disposed()) {
        return;
    }
    if (!ChannelKey::Covers(opcode)) {
        // Without encryption a missing body and an empty one are the same message.
        m_netClient->Send(opcode, body.value_or(""));
    } else if (body) {
        m_netClient->Send(opcode, ChannelKey::Encrypt(*body));
    } else {
        throw Error("Opcode {} is encrypted, and so needs a body. It may be empty.", opcode);
    }
}

void Session::SendImmediately(uint32_t opcode, std::string_view body) {
    if (m_netClient) {
        m_netClient->SendImmediately(opcode, body);
    }
}

// The timer is read again only after a callback: between two, the loop does no more than file a few packets, which
// takes far less than the millisecond that the timer counts in, and reading the clock for each packet would cost more
// than filing it.
void Session::DispatchMessageArray() {
    // Read once before the loop: if the time is already used up, no packet leaves the queue in
    // this call.
    bool timedOut = BraskEngine::CustomTimer::NetTimer().TimeOut();
    while (!timedOut && !Disposed()) {
        PacketPtr packet = m_msgQueue.Get();
        if (!packet) {
            break;
        }
        if (packet->Type != MsgType_Data) {
            DispatchEvent(std::move(packet));
        } else {
            _listPacket.push_back(std::move(packet));
            // With seven data packets waiting, the fifth completes a batch, and the other two are
            // handed over after the loop.
            if (_listPacket.size() < kBatchSize) {
                continue;
            }
            HandOverBatch();
        }
        timedOut = BraskEngine::CustomTimer::NetTimer().TimeOut();
    }
    // Leaves `_listPacket` empty between calls, so that packets taken from the queue do not wait
    // for the next dispatch.
    if (!_listPacket.empty()) {
        HandOverBatch();
    }
    m_pool->Recycle(m_delivered);
}

void Session::ClearAllMsg() {
    // Looking at the queue is enough, as a finished dispatch leaves nothing in `_listPacket` or
    // `m_delivered`.
    while (PacketPtr packet = m_msgQueue.Get()) {
        m_pool->Recycle(std::move(packet));
    }
}

Connection* Session::GetConnection() const {
    return m_netClient ? m_netClient->GetConnection() : nullptr;
}

bool Session::IsConnect() const {
    const Connection* connection = GetConnection();
    return connection && connection->Connected();
}

double Session::SendBytes() const {
    const Connection* connection = GetConnection();
    return connection ? static_cast<double>(connection->SentBytes()) : 0;
}

double Session::ReceiveBytes() const {
    const Connection* connection = GetConnection();
    return connection ? static_cast<double>(connection->ReceivedBytes()) : 0;
}

void Session::DisposeManaged() {
    if (m_netClient) {
        // The client itself stays until the session is destroyed, since other threads may be
        // inside `Send` or one of the getters.
        m_netClient->Dispose();
    }
}

void Session::PutEvent(NetMsgType type, std::optional<NetError> error) {
    PacketPtr packet = m_pool->GetOneNetworkPacket();
    packet->Type = type;
    packet->Error = std::move(error);
    // A span over the one local pointer, which `Put` leaves null.
    m_msgQueue.Put({&packet, 1});
}

void Session::PutMessages(std::span<PacketPtr> packets) {
    for (const PacketPtr& packet : packets) {
        if (NetSwitches::TestDebugLog) {
            Debugger::Log("addMsg:{0}", packet->Opcode);
        }
        // Packets come from the pool with `MsgType_None`, and the dispatch would take any type but
        // `MsgType_Data` for an event.
        packet->Type = MsgType_Data;
    }
    m_msgQueue.Put(packets);
}

void Session::DispatchEvent(PacketPtr packet) {
    const auto& callback = packet->Type == MsgType_Connected ? OnConnected : OnDisconnect;
    Guarded("a connection's event", [&] { callback(packet->Error); });
    // Only after the callback, which gets a reference to the error inside the packet. Once stored,
    // the packet can be taken and reset by another thread at once.
    m_pool->Recycle(std::move(packet));
}

void Session::HandOverBatch() {
    Guarded("a batch of messages", [this] { OnProcessMsgArray(_listPacket); });
    // Moved only after the callback has seen them. From here on the packets may be reused, so a
    // callback must not keep pointers to them.
    std::ranges::move(_listPacket, std::back_inserter(m_delivered));
    _listPacket.clear();
    if (m_delivered.size() >= kMostKeptFromPool) {
        m_pool->Recycle(m_delivered);
    }
}

}  // namespace BraskClient::Net

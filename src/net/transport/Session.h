#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/lifetime/DisposableObject.h"
#include "engine/object/Delegate.h"
#include "net/transport/NetMsgQueue.h"
#include "net/wire/NetworkPacketParserBase.h"

namespace BraskClient::Net {

class Connection;
class NetClient;

/// One connection as its manager sees it: all that the network's threads learn is queued, and handed over on the main
/// thread. A session is never connected twice. Once `Connect` has returned, any thread may send, ask and dispose.
class Session final : public DisposableObject {
public:
    Session();
    ~Session() override;

    void Connect(std::string host, int port, std::unique_ptr<NetworkPacketParserBase> parser);

    /// Queues a message. Throws when it is to be encrypted and there is no body or no `ChannelKey`.
    void Send(uint32_t opcode, std::optional<std::string_view> body);
    /// Writes a message on the spot, never encrypted, and then ends the connection.
    void SendImmediately(uint32_t opcode, std::string_view body);

    /// Runs the callbacks for what waits, until `CustomTimer::NetTimer` runs out. They may dispose the session.
    void DispatchMessageArray();
    /// Main thread only.
    void ClearAllMsg();

    /// Null while there is none.
    Connection* GetConnection() const;
    bool IsConnect() const;
    double SendBytes() const;
    double ReceiveBytes() const;

    /// The error is empty on success.
    engine::Action<const std::optional<NetError>&> OnConnected;
    engine::Action<const std::optional<NetError>&> OnDisconnect;
    /// Gets the messages in batches of five, and the rest at the end. An event overtakes a batch that is not full.
    engine::Action<const std::vector<PacketPtr>&> OnProcessMsgArray;

private:
    void DisposeManaged() override;

    void PutEvent(BraskEngine::Net::NetMsgType type, std::optional<NetError> error);
    void PutMessages(std::span<PacketPtr> packets);
    /// A connection's event, which overtakes the data packets not yet handed over.
    void DispatchEvent(PacketPtr packet);
    void HandOverBatch();

    const std::shared_ptr<BraskEngine::Net::NetworkPacketPool> m_pool;
    BraskEngine::Net::NetMsgQueue m_msgQueue;
    std::vector<PacketPtr> _listPacket;
    /// They go back to the pool many at a time, as the receive thread wants the same lock for each packet.
    std::vector<PacketPtr> m_delivered;
    std::unique_ptr<NetClient> m_netClient;
};

}  // namespace BraskClient::Net

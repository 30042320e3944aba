#pragma once

#include "net/channel/ChannelManager.h"

namespace BraskClient::Net {

class PCSDKNetworkManager;
extern template class ChannelManager<PCSDKNetworkManager>;

/// Owns the local channel to the PC SDK's host process, which carries the opcodes below 100. It reconnects by itself,
/// and reports to the Lua module `PCSDKNetCtrl`. `ChannelKey` holds the key of its encrypted bodies.
/// It reads the settings "pcChannel.host" and "pcChannel.port".
class PCSDKNetworkManager final : public ChannelManager<PCSDKNetworkManager> {
    BRASK_CLASS(PCSDKNetworkManager, engine::Behaviour)

public:
    static constexpr uint32_t OPCODE_HEARTTICK = 0;
    static constexpr uint32_t OPCODE_HEARTTICK_RESPONE = 0;
    static const ChannelProfile kProfile;
    static constexpr float kHeartRate = 5;

    /// A lost channel is tried once more often than this.
    static inline int MaxReconnectCount = 5;
    /// The address of the current connection.
    static inline std::string GameServerIP;
    static inline int GameServerPort = 0;
    /// Only shown in the log: the heartbeat's period is fixed. Each new component sets it back.
    static inline float heartRate = kHeartRate;

    /// Takes `PortStr` from the first argument of the program. False when there is none.
    bool GetPort();
    /// Reads the port and connects.
    void Init();
    static void OnInit();

    /// Throws for an encrypted opcode without a body, or before there is a key.
    static void SendNetMessage(uint32_t opcode, const LuaStringBuffer& body);

    /// These two do nothing. Scripts still call them.
    static void ReconnectOnInit() {}
    void Reset() {}

protected:
    void Awake() override;
    void OnDestroy() override;

    std::unique_ptr<NetworkPacketParserBase> MakeParser() const override;
    float HeartRate() const override { return heartRate; }
    void OnConnecting(const std::string& host, int port) override;
    void OnConnect(const std::optional<NetError>& error) override;
    void OnDisconnect(const std::optional<NetError>& error) override;
    void OnHeartbeatReply() override;
    void OnHeartbeatSent(int count) override;
    void OnHeartbeatOff() override;

private:
    void RetryOrGiveUp(std::string_view givingUpLine);

    /// Stays set after giving up, until a connection succeeds.
    bool m_isReconnect = false;
    int m_reconnectCount = 0;
};

}  // namespace BraskClient::Net

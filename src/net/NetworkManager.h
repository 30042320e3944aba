#pragma once

#include <array>

#include "engine/base/OrderedMap.h"
#include "net/channel/ChannelManager.h"

namespace BraskClient::Net {

class NetworkManager;
extern template class ChannelManager<NetworkManager>;

/// Owns the connection to the game server, and is the scripts' entry to it. It reports to the Lua module `Network`.
/// It reads the settings "gameServer.host" and "gameServer.port".
class NetworkManager final : public ChannelManager<NetworkManager> {
    BRASK_CLASS(NetworkManager, engine::Behaviour)
    /// It counts each message without a virtual call.
    friend class ChannelManager<NetworkManager>;

public:
    static constexpr uint32_t OPCODE_HEARTTICK = 10007;
    static constexpr uint32_t OPCODE_HEARTTICK_RESPONE = 10008;
    static const ChannelProfile kProfile;

    /// Lua is warned above the upper limit, and told of the recovery below the lower one. An upper limit below 1
    /// switches the check off.
    static inline int PingUpLimit = 0;
    static inline int PingDownLimit = 0;
    /// Held for the scripts.
    static inline int PingIntervalLimit = 0;
    static inline bool CheckPing = false;

    static void OnInit();
    static void ReconnectOnInit();

    /// Opcodes below 100 go to the PC SDK's channel.
    static void SendNetMessage(uint32_t opcode, const LuaStringBuffer& body);
    /// Sends what the security plug-in makes of the message.
    static void SendNetMessageSecurity(uint32_t opcode, const LuaStringBuffer& body, std::string_view name);
    /// Queues the plug-in's result. Any thread may call it.
    static void SendNetMessageInsImmediately2(uint32_t command, std::string_view bytes);

    void SetCheckPing(bool check, int up, int down, int interval);
    void MessageCountMapLogAndClear();
    /// Does nothing. Scripts still call it.
    void Reset() {}

    /// The address of the current connection.
    std::string GameServerIP;
    int GameServerPort = 0;
    /// Only shown in the log: the heartbeat's period is fixed.
    float heartRate = 1;

protected:
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    std::unique_ptr<NetworkPacketParserBase> MakeParser() const override;
    float HeartRate() const override { return heartRate; }
    void OnConnecting(const std::string& host, int port) override;
    void OnConnect(const std::optional<NetError>& error) override;
    void OnDisconnect(const std::optional<NetError>& error) override;
    /// Inline, as it runs for every message.
    void OnMessage(uint32_t opcode) final {
        RecentCount& recent = m_recentCounts[opcode % m_recentCounts.size()];
        if (!recent.count || recent.opcode != opcode) [[unlikely]] {
            recent = {opcode, &mMessageCountMap[opcode]};
        }
        ++*recent.count;
    }
    void OnHeartbeatSent(int /*count*/) override { CheckStart = true; }

private:
    static void ArmPingCheck(bool check);
    void WatchPing() const;

    /// A heartbeat has left since the check was armed.
    static inline std::atomic<bool> CheckStart = false;
    /// Lua has been warned, and not yet told of the recovery.
    static inline bool IsPingError = false;

    /// The counts of recent opcodes, found without a look-up. The map keeps its entries in place until it is cleared.
    struct RecentCount {
        uint32_t opcode = 0;
        int64_t* count = nullptr;
    };

    engine::OrderedMap<uint32_t, int64_t> mMessageCountMap;
    std::array<RecentCount, 16> m_recentCounts;
};

}  // namespace BraskClient::Net

#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lifetime/PlacedManager.h"
#include "engine/base/DateTime.h"
#include "lua/LuaStringBuffer.h"
#include "net/channel/LuaBatch.h"
#include "net/channel/PeriodicThread.h"
#include "net/wire/NetworkPacket.h"

class HeartTickCheck;

namespace BraskClient::Net {

class NetworkPacketParserBase;
class Session;

/// The constants in which the channels differ.
struct ChannelProfile {
    std::string_view hostSetting;
    std::string_view portSetting;
    std::string_view threadName;
    std::string_view connectLine;  ///< Takes the host and the port.
    std::string_view retryLine;
    std::string_view closeLine;
};

/// What the managers of the game server's connection and of the PC SDK's share: the current session, its heartbeat,
/// the reconnect cache, and the hand-over to Lua. `T` is the manager; it supplies `kProfile` and the heartbeat's
/// opcodes. The static functions act on the registered manager, and do nothing without one.
/// Main thread only, except where a member says otherwise.
template <class T>
class ChannelManager : public PlacedManager<T> {
public:
    /// Where the next connection goes. They start from the settings.
    static std::string& Host();
    static std::string& PortStr();

    /// Stamped at every `HeartPongRate`-th heartbeat. A reply tells Lua the milliseconds since.
    static inline std::atomic<engine::DateTime> RecordDT = engine::DateTime::Now();
    static inline std::atomic<int> HeartPongRate = 40;
    /// When the last heartbeat left, and half of the last round trip in milliseconds.
    static inline std::atomic<engine::DateTime> PingStart;
    static inline std::atomic<int> Ping = 0;
    /// The heartbeats that are sent in the background before the session is closed.
    static inline std::atomic<int> HeartStopTimeGap = 120;

    /// Replaces the session. Throws, and leaves the old one alone, when `PortStr` is no number.
    void SendConnect();
    static void Retry();
    static bool IsConnect();

    /// Writes on the spot, without encryption, and then ends the connection.
    static void SendNetMessageImmediately(uint32_t opcode, const LuaStringBuffer& body);
    /// Drops the received messages that Lua has not been given yet.
    void ClearAllMsg();

    /// Keeps a whole frame, header included, for `SendCacheMessage`. Throws when it is too short to have an opcode.
    static void CacheMessage(const LuaStringBuffer& frame);
    /// Sends the kept frames as they are. Without a connection they stay.
    static void SendCacheMessage();
    /// Frames with this opcode are never kept.
    static void AddSkipCode(int opcode) { m_SkipOpcode.push_back(opcode); }

    /// These switch the watchdog too.
    static void EnableHeartTick();
    static void DisableHeartTick();
    void SendHeartTick();

    void Close();
    void Logout() { Close(); }
    static void LogoutStatic();
    /// Closes, and ends the heartbeat thread for good.
    void Exit();

    /// Earlier sessions count too.
    double sendBytes() const;
    double receiveBytes() const;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    virtual std::unique_ptr<NetworkPacketParserBase> MakeParser() const = 0;
    virtual float HeartRate() const = 0;
    virtual void OnConnecting(const std::string& host, int port) = 0;
    /// `error` is empty on success.
    virtual void OnConnect(const std::optional<NetError>& error) = 0;
    virtual void OnDisconnect(const std::optional<NetError>& error) = 0;
    /// For each message but the heartbeat's reply.
    virtual void OnMessage(uint32_t /*opcode*/) {}
    virtual void OnHeartbeatReply() {}
    /// These two also run on the heartbeat thread.
    virtual void OnHeartbeatSent(int count) = 0;
    virtual void OnHeartbeatOff() {}

    /// Null while there is none. Any thread may ask, and send on it.
    static std::shared_ptr<Session> CurrentSession();
    bool IsSendingHeartbeats() const { return m_SendHeart; }

    static void DescribeChannel(engine::ClassBuilder<T>& type);

private:
    void CloseSession();
    void ProcessMsgs(const std::vector<BraskEngine::Net::PacketPtr>& packets);
    void TakeHeartbeatReply();
    void ReduceMsgMemCache();

    void StartHeartbeat();
    void StopWatchdog();
    void StopSendingHeartbeats();
    void RunHeartbeatRound();

    static inline std::mutex s_sessionMutex;
    static inline std::shared_ptr<Session> m_session;
    static inline std::vector<int> m_SkipOpcode;

    std::atomic<double> m_prevTotalSend = 0;
    std::atomic<double> m_prevTotalReceive = 0;
    std::vector<std::string> m_cacheMsgAry;
    LuaBatch m_batch;
    bool m_hasReceived = false;  ///< Since the watchdog was last fed.
    engine::Handle<HeartTickCheck> mCheck;
    bool m_isExit = false;

    /// Held for a whole round of the heartbeat thread, so that a round never closes a session newer than its decision.
    std::recursive_mutex m_heartMutex;
    std::atomic<bool> m_SendHeart = false;
    bool m_isNeedHeartBeat = true;  ///< False from a time-out in the background until the application resumes.
    bool m_isPause = false;
    int m_roundsSincePause = 0;
    int HeartTickCount = 0;
    std::optional<PeriodicThread> m_heartThread;
};

}  // namespace BraskClient::Net

/*
 * Runs one network channel per manager type: it opens and closes the session, keeps the heartbeat
 * going and passes received messages to Lua. SendConnect wires a new session to the handlers here;
 * Update then dispatches its messages on the main thread, and ProcessMsgs collects them in a batch
 * for the scripts. A background thread sends the heartbeats and may close the session itself after
 * a long pause. Two locks guard what it shares with the main thread: s_sessionMutex covers just
 * the session pointer, m_heartMutex whole heartbeat decisions, and where both are needed
 * m_heartMutex is taken first.
 */
#include "net/channel/ChannelManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/CustomTimer.h"
#include "core/EngineExtends.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/object/DateTimeType.h"
#include "net/NetworkManager.h"
#include "net/PCSDKNetworkManager.h"
#include "net/channel/HeartTickCheck.h"
#include "net/transport/Connection.h"
#include "net/transport/Session.h"
#include "net/wire/MemCache.h"
#include "net/wire/NetworkPacketParser.h"

namespace BraskClient::Net {

using BraskEngine::CustomTimer;
using namespace engine;

namespace {

constexpr float kCacheTrimSeconds = 300;
constexpr double kHeartbeatSeconds = 1;

int MillisecondsSince(DateTime moment) {
    using Limits = std::numeric_limits<int>;
    // Clamped, since a long span does not fit: 30 days are 2,592,000,000 ms, above the int maximum
    // of 2,147,483,647, and give that maximum. A clock that was set back gives a negative result.
    const int64_t elapsed = (DateTime::Now().Ticks() - moment.Ticks()) / DateTime::kTicksPerMillisecond;
    return static_cast<int>(std::clamp<int64_t>(elapsed, Limits::min(), Limits::max()));
}

template <auto* variable, class T>
void DescribeAtomic(ClassBuilder<T>& type, const char* name) {
    using Plain = decltype(variable->load());
    // An atomic cannot be copied, so scripts see its plain value through load and store. The
    // variable is a template argument, which leaves the lambdas without captures and lets the plus
    // sign turn them into function pointers.
    type.Property(name, +[] { return variable->load(); }, +[](Plain value) { variable->store(value); }, Scripted);
}

template <std::string& (*text)(), class T>
void DescribeText(ClassBuilder<T>& type, const char* name) {
    type.Property(name, +[] { return text(); }, +[](std::string_view value) { text() = value; }, Scripted);
}

}  // namespace

template <class T>
std::string& ChannelManager<T>::Host() {
    // One string per manager type, read from the settings at the first call only. Later changes
    // come through the returned reference and apply from the next SendConnect.
    static std::string host = Settings::GetString(T::kProfile.hostSetting, "127.0.0.1");
    return host;
}

template <class T>
std::string& ChannelManager<T>::PortStr() {
    static std::string port = ToText(Settings::GetInt(T::kProfile.portSetting, 6380));
    return port;
}

template <class T>
void ChannelManager<T>::SendConnect() {
    Debugger::Log(T::kProfile.connectLine, Host(), PortStr());
    // Parsed before anything is closed, so that a bad port throws while the old session still
    // runs.
    const int port = Text::Parse<int>(PortStr());
    OnConnecting(Host(), port);
    // Also turns the heartbeat off. It stays off for the new session until EnableHeartTick is
    // called.
    Close();

    auto session = std::make_shared<Session>();
    // The handlers are set before Connect, so that no early event finds them empty.
    session->OnConnected = Bind(this, &ChannelManager::OnConnect);
    session->OnDisconnect = Bind(this, &ChannelManager::OnDisconnect);
    session->OnProcessMsgArray = Bind(this, &ChannelManager::ProcessMsgs);
    session->Connect(Host(), port, MakeParser());

    // Stored only after Connect has returned. Until then CurrentSession gives null, and if Connect
    // throws, no half-open session is left behind.
    const std::lock_guard lock(s_sessionMutex);
    m_session = std::move(session);
}

template <class T>
void ChannelManager<T>::Retry() {
    Debugger::Log(T::kProfile.retryLine);
    if (const Handle<T> manager = T::Instance()) {
        manager->SendConnect();
    }
}

template <class T>
bool ChannelManager<T>::IsConnect() {
    // The local copy keeps the session alive between the two tests, even if another thread closes
    // it meanwhile.
    const std::shared_ptr<Session> session = CurrentSession();
    return session && session->IsConnect();
}

template <class T>
void ChannelManager<T>::SendNetMessageImmediately(uint32_t opcode, const LuaStringBuffer& body) {
    if (const std::shared_ptr<Session> session = CurrentSession()) {
        // A null body is sent as an empty one.
        session->SendImmediately(opcode, body.m_buffer.value_or(""));
    }
}

template <class T>
void ChannelManager<T>::ClearAllMsg() {
    if (const std::shared_ptr<Session> session = CurrentSession()) {
        session->ClearAllMsg();
    }
}

template <class T>
void ChannelManager<T>::CacheMessage(const LuaStringBuffer& frame) {
    if (!frame || !CurrentSession()) {
        return;
    }
    // Both channels look where the game server's frame has its opcode.
    const auto opcode = static_cast<int>(NetworkPacketParser::OpcodeOf(*frame.m_buffer));
    if (std::ranges::find(m_SkipOpcode, opcode) != m_SkipOpcode.end()) {
        Debugger::LogError("CacheCacheMessageIns skip code:{0}", opcode);
        return;
    }
    T::Instance()->m_cacheMsgAry.push_back(*frame.m_buffer);
}

template <class T>
void ChannelManager<T>::SendCacheMessage() {
    const std::shared_ptr<Session> session = CurrentSession();
    if (Connection* connection = session ? session->GetConnection() : nullptr) {
        // The list is emptied before the first send, so no frame can go out twice. The frames go
        // straight to the connection because they already have their header.
        for (std::string& frame : std::exchange(T::Instance()->m_cacheMsgAry, {})) {
            connection->Send(std::move(frame));
        }
    }
}

template <class T>
void ChannelManager<T>::EnableHeartTick() {
    if (const Handle<T> manager = T::Instance()) {
        manager->StartHeartbeat();
    }
}

template <class T>
void ChannelManager<T>::DisableHeartTick() {
    if (const Handle<T> manager = T::Instance()) {
        manager->StopSendingHeartbeats();
        manager->StopWatchdog();
    }
}

template <class T>
void ChannelManager<T>::SendHeartTick() {
    // The mutex is recursive because RunHeartbeatRound already holds it when it calls this;
    // scripts can call it directly as well.
    const std::lock_guard lock(m_heartMutex);
    const std::shared_ptr<Session> session = CurrentSession();
    if (!session) {
        return;
    }
    const DateTime now = DateTime::Now();
    const int rate = HeartPongRate;
    // At a rate of 40, the stamp is renewed at counts 0, 40, 80 and so on. A rate of 0 would
    // divide by zero, so it stamps only at count 0.
    if ((rate == 0 ? HeartTickCount : HeartTickCount % rate) == 0) {
        RecordDT = now;
    }
    // Set before the send, or a quick reply could be measured against the previous heartbeat.
    PingStart = now;
    session->Send(T::OPCODE_HEARTTICK, std::nullopt);
    OnHeartbeatSent(++HeartTickCount);
}

template <class T>
void ChannelManager<T>::Close() {
    // Waits for a running heartbeat round to end, so that no later round sends while the session
    // is being closed.
    DisableHeartTick();
    CloseSession();
}

template <class T>
void ChannelManager<T>::LogoutStatic() {
    if (const Handle<T> manager = T::Instance()) {
        manager->Close();
    }
}

template <class T>
void ChannelManager<T>::Exit() {
    // Set first, so that StartHeartbeat cannot create the thread again.
    m_isExit = true;
    // Joins the thread. The caller must not hold m_heartMutex, since a round waiting for that
    // mutex would never end.
    m_heartThread.reset();
    Close();
}

template <class T>
double ChannelManager<T>::sendBytes() const {
    const std::shared_ptr<Session> session = CurrentSession();
    // With two closed sessions of 300 and 200 bytes and 50 on the current one, the result is 550.
    return m_prevTotalSend + (session ? session->SendBytes() : 0);
}

template <class T>
double ChannelManager<T>::receiveBytes() const {
    const std::shared_ptr<Session> session = CurrentSession();
    return m_prevTotalReceive + (session ? session->ReceiveBytes() : 0);
}

template <class T>
void ChannelManager<T>::Awake() {
    this->RegisterInstance();
    mCheck = EngineExtends::AddUniqueCompoment<HeartTickCheck>(*this->GetGameObject());
    // The method is found by its name, so this text must match the ByName entry in
    // DescribeChannel.
    this->InvokeRepeating("ReduceMsgMemCache", kCacheTrimSeconds, kCacheTrimSeconds);
}

template <class T>
void ChannelManager<T>::Update() {
    if (!this->IsRegistered()) {
        return;
    }
    CustomTimer::NetTimer().Reset();
    CustomTimer::NetTimer().SetOtherTime(CustomTimer::SharedTimer().GetTime());
    if (const std::shared_ptr<Session> session = CurrentSession()) {
        // Scripts run inside this call and may close the session; the local pointer keeps it alive
        // until the call returns.
        session->DispatchMessageArray();
    }
    // Once for all that this frame handed over: the watchdog is only read in its own update.
    if (std::exchange(m_hasReceived, false) && mCheck) {
        mCheck->ResetTime();
    }
    // A script may have replaced the session meanwhile.
    if (const std::shared_ptr<Session> session = CurrentSession(); session && session->GetConnection()) {
        session->GetConnection()->DoMainUpdate();
    }
}

template <class T>
void ChannelManager<T>::OnApplicationPause(bool paused) {
    const std::lock_guard lock(m_heartMutex);
    m_isPause = paused;
    m_roundsSincePause = 0;
    // The heartbeat thread may not touch the watchdog, which sleeps in the background anyway.
    if (!paused && !std::exchange(m_isNeedHeartBeat, true) && !m_SendHeart) {
        StopWatchdog();
    }
}

template <class T>
void ChannelManager<T>::OnDestroy() {
    // The thread's rounds use this object, so it must be joined before anything else is torn down.
    m_heartThread.reset();
    // The session is static and shared by all instances of the type, so a duplicate must not close
    // it.
    if (this->IsRegistered()) {
        CloseSession();
    }
    m_batch = {};
}

template <class T>
std::shared_ptr<Session> ChannelManager<T>::CurrentSession() {
    const std::lock_guard lock(s_sessionMutex);
    return m_session;
}

template <class T>
void ChannelManager<T>::CloseSession() {
    std::unique_lock lock(s_sessionMutex);
    // Taking the pointer out under the lock means that of two threads closing at once only one
    // disposes of the session and counts its bytes. Dispose runs after the unlock, so that it does
    // not hold up CurrentSession.
    const std::shared_ptr<Session> session = std::exchange(m_session, nullptr);
    lock.unlock();
    if (session) {
        session->Dispose();
        m_prevTotalSend += session->SendBytes();
        m_prevTotalReceive += session->ReceiveBytes();
    }
    Debugger::LogForce(T::kProfile.closeLine);
}

template <class T>
void ChannelManager<T>::ProcessMsgs(const std::vector<PacketPtr>& packets) {
    m_hasReceived = true;
    for (const PacketPtr& packet : packets) {
        if (packet->Opcode == T::OPCODE_HEARTTICK_RESPONE) {
            TakeHeartbeatReply();
        } else {
            static_cast<T&>(*this).OnMessage(packet->Opcode);
            // The batch refers to the opcode and the body without copying them. They last until
            // Deliver because the caller's vector holds the packets.
            m_batch.Add(packet->Opcode, packet->Body());
        }
    }
    m_batch.Deliver();
}

template <class T>
void ChannelManager<T>::TakeHeartbeatReply() {
    // This is the time since the last stamp, not the round trip: at a rate of 40 and one heartbeat
    // a second, it grows to about 40,000 ms before the next stamp.
    m_batch.Add(T::OPCODE_HEARTTICK_RESPONE, MillisecondsSince(RecordDT));
    // A peer may speak first, and then there is no round trip.
    if (const DateTime sent = PingStart; sent != DateTime()) {
        // Half the round trip: a reply after 81 ms gives a Ping of 40.
        Ping = MillisecondsSince(sent) / 2;
    }
    OnHeartbeatReply();
}

template <class T>
void ChannelManager<T>::ReduceMsgMemCache() {
    MemCache::Reduce();
}

template <class T>
void ChannelManager<T>::StartHeartbeat() {
    Debugger::LogForce(Concat(ClassOf<T>().Name(), " EnableHeartTick heart rate is ", HeartRate(), "."));
    // Set before the thread is created, because its first round runs at once and would otherwise
    // send nothing. Stopping only clears this flag; the thread stays for the next start.
    m_SendHeart = true;
    if (!m_heartThread && !m_isExit) {
        m_heartThread.emplace(T::kProfile.threadName, kHeartbeatSeconds, [this] { RunHeartbeatRound(); });
    }
    if (mCheck) {
        mCheck->SetEnable(true);
    }
}

template <class T>
void ChannelManager<T>::StopSendingHeartbeats() {
    const std::lock_guard lock(m_heartMutex);
    // Called before the flag is cleared, so that an override can still ask IsSendingHeartbeats
    // whether heartbeats were on.
    OnHeartbeatOff();
    m_SendHeart = false;
}

template <class T>
void ChannelManager<T>::StopWatchdog() {
    if (mCheck) {
        mCheck->StopCheck();
    }
}

template <class T>
void ChannelManager<T>::RunHeartbeatRound() {
    const std::lock_guard lock(m_heartMutex);
    if (m_SendHeart && m_isNeedHeartBeat && CurrentSession()) {
        // The count starts at 0 on pausing. With a gap of 120, the rounds at 0 to 120 still send,
        // and the one at 121, about two minutes later, closes the session.
        if (m_isPause && m_roundsSincePause > HeartStopTimeGap) {
            m_isNeedHeartBeat = false;
            // Not DisableHeartTick, which would touch the watchdog from this thread.
            StopSendingHeartbeats();
            CloseSession();
        } else {
            SendHeartTick();
        }
    }
    ++m_roundsSincePause;
}

template <class T>
void ChannelManager<T>::DescribeChannel(ClassBuilder<T>& type) {
    DescribeText<&Host>(type, "Host");
    DescribeText<&PortStr>(type, "PortStr");
    DescribeAtomic<&RecordDT>(type, "RecordDT");
    DescribeAtomic<&HeartPongRate>(type, "HeartPongRate");
    DescribeAtomic<&PingStart>(type, "PingStart");
    DescribeAtomic<&Ping>(type, "Ping");
    DescribeAtomic<&HeartStopTimeGap>(type, "HeartStopTimeGap");
    type.Property("Instance", &T::Instance, Scripted)
        .Property("IsConnect", &IsConnect, Scripted)
        .Property("sendBytes", &T::sendBytes, Scripted)
        .Property("receiveBytes", &T::receiveBytes, Scripted)
        .Field("GameServerIP", &T::GameServerIP, Scripted)
        .Field("GameServerPort", &T::GameServerPort, Scripted)
        .Field("heartRate", &T::heartRate, Scripted)
        .Method("OnInit", &T::OnInit, Scripted)
        .Method("ReconnectOnInit", &T::ReconnectOnInit, Scripted)
        .Method("SendConnect", &T::SendConnect, Scripted)
        .Method("Retry", &Retry, Scripted)
        .Method("SendNetMessage", &T::SendNetMessage, Scripted)
        .Defaults({nullptr})
        .Method("SendNetMessageImmediately", &SendNetMessageImmediately, Scripted)
        .Defaults({nullptr})
        .Method("ClearAllMsg", &T::ClearAllMsg, Scripted)
        .Method("CacheMessage", &CacheMessage, Scripted)
        .Method("SendCacheMessage", &SendCacheMessage, Scripted)
        .Method("AddSkipCode", &AddSkipCode, Scripted)
        .Method("EnableHeartTick", &EnableHeartTick, Scripted)
        .Method("DisableHeartTick", &DisableHeartTick, Scripted)
        .Method("SendHeartTick", &T::SendHeartTick, Scripted)
        .Method("Close", &T::Close, Scripted)
        .Method("Logout", &T::Logout, Scripted)
        .Method("LogoutStatic", &LogoutStatic, Scripted)
        .Method("Exit", &T::Exit, Scripted)
        .Method("Reset", &T::Reset, Scripted)
        .Method("ReduceMsgMemCache", &T::ReduceMsgMemCache, ByName);
}

// The member templates are defined in this source file, so each manager type needs its
// instantiation here, or its users fail to link.
template class ChannelManager<NetworkManager>;
template class ChannelManager<PCSDKNetworkManager>;

}  // namespace BraskClient::Net

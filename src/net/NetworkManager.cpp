#include "net/NetworkManager.h"

#include "core/startup/GameEvent.h"
#include "lua/LuaCalls.h"
#include "net/MsgSecurityUtils.h"
#include "net/PCSDKNetworkManager.h"
#include "net/transport/Session.h"
#include "net/wire/NetworkPacketParser.h"

namespace BraskClient::Net {

using namespace engine;

namespace {

constexpr uint32_t kLastPCSDKOpcode = 99;
constexpr std::string_view kConnectingStep = "510";
constexpr std::string_view kConnectedStep = "520";

void ReportError(std::string_view function, const NetError& error) {
    LuaScriptMgr::FindFunction("Network", function).Call(error.m_errorCode, error.m_errorStr);
}

}  // namespace

const ChannelProfile NetworkManager::kProfile = {
    .hostSetting = "gameServer.host",
    .portSetting = "gameServer.port",
    .threadName = "HeartThread",
    .connectLine = "SendConnect host = {0} portStr: {1}",
    .retryLine = "NetworkManager Retry",
    .closeLine = "CloseSession",
};

void NetworkManager::OnInit() {
    if (const Handle<NetworkManager> manager = Instance()) {
        CallLuaMethod("Network", "start");
        manager->SendConnect();
        GameEvent::Instance().SendGameEvent(kConnectingStep);
    }
}

void NetworkManager::ReconnectOnInit() {
    if (Instance()) {
        CallLuaMethod("Network", "start");
    }
}

void NetworkManager::SendNetMessage(uint32_t opcode, const LuaStringBuffer& body) {
    if (opcode <= kLastPCSDKOpcode) {
        PCSDKNetworkManager::SendNetMessage(opcode, body);
    } else if (const std::shared_ptr<Session> session = CurrentSession()) {
        session->Send(opcode, body.m_buffer);
    }
}

void NetworkManager::SendNetMessageSecurity(uint32_t opcode, const LuaStringBuffer& body, std::string_view name) {
    if (Instance()) {
        MsgSecurityUtils::Instance().SendMsgSecurity(static_cast<int>(opcode), body, name);
    }
}

void NetworkManager::SendNetMessageInsImmediately2(uint32_t command, std::string_view bytes) {
    if (const std::shared_ptr<Session> session = CurrentSession()) {
        session->Send(command, bytes);
    }
}

void NetworkManager::SetCheckPing(bool check, int up, int down, int interval) {
    ArmPingCheck(check);
    PingUpLimit = check ? up : 0;
    PingDownLimit = check ? down : 0;
    PingIntervalLimit = check ? interval : 0;
}

void NetworkManager::MessageCountMapLogAndClear() {
    Debugger::Log("[Message Count]");
    for (const auto& [opcode, count] : mMessageCountMap) {
        Debugger::Log("{0}: {1}", opcode, count);
    }
    mMessageCountMap.clear();
    m_recentCounts = {};
}

void NetworkManager::Update() {
    ChannelManager::Update();
    if (CheckPing && CheckStart && IsSendingHeartbeats() && PingUpLimit >= 1) {
        WatchPing();
    }
}

void NetworkManager::OnApplicationFocus(bool focused) {
    ArmPingCheck(focused);
}

void NetworkManager::OnApplicationPause(bool paused) {
    ArmPingCheck(!paused);
    ChannelManager::OnApplicationPause(paused);
}

std::unique_ptr<NetworkPacketParserBase> NetworkManager::MakeParser() const {
    return std::make_unique<NetworkPacketParser>();
}

void NetworkManager::OnConnecting(const std::string& host, int port) {
    GameServerIP = host;
    GameServerPort = port;
}

void NetworkManager::OnConnect(const std::optional<NetError>& error) {
    if (error) {
        ReportError("onConnectError", *error);
        return;
    }
    CallLuaMethod("Network", "onConnect");
    GameEvent::Instance().SendGameEvent(kConnectedStep);
}

void NetworkManager::OnDisconnect(const std::optional<NetError>& error) {
    DisableHeartTick();
    ReportError("onSocketError", error.value());
}

void NetworkManager::ArmPingCheck(bool check) {
    CheckPing = check;
    CheckStart = false;
    IsPingError = false;
}

void NetworkManager::WatchPing() const {
    const int ping = Ping;
    if (ping > PingUpLimit && !IsPingError) {
        IsPingError = true;
        Debugger::Log(ToText(ping));
        CallLuaMethod("Network", "onPingOverLimit");
    } else if (ping < PingDownLimit && IsPingError) {
        IsPingError = false;
        CallLuaMethod("Network", "onPingRecover");
    }
}

void NetworkManager::Describe(ClassBuilder<NetworkManager>& type) {
    DescribeChannel(type);
    type.Field("PingUpLimit", &PingUpLimit, Scripted)
        .Field("PingDownLimit", &PingDownLimit, Scripted)
        .Field("PingIntervalLimit", &PingIntervalLimit, Scripted)
        .Field("CheckPing", &CheckPing, Scripted)
        .Method("SendNetMessageSecurity", &SendNetMessageSecurity, Scripted)
        .Method("SetCheckPing", &NetworkManager::SetCheckPing, Scripted)
        .Method("MessageCountMapLogAndClear", &NetworkManager::MessageCountMapLogAndClear, Scripted);
}

}  // namespace BraskClient::Net

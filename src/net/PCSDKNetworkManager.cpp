#include "net/PCSDKNetworkManager.h"

#include "engine/device/Application.h"
#include "lua/LuaCalls.h"
#include "net/MsgSecurityUtils.h"
#include "net/NetSwitches.h"
#include "net/crypto/ChannelKey.h"
#include "net/transport/Session.h"
#include "net/wire/PCSDKNetworkPacketParser.h"

namespace BraskClient::Net {

using namespace engine;

const ChannelProfile PCSDKNetworkManager::kProfile = {
    .hostSetting = "pcChannel.host",
    .portSetting = "pcChannel.port",
    .threadName = "PCSDKHeartThread",
    .connectLine = "PCSDKNetworkManager SendConnect host = {0} portStr: {1}",
    .retryLine = "PCSDKNetworkManager Retry",
    .closeLine = "PCSDKNetworkManager CloseSession",
};

bool PCSDKNetworkManager::GetPort() {
    Debugger::Log("---PCSDKNetworkManager Environment  GetPort----");
    const std::vector<std::string>& arguments = Application::Arguments();
    for (const std::string& argument : arguments) {
        Debugger::Log("---PCSDKNetworkManager Environment GetPort----:" + argument);
    }
    if (arguments.size() < 2) {
        return false;
    }
    PortStr() = arguments[1];
    return true;
}

void PCSDKNetworkManager::Init() {
    Debugger::LogForce("---PCSDKNetworkManager Environment  Start----");
    GetPort();
    OnInit();
}

void PCSDKNetworkManager::OnInit() {
    if (const Handle<PCSDKNetworkManager> manager = Instance()) {
        manager->SendConnect();
    }
}

void PCSDKNetworkManager::SendNetMessage(uint32_t opcode, const LuaStringBuffer& body) {
    const std::shared_ptr<Session> session = CurrentSession();
    if (!session) {
        return;
    }
    if (NetSwitches::CatchMsg) {
        Debugger::Log("---PCSDKNetworkManager SendNetMessageIns CatchMsg :{0}", opcode);
        MsgSecurityUtils::Instance().SendMsg(static_cast<int>(opcode), body);
        return;
    }
    Debugger::Log("---PCSDKNetworkManager SendNetMessageIns :{0}", opcode);
    session->Send(opcode, body.m_buffer);
}

void PCSDKNetworkManager::Awake() {
    ChannelManager::Awake();
    heartRate = kHeartRate;
}

void PCSDKNetworkManager::OnDestroy() {
    Debugger::LogForce("PCSDKNetworkManager OnDestroy");
    ChannelManager::OnDestroy();
}

std::unique_ptr<NetworkPacketParserBase> PCSDKNetworkManager::MakeParser() const {
    return std::make_unique<PCSDKNetworkPacketParser>();
}

void PCSDKNetworkManager::OnConnecting(const std::string& host, int port) {
    GameServerIP = host;
    GameServerPort = port;
}

void PCSDKNetworkManager::OnConnect(const std::optional<NetError>& error) {
    if (error) {
        Debugger::LogForce(Concat("---PCSDKNetworkManager ---OnConnect m_errorCode:", error->m_errorCode,
                                  " ,m_errorStr:", error->m_errorStr));
        if (m_isReconnect) {
            RetryOrGiveUp("---PCSDKNetworkManager ---OnReconnError-");
        }
        return;
    }
    Debugger::LogForce("---PCSDKNetworkManager ---OnConnected-");
    if (std::exchange(m_isReconnect, false)) {
        m_reconnectCount = 0;
        EnableHeartTick();
    } else {
        CallLuaMethod("PCSDKNetCtrl", "sendBind");
    }
}

void PCSDKNetworkManager::OnDisconnect(const std::optional<NetError>& /*error*/) {
    constexpr std::string_view kLine = "---PCSDKNetworkManager ---OnDisconnect-";
    Debugger::LogForce(kLine);
    DisableHeartTick();
    if (!m_isReconnect) {
        RetryOrGiveUp(kLine);
    }
}

void PCSDKNetworkManager::OnHeartbeatReply() {
    EnableHeartTick();
    Debugger::Log("ResponseHeart");
}

void PCSDKNetworkManager::OnHeartbeatSent(int count) {
    Debugger::Log("PC sdk network manager SendHeart {0}", count);
}

void PCSDKNetworkManager::OnHeartbeatOff() {
    Debugger::LogForce("---PCSDKNetworkManager ---DisableHeartTick-");
}

void PCSDKNetworkManager::RetryOrGiveUp(std::string_view givingUpLine) {
    if (m_reconnectCount > MaxReconnectCount) {
        Debugger::LogForce(Concat(givingUpLine, m_reconnectCount));
        CallLuaMethod("PCSDKNetCtrl", "onDisconnect");
        return;
    }
    m_isReconnect = true;
    ++m_reconnectCount;
    Retry();
}

void PCSDKNetworkManager::Describe(ClassBuilder<PCSDKNetworkManager>& type) {
    DescribeChannel(type);
    type.Field("MaxReconnectCount", &MaxReconnectCount, Scripted)
        .Property("m_aesCode", &ChannelKey::Get, &ChannelKey::Set, Scripted)
        .Method("GetPort", &PCSDKNetworkManager::GetPort, Scripted)
        .Method("Init", &PCSDKNetworkManager::Init, Scripted);
}

}  // namespace BraskClient::Net

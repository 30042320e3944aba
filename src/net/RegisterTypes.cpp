/*
 * Enters the network classes in the engine's type registry, then fills the platform hooks through
 * which HTTP posts and the PC channel are reached. The hooks capture nothing: they build a fresh
 * HttpRequest or look the channel up at the moment of the call, so they hold on to no manager.
 */
#include "net/RegisterTypes.h"

#include "engine/base/Error.h"
#include "net/NetworkManager.h"
#include "net/PCSDKNetworkManager.h"
#include "net/SceneServerTimesManager.h"
#include "net/channel/HeartTickCheck.h"
#include "net/http/HttpRequest.h"
#include "net/logs/LogSend.h"
#include "net/logs/LogSendHelper.h"
#include "platform/PlatformHooks.h"

namespace brask::net {

using namespace BraskClient;
using namespace BraskClient::Net;

namespace {

HttpRequest::ServerCallBack Forwarding(PlatformHooks::HttpAnswer answer) {
    // The closure keeps its own copy of the answer, as the parameter is gone once this function
    // returns.
    return [answer](const std::shared_ptr<EventDate>& result) { answer(result->m_content, result->m_error); };
}

// Throws when no channel is placed, so the hooks that call it need no null check.
PCSDKNetworkManager& PCChannel() {
    if (!PCSDKNetworkManager::Instance()) {
        throw engine::Error("There is no PC channel. Place a PCSDKNetworkManager in the scene.");
    }
    return *PCSDKNetworkManager::Instance();
}

void ConnectPlatform() {
    PlatformHooks::BeginPost = [](const std::string& url, const PlatformHooks::HttpAnswer& answer) {
        HttpRequest().BeginPost(url, nullptr, Forwarding(answer));
    };
    PlatformHooks::BeginPostWithTimeOut = [](const std::string& url, const PlatformHooks::HttpAnswer& answer,
                                             float timeOut, int tries) {
        HttpRequest().BeginPostWithTimeOut(url, nullptr, Forwarding(answer), timeOut, tries);
    };
    PlatformHooks::HasPCChannel = [] { return PCChannel().GetPort(); };
    PlatformHooks::ConnectPCChannel = [] { PCChannel().Init(); };
}

}  // namespace

void RegisterTypes() {
    engine::Register<NetworkManager, PCSDKNetworkManager, HeartTickCheck, SceneServerTimesManager, HttpRequest,
                     EventDate, LogSend, LogSendHelper>();
    ConnectPlatform();
}

}  // namespace brask::net

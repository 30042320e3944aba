#include "net/MsgSecurityUtils.h"

#include "engine/base/Error.h"
#include "engine/device/Host.h"
#include "net/NetworkManager.h"

using namespace BraskClient;
using namespace engine;

namespace {

void OnSuccess(const std::shared_ptr<HostObject>& result) {
    Log::Info("AndroidPluginCallback Success!");
    if (!result) {
        throw Error("The security plug-in reported a success without a result.");
    }
    const std::string bytes = result->HasField("Buffer") ? result->Get<std::string>("Buffer") : "";
    Net::NetworkManager::SendNetMessageInsImmediately2(static_cast<uint32_t>(result->Call<int>("getCommand")), bytes);
}

Value BytesOrNull(const LuaStringBuffer& bytes) {
    return bytes ? Value(*bytes.m_buffer) : Value();
}

template <class... Message>
void SendSecurityMessage(const Message&... message) {
    const std::shared_ptr<HostObject> callback = HostObject::Create("com.zelvane.securitylibrary.PluginCallback");
    callback->Define("onSuccess", &OnSuccess);
    Host::GetClass("com.zelvane.securitylibrary.Security")
        ->Call("SendSecurityMessage", Host::CurrentActivity(), callback, 0, message...);
}

}  // namespace

MsgSecurityUtils& MsgSecurityUtils::Instance() {
    static MsgSecurityUtils instance;
    return instance;
}

void MsgSecurityUtils::SendMsgSecurity(int msgId, const LuaStringBuffer& bytes, std::string_view msgName) const {
    SendSecurityMessage(msgId, msgName, BytesOrNull(bytes));
}

void MsgSecurityUtils::SendMsg(int msgId, const LuaStringBuffer& bytes) const {
    SendSecurityMessage(msgId, BytesOrNull(bytes));
}

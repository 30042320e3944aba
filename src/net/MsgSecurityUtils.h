#pragma once

#include <string_view>

#include "lua/LuaStringBuffer.h"

/// Hands outgoing messages to the security plug-in. What that gives back, later and on any thread, goes to the game
/// server. Both functions throw when the host has no such plug-in.
class MsgSecurityUtils {
public:
    static MsgSecurityUtils& Instance();

    void SendMsgSecurity(int msgId, const BraskClient::LuaStringBuffer& bytes, std::string_view msgName) const;
    void SendMsg(int msgId, const BraskClient::LuaStringBuffer& bytes) const;
};

#pragma once

#include <cstdint>

#include "engine/script/LuaTable.h"

namespace BraskClient::Net {

/// Hands received messages to `Network.onSockets`, as pairs of opcode and body in one reused table.
/// It follows the Lua host when that is replaced. Main thread only.
class LuaBatch {
public:
    void Add(uint32_t opcode, const engine::LuaArgument& body);
    /// Logs a script's error. The table is empty afterwards, whatever happened.
    void Deliver();

private:
    engine::LuaFunction LuaOnSockets;
    engine::LuaTable _tableList;
    int m_length = 0;
};

}  // namespace BraskClient::Net

#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/script/LuaTable.h"

namespace BraskClient::Net {

/// Hands received messages to `Network.onSockets`, as pairs of opcode and body in one reused table.
/// It follows the Lua host when that is replaced. Main thread only.
class LuaBatch {
public:
    /// The body must last until `Deliver`.
    void Add(uint32_t opcode, std::string_view body);
    /// The heartbeat's reply carries a number in place of a body.
    void Add(uint32_t opcode, int number);
    /// Logs a script's error. The table is empty afterwards, whatever happened.
    void Deliver();

private:
    engine::LuaFunction LuaOnSockets;
    engine::LuaTable _tableList;
    /// The entries point into these, which keep their places as they grow.
    std::deque<uint32_t> m_opcodes;
    std::deque<int> m_numbers;
    std::vector<engine::LuaArgument> m_entries;
};

}  // namespace BraskClient::Net

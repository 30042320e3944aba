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
    /// The opcode and the body must last until `Deliver`.
    void Add(const uint32_t& opcode, std::string_view body);
    /// The heartbeat's reply carries a number in place of a body.
    void Add(const uint32_t& opcode, int number);
    void Add(const uint32_t&& opcode, std::string_view body) = delete;
    void Add(const uint32_t&& opcode, int number) = delete;
    /// Logs a script's error. The table is empty afterwards, whatever happened.
    void Deliver();

private:
    engine::LuaFunction LuaOnSockets;
    engine::LuaFunction m_tableClear;  ///< The host's own handle.
    engine::LuaTable _tableList;
    /// They point at what the caller gave, and at the numbers.
    std::vector<engine::LuaArgument> m_values;
    std::deque<int> m_numbers;  ///< Which stay in place while more are added.
};

}  // namespace BraskClient::Net

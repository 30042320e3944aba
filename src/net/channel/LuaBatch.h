#pragma once

#include <cstdint>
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
    struct Entry {
        uint32_t opcode = 0;
        bool isNumber = false;
        int number = 0;
        std::string_view body;
    };

    engine::LuaFunction LuaOnSockets;
    engine::LuaFunction m_tableClear;  ///< The host's own handle.
    engine::LuaTable _tableList;
    std::vector<Entry> m_entries;
    /// They point into the entries.
    std::vector<engine::LuaArgument> m_values;
};

}  // namespace BraskClient::Net

#include "net/channel/LuaBatch.h"

#include "engine/scene/FrameLoop.h"
#include "engine/script/LuaTableRange.h"
#include "lua/LuaScriptMgr.h"

namespace BraskClient::Net {
namespace {

constexpr int kTableRoom = 10;

}  // namespace

// Field by field: a whole entry built aside and copied in stalls on reading back what was just written.
void LuaBatch::Add(uint32_t opcode, std::string_view body) {
    Entry& entry = m_entries.emplace_back();
    entry.opcode = opcode;
    entry.body = body;
}

void LuaBatch::Add(uint32_t opcode, int number) {
    Entry& entry = m_entries.emplace_back();
    entry.opcode = opcode;
    entry.isNumber = true;
    entry.number = number;
}

void LuaBatch::Deliver() {
    // A replaced host leaves these testing false.
    if (!_tableList) {
        const LuaScriptMgr* host = LuaScriptMgr::Instance();
        if (host && host->lua()) {
            _tableList = host->lua()->NewTable(kTableRoom);
            m_tableClear = host->TableClear();
        }
    }
    m_values.clear();
    for (const Entry& entry : m_entries) {
        m_values.emplace_back(entry.opcode);
        if (entry.isNumber) {
            m_values.emplace_back(entry.number);
        } else {
            m_values.emplace_back(entry.body);
        }
    }
    engine::Guarded("Network.onSockets", [this] {
        if (!LuaOnSockets) {
            LuaOnSockets = LuaScriptMgr::FindFunction("Network", "onSockets");
        }
        engine::CallWithSequence(LuaOnSockets, _tableList, m_values, m_tableClear);
    });
    m_entries.clear();
}

}  // namespace BraskClient::Net

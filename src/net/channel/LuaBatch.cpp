#include "net/channel/LuaBatch.h"

#include "engine/scene/FrameLoop.h"
#include "engine/script/LuaTableRange.h"
#include "lua/LuaScriptMgr.h"

namespace BraskClient::Net {
namespace {

constexpr int kTableRoom = 10;

}  // namespace

void LuaBatch::Add(uint32_t opcode, std::string_view body) {
    m_entries.emplace_back(m_opcodes.emplace_back(opcode));
    m_entries.emplace_back(body);
}

void LuaBatch::Add(uint32_t opcode, int number) {
    m_entries.emplace_back(m_opcodes.emplace_back(opcode));
    m_entries.emplace_back(m_numbers.emplace_back(number));
}

void LuaBatch::Deliver() {
    const LuaScriptMgr* host = LuaScriptMgr::Instance();
    if (!_tableList && host && host->lua()) {
        _tableList = host->lua()->NewTable(kTableRoom);
    }
    engine::Guarded("Network.onSockets", [this] {
        engine::SetRange(_tableList, 1, m_entries);
        if (!LuaOnSockets) {
            LuaOnSockets = LuaScriptMgr::FindFunction("Network", "onSockets");
        }
        LuaOnSockets.Call(_tableList);
    });
    m_entries.clear();
    m_opcodes.clear();
    m_numbers.clear();
    // The script may have ended its own host.
    if (host = LuaScriptMgr::Instance(); host && _tableList) {
        host->TableClear().Call(_tableList);
    }
}

}  // namespace BraskClient::Net

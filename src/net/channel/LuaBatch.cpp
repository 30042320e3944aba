/*
 * Collects references to opcodes and bodies in Add, then passes them to the script in one call
 * from Deliver, which reuses the same Lua table each time.
 */
#include "net/channel/LuaBatch.h"

#include "engine/scene/FrameLoop.h"
#include "engine/script/LuaTableRange.h"
#include "lua/LuaScriptMgr.h"

namespace BraskClient::Net {
namespace {

constexpr int kTableRoom = 10;

}  // namespace

void LuaBatch::Add(const uint32_t& opcode, std::string_view body) {
    m_values.emplace_back(opcode);
    m_values.emplace_back(body);
}

void LuaBatch::Add(const uint32_t& opcode, int number) {
    m_values.emplace_back(opcode);
    // The argument refers to the number inside the deque; a vector could move it when growing.
    m_values.emplace_back(m_numbers.emplace_back(number));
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
    engine::Guarded("Network.onSockets", [this] {
        if (!LuaOnSockets) {
            LuaOnSockets = LuaScriptMgr::FindFunction("Network", "onSockets");
        }
        engine::CallWithSequence(LuaOnSockets, _tableList, m_values, m_tableClear);
    });
    // Outside the guarded call, so that a script error cannot leave references to packets that are
    // soon released.
    m_values.clear();
    m_numbers.clear();
}

}  // namespace BraskClient::Net

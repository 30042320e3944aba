#include "net/channel/LuaBatch.h"

#include "engine/scene/FrameLoop.h"
#include "lua/LuaScriptMgr.h"

namespace BraskClient::Net {
namespace {

constexpr int kTableRoom = 10;

}  // namespace

void LuaBatch::Add(uint32_t opcode, const engine::LuaArgument& body) {
    if (m_length == 0 && !_tableList) {
        const LuaScriptMgr* host = LuaScriptMgr::Instance();
        _tableList = host && host->lua() ? host->lua()->NewTable(kTableRoom) : nullptr;
    }
    _tableList.Set(++m_length, opcode);
    _tableList.Set(++m_length, body);
}

void LuaBatch::Deliver() {
    m_length = 0;
    if (!LuaOnSockets) {
        LuaOnSockets = LuaScriptMgr::FindFunction("Network", "onSockets");
    }
    engine::Guarded("Network.onSockets", [this] { LuaOnSockets.Call(_tableList); });
    // The script may have ended its own host.
    if (const LuaScriptMgr* host = LuaScriptMgr::Instance(); host && _tableList) {
        host->TableClear().Call(_tableList);
    }
}

}  // namespace BraskClient::Net

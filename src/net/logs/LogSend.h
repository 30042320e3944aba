#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/script/LuaTable.h"

namespace BraskClient {

/// Lets scripts send a log to the developers.
class LogSend {
    BRASK_CLASS(LogSend)

public:
    /// Type 1 is this run's log, and any other the previous run's. The callback gets `luaTable` and the result's text.
    /// Throws when the log cannot be read.
    static void SendLog(int type, engine::LuaFunction callback, engine::LuaTable luaTable);

private:
    static inline std::string m_name;
};

}  // namespace BraskClient

#pragma once

#include <atomic>

namespace BraskClient::Net {

/// The debugging switches that scripts reach through `BKUtil`. Any thread may read them.
struct NetSwitches {
    /// Logs the opcode of each received message.
    static inline std::atomic<bool> TestDebugLog = false;
    /// Diverts what the PC channel sends to the security plug-in.
    static inline std::atomic<bool> CatchMsg = false;
};

}  // namespace BraskClient::Net

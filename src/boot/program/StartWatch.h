#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "core/log/WriterLog.h"

namespace BraskClient {

/// Tells the one who started the client, on the terminal, that the game's scripts stopped the start, and with which
/// error. The player sees only the loading screen stay at its end. Main thread, but for the log's listener.
class StartWatch {
public:
    StartWatch();

    /// At the end of each frame.
    void Check();
    bool HasStopped() const { return m_hasStopped; }

    /// The place and text of a script error in a log entry, such as "Logic/Hud.lua:14: unexpected symbol"; empty
    /// when the entry is not an error or names no script.
    static std::string ScriptErrorOf(std::string_view entry);

private:
    struct LastError {
        std::mutex mutex;
        std::string text;
    };

    std::shared_ptr<LastError> m_lastError = std::make_shared<LastError>();
    WriterLog::OnLog m_listener;
    bool m_hasStopped = false;
};

}  // namespace BraskClient

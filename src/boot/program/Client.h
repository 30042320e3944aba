#pragma once

#include <optional>

#include "boot/program/ClientOptions.h"
#include "boot/program/StartWatch.h"
#include "core/log/WriterLog.h"
#include "devtools/Scenario.h"

namespace BraskClient {

/// The program, from its options to its exit code. The terminal has only what the client says to the one who started
/// it; with the setting "log.terminal", both the game's log and the engine's are printed too, even after the game has
/// turned the latter off.
class Client {
public:
    /// Opens the package and the display. Throws when it cannot.
    explicit Client(ClientOptions options);

    /// Loads the first scene, and runs frames until the application quits.
    int Run();

private:
    void OpenDisplay() const;
    void OpenSound() const;
    void EchoLogs();
    void RunFrame();
    bool HasFramesLeft() const;

    ClientOptions m_options;
    std::optional<Scenario> m_scenario;
    std::optional<WriterLog::OnLog> m_echo;
    StartWatch m_startWatch;
};

}  // namespace BraskClient

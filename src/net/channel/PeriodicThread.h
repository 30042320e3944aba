#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace BraskClient::Net {

/// A thread that runs a round at once, and again after each pause of wall time, until this object goes away.
class PeriodicThread {
public:
    PeriodicThread(std::string_view name, double pauseSeconds, std::function<void()> round);
    /// Waits for a round in progress, but not for the pause.
    ~PeriodicThread();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace BraskClient::Net

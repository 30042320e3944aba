#include "engine/base/Stopwatch.h"

#include <chrono>

namespace engine {

double Stopwatch::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Stopwatch::Stop() {
    m_banked = Seconds();
    m_running = false;
}

void Stopwatch::Start() {
    if (!m_running) {
        m_startedAt = Now();
        m_running = true;
    }
}

}  // namespace engine

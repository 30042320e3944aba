#pragma once

#include <cstdint>

namespace engine {

/// Measures wall time on a clock that never jumps. It runs from its construction.
class Stopwatch {
public:
    /// Seconds since some fixed moment.
    static double Now();

    double Seconds() const { return m_banked + (m_running ? Now() - m_startedAt : 0); }
    double Milliseconds() const { return Seconds() * 1000; }
    int64_t WholeMilliseconds() const { return static_cast<int64_t>(Milliseconds()); }
    bool IsRunning() const { return m_running; }

    void Restart() { *this = Stopwatch(); }
    /// `Stop` keeps the time so far, and `Start` goes on from it.
    void Stop();
    void Start();

private:
    double m_startedAt = Now();
    double m_banked = 0;
    bool m_running = true;
};

}  // namespace engine

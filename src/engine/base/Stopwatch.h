#pragma once

#include <cstdint>

namespace engine {

/// Measures wall time on a clock that never jumps. It runs from its construction.
class Stopwatch {
public:
    /// Seconds since some fixed moment.
    static double Now();

    double Seconds() const { return m_banked + (m_running ? Now() - m_startedAt : 0); }
    /// No less than `Seconds()`, and read from a coarse clock at a fraction of the cost: less than six of the coarse
    /// clock's steps above it. The coarse clock moves on the system's tick, which a loaded system lets it miss or
    /// delivers late, so the bound keeps three steps in hand. Infinite where the system has no coarse clock.
    double SecondsAtMost() const;
    double Milliseconds() const { return Seconds() * 1000; }
    int64_t WholeMilliseconds() const { return static_cast<int64_t>(Milliseconds()); }
    bool IsRunning() const { return m_running; }

    void Restart() { *this = Stopwatch(); }
    /// `Stop` keeps the time so far, and `Start` goes on from it.
    void Stop();
    void Start();

private:
    static double CoarseNow();

    // The coarse clock first: the two readings then bound the time between them from below and above.
    double m_coarseStartedAt = CoarseNow();
    double m_startedAt = Now();
    double m_banked = 0;
    bool m_running = true;
};

}  // namespace engine

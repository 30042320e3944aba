#include "engine/base/Stopwatch.h"

#include <chrono>
#include <ctime>
#include <limits>

namespace engine {

double Stopwatch::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

/// The coarse clock is the precise one as of its last update, so it lags by less than a step while each tick updates
/// it. A busy machine updates it on every other tick, which leaves it up to two steps behind, and delivers some of
/// those ticks late, so bounds built on it allow three.
constexpr int kStepsOfLag = 3;

double CoarseLag() {
    static const double lag = [] {
        timespec resolution{};
        const bool has = clock_getres(CLOCK_MONOTONIC_COARSE, &resolution) == 0;
        return has ? kStepsOfLag *
                         (static_cast<double>(resolution.tv_sec) + static_cast<double>(resolution.tv_nsec) * 1e-9)
                   : std::numeric_limits<double>::infinity();
    }();
    return lag;
}

}  // namespace

double Stopwatch::CoarseNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Stopwatch::SecondsAtMost() const {
    return m_banked + (m_running ? CoarseNow() - m_coarseStartedAt + CoarseLag() : 0);
}

void Stopwatch::Stop() {
    m_banked = Seconds();
    m_running = false;
}

void Stopwatch::Start() {
    if (!m_running) {
        m_coarseStartedAt = CoarseNow();
        m_startedAt = Now();
        m_running = true;
    }
}

}  // namespace engine

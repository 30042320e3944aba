#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

/// Measures a transfer's rate from its most recent byte counts. Any thread may feed and read it.
class NetworkSpeed {
public:
    explicit NetworkSpeed(int maxSpeedNum = 1000) : m_maxSpeedNum(maxSpeedNum) {}

    /// A negative count counts as 0.
    void Increment(int64_t bytes);
    /// Such as "30.0 K/S"; "0 B/S" after a second without bytes.
    std::string GetSpeed();
    /// "1023.0 B", "1.0 K" or "1.0 M".
    static std::string GetText(double bytes);

private:
    struct Speed {
        double Time;  ///< Seconds since start-up.
        int64_t Size;
    };

    const int m_maxSpeedNum;
    std::mutex m_mutex;
    std::deque<Speed> SpeedList;
};

/*
 * Keeps a sliding window of timed byte counts and turns it into a readable rate. `Increment` adds
 * samples, `GetSpeed` divides their sum by the time since the oldest, and both hold the same
 * mutex.
 */
#include "net/http/NetworkSpeed.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {

constexpr double kStallSeconds = 1;
constexpr double kKibibyte = 1024;
constexpr double kMebibyte = kKibibyte * kKibibyte;

}  // namespace

void NetworkSpeed::Increment(int64_t bytes) {
    const std::lock_guard lock(m_mutex);
    // The clock is read under the lock, so the samples stay in time order and the front is the
    // oldest.
    SpeedList.push_back({Time::PreciseRealtime(), std::max<int64_t>(bytes, 0)});
    if (std::ssize(SpeedList) > m_maxSpeedNum) {
        SpeedList.pop_front();
    }
}

std::string NetworkSpeed::GetSpeed() {
    const std::lock_guard lock(m_mutex);
    const double now = Time::PreciseRealtime();
    // Drops the whole window after a stall, so that the idle time does not drag down the rate once
    // bytes flow again.
    if (!SpeedList.empty() && now - SpeedList.back().Time > kStallSeconds) {
        SpeedList.clear();
    }
    // Samples that span no time give no rate either.
    if (SpeedList.empty() || now <= SpeedList.front().Time) {
        return "0 B/S";
    }
    double bytes = 0;
    for (const Speed& sample : SpeedList) {
        bytes += static_cast<double>(sample.Size);
    }
    // With 3072 bytes and an oldest sample 0.1 seconds old, the rate is 30720 bytes a second,
    // shown as "30.0 K/S".
    return Format("{0}/S", GetText(bytes / (now - SpeedList.front().Time)));
}

std::string NetworkSpeed::GetText(double bytes) {
    if (bytes < kKibibyte) {
        return Format("{0:0.0} B", bytes);
    }
    return bytes < kMebibyte ? Format("{0:0.0} K", bytes / kKibibyte) : Format("{0:0.0} M", bytes / kMebibyte);
}

/*
 * Compares the available memory with the total at intervals, and raises an event only on the
 * change from enough to low.
 */
#include "engine/device/internal/MemoryWatch.h"

#include "engine/device/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr double kSecondsBetweenLooks = 1;
constexpr int kLowShare = 20;

bool IsMemoryLow() {
    // With 16000 MiB in all, 799 available is low, as 15980 < 16000, but 800 is not.
    return SystemInfo::AvailableMemorySize() * kLowShare < SystemInfo::SystemMemorySize();
}

}  // namespace

void WatchMemory() {
    static double s_nextLook = 0;
    static bool s_wasLow = false;
    const double now = Time::PreciseUnscaledTime();
    if (now < s_nextLook) {
        return;
    }
    s_nextLook = now + kSecondsBetweenLooks;
    const bool isLow = IsMemoryLow();
    if (isLow && !s_wasLow) {
        Application::LowMemory();
    }
    s_wasLow = isLow;
}

}  // namespace engine

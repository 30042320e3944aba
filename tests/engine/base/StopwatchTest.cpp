#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "engine/base/Stopwatch.h"

namespace engine {
namespace {

// A step of the coarse clock is one tick of the system's. The bound allows three steps of lag at the end, and the
// start's reading may have lagged as much, which the bound then counts on top.
TEST(Stopwatch, ItsCoarseBoundIsNeverBelowTheTimeNorFarAboveIt) {
    timespec resolution{};
    ASSERT_EQ(clock_getres(CLOCK_MONOTONIC_COARSE, &resolution), 0);
    const double step = static_cast<double>(resolution.tv_sec) + static_cast<double>(resolution.tv_nsec) * 1e-9;
    Stopwatch watch;
    for (int sample = 0; sample < 40; ++sample) {
        const double seconds = watch.Seconds();
        const double atMost = watch.SecondsAtMost();
        EXPECT_GE(atMost, seconds);
        EXPECT_LT(atMost, seconds + 6 * step);
        std::this_thread::sleep_for(std::chrono::microseconds(700));
    }
    watch.Stop();
    EXPECT_EQ(watch.SecondsAtMost(), watch.Seconds());
    watch.Start();
    EXPECT_GE(watch.SecondsAtMost(), watch.Seconds());
}

}  // namespace
}  // namespace engine

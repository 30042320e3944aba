#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Stopwatch.h"

namespace engine {
namespace {

// A step of the coarse clock is one tick of the system's, 10 ms at most; the bound allows two, for a tick come late.
TEST(Stopwatch, ItsCoarseBoundIsNeverBelowTheTimeNorAStepAboveIt) {
    Stopwatch watch;
    for (int sample = 0; sample < 40; ++sample) {
        const double seconds = watch.Seconds();
        const double atMost = watch.SecondsAtMost();
        EXPECT_GE(atMost, seconds);
        EXPECT_LT(atMost, seconds + 0.021);
        std::this_thread::sleep_for(std::chrono::microseconds(700));
    }
    watch.Stop();
    EXPECT_EQ(watch.SecondsAtMost(), watch.Seconds());
    watch.Start();
    EXPECT_GE(watch.SecondsAtMost(), watch.Seconds());
}

}  // namespace
}  // namespace engine

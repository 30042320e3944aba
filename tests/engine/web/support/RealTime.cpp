/*
 * Checks the condition before each frame, so one that already holds runs none; the one-millisecond
 * sleep leaves time to other threads, and waiting beyond sixty seconds throws.
 */
#include "tests/engine/web/support/RealTime.h"

#include <chrono>
#include <thread>

#include "engine/base/Error.h"
#include "engine/base/Stopwatch.h"
#include "engine/scene/FrameLoop.h"

namespace test {

void RunRealFramesUntil(const std::function<bool()>& isDone) {
    constexpr double kLongestWait = 60;
    for (const engine::Stopwatch watch; !isDone(); engine::FrameLoop::RunFrame()) {
        if (watch.Seconds() > kLongestWait) {
            throw engine::Error("Still waiting after {} seconds.", kLongestWait);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace test

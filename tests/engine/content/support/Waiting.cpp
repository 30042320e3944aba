#include "tests/engine/content/support/Waiting.h"

#include <chrono>
#include <thread>

#include "engine/base/Error.h"
#include "engine/base/Stopwatch.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/FrameLoop.h"

namespace test {

void RunFramesUntil(const std::function<bool()>& isDone) {
    // Ten thousand frames pass in a tenth of a second. With the shared workers waited for, that is plenty; a
    // condition that waits for a thread of its own, a socket's or a server's, may need more on a busy machine, which
    // runs that thread late, so the frames then leave it a little time each, for up to a minute.
    constexpr int kQuickFrames = 10'000;
    constexpr double kLongestWait = 60;
    const engine::Stopwatch watch;
    for (int frame = 0; !isDone(); ++frame) {
        if (frame >= kQuickFrames) {
            if (watch.Seconds() > kLongestWait) {
                throw engine::Error("Still waiting after {} frames and {} seconds.", frame, kLongestWait);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine::WorkerPool::Shared().WaitUntilIdle();
        engine::FrameLoop::RunFrame(1.0 / 60);
    }
}

}  // namespace test

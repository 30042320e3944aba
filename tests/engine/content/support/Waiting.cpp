#include "tests/engine/content/support/Waiting.h"

#include "engine/base/Error.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/FrameLoop.h"

namespace test {

void RunFramesUntil(const std::function<bool()>& isDone) {
    constexpr int kMostFrames = 10'000;
    for (int frame = 0; !isDone(); ++frame) {
        if (frame == kMostFrames) {
            throw engine::Error("Still waiting after {} frames.", frame);
        }
        engine::WorkerPool::Shared().WaitUntilIdle();
        engine::FrameLoop::RunFrame(1.0 / 60);
    }
}

}  // namespace test

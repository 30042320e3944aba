#pragma once

#include <functional>

#include "engine/scene/AsyncOperation.h"

namespace test {

/// Runs frames of 1/60 s, letting the shared workers finish before each. Throws when that takes many frames and a
/// minute.
void RunFramesUntil(const std::function<bool()>& isDone);

inline void RunFramesUntilDone(const engine::AsyncOperation& operation) {
    RunFramesUntil([&] { return operation.IsDone(); });
}

}  // namespace test

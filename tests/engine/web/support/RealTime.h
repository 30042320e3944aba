#pragma once

#include <functional>

namespace test {

/// Runs frames whose clock follows the wall clock, so that the game's time-outs do not overtake a real transfer or
/// thread. Throws when the condition has not come true after a minute.
void RunRealFramesUntil(const std::function<bool()>& isDone);

}  // namespace test

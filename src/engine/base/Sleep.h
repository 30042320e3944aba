#pragma once

#include <stop_token>

namespace engine {

/// Sleeps on a worker thread, but wakes as soon as it is told to stop. False when it was.
bool Sleep(double seconds, const std::stop_token& stop);

}  // namespace engine

#pragma once

namespace engine {

/// Moves the eased value of each named axis towards its keys. It runs once a frame, after the queue was read.
void EaseInputAxes();

}  // namespace engine
